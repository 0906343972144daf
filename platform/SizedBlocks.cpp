/*
 * Builds Execute Block statement texts and keeps one prepared statement per row count. The
 * statement is either a Qt query on a connection or a client-library statement inside one part of
 * a TwoPhaseTransaction. forRows prepares a statement the first time a count is asked for and
 * returns that same object on every later call. NativeBlocks::useTransaction moves every cached
 * statement to a new transaction.
 */
#include "SizedBlocks.h"

namespace brindler {

QString executeBlockText(const QStringList &parameters, const QString &body, const QString &returns,
                         const QString &declarations)
{
    QString text = QStringLiteral("Execute Block (") + parameters.join(QStringLiteral(", ")) + QStringLiteral(")\r\n");
    if (!returns.isEmpty())
        text += QStringLiteral("Returns (") + returns + QStringLiteral(")\r\n");
    // Declarations are placed between As and Begin with nothing added, so each declaration must
    // carry its own terminator and line break.
    text += QStringLiteral("As\r\n") + declarations + QStringLiteral("Begin\r\n") + body + QStringLiteral("End");
    return text;
}

SizedBlocks::SizedBlocks(QSqlDatabase db, std::function<QString(int rows)> build)
    : m_db(std::move(db)), m_build(std::move(build))
{
}

SqlQuery &SizedBlocks::forRows(int rows)
{
    // operator[] inserts an empty slot for a new count. The slot is filled only after prepare
    // succeeds, so a prepare that throws leaves it empty and the next call tries again.
    std::unique_ptr<SqlQuery> &slot = m_prepared[rows];
    if (!slot) {
        auto prepared = std::make_unique<SqlQuery>(m_db);
        prepared->prepare(m_build(rows));
        slot = std::move(prepared);
    }
    return *slot;
}

NativeBlocks::NativeBlocks(TwoPhaseTransaction &transaction, int index, std::function<QString(int rows)> build)
    : m_transaction(&transaction), m_index(index), m_build(std::move(build))
{
}

NativeStatement &NativeBlocks::forRows(int rows)
{
    std::unique_ptr<NativeStatement> &slot = m_prepared[rows];
    if (!slot)
        slot = std::make_unique<NativeStatement>(*m_transaction, m_index, m_build(rows));
    return *slot;
}

void NativeBlocks::useTransaction(TwoPhaseTransaction &transaction)
{
    m_transaction = &transaction;
    // Each cached statement closes any open cursor and runs in the new transaction from its next
    // execute.
    for (auto &[rows, statement] : m_prepared)
        statement->useTransaction(transaction);
}

} // namespace brindler
