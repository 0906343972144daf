/*
 * Keeps one two-phase transaction over Stk and His open across several stores, and marks each
 * store's start with the same savepoint so one store can be rolled back without losing the others.
 * open() must come before beginStore(), undoStore(), transaction() and commit(). Both commit() and
 * abandon() end the group, after which isOpen() and due() are false.
 */
#include "StoreGroup.h"

#include "Databases.h"
#include "TwoPhaseTransaction.h"

namespace brindler::posting {

namespace {
// Every store uses this one name, and beginStore() sets it again for each store, so a rollback
// goes back to the latest store's start.
const QString StoreSavepoint = QStringLiteral("STORE_WORK");
}

StoreGroup::StoreGroup(Databases &databases) : m_databases(databases) {}

StoreGroup::~StoreGroup() = default;

void StoreGroup::open(const QString &journalFolder)
{
    // A second open() keeps the running group and does not restart its timer.
    if (m_transaction)
        return;
    m_transaction = std::make_unique<TwoPhaseTransaction>(
        std::vector<NamedConnection>{{QStringLiteral("Stk"), m_databases.db(LogicalDb::Stk)},
                                     {QStringLiteral("His"), m_databases.db(LogicalDb::His)}},
        journalFolder);
    // due() measures from the group's opening, not from its latest store.
    m_timer.start();
}

void StoreGroup::beginStore()
{
    m_transaction->savepoint(StoreSavepoint);
}

void StoreGroup::undoStore(const QString &reason)
{
    try {
        m_transaction->rollbackToSavepoint(StoreSavepoint);
    } catch (const std::exception &) {
        // When the rollback itself throws, the whole group is dropped and GroupLost carries
        // `reason` instead of the database error.
        abandon();
        throw GroupLost(reason);
    }
}

void StoreGroup::commit(const char *faultPrefix)
{
    if (!m_transaction)
        return;
    // The transaction is moved out first, so the group is closed whether its commit succeeds or
    // throws, and the transaction is destroyed when this function returns.
    const std::unique_ptr<TwoPhaseTransaction> transaction = std::move(m_transaction);
    transaction->commit(faultPrefix);
}

void StoreGroup::abandon()
{
    m_transaction.reset();
}

} // namespace brindler::posting
