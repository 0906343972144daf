/*
 * Checks and repairs one terminal's closing across the Stk and His databases, and reports every
 * result to the user. run resets the two report strings, rejects an empty store or terminal, takes
 * a job lock for the site, then opens one transaction over both databases and passes control to
 * deleteClosing or moveClosing. Both first call transactionDataFound and closingRecordExists,
 * which append lines to m_found and m_notFound, and issue changes through execute only if those
 * checks pass. execute needs m_work, which run sets only while the transaction is open. Part 0
 * (Stk) commits before part 1 (His), so a failure in the second commit leaves the Stk changes in
 * place.
 */
#include "ClosingRepair.h"

#include "Catalogue.h"
#include "Databases.h"
#include "JobLock.h"
#include "LockWait.h"
#include "NumberFormat.h"
#include "Sql.h"
#include "TwoPhaseTransaction.h"
#include "UserPort.h"

#include <optional>
#include <QCoreApplication>

namespace brindler {

namespace {

// Display picture for the gross and net sales lines of the found report.
const QString SalesPicture = QStringLiteral("#,###,##0.00");

} // namespace

ClosingMode closingModeOf(const QString &mode)
{
    // Any value other than "1", including "2" or an empty string, selects Move.
    return mode == QLatin1String("1") ? ClosingMode::Delete : ClosingMode::Move;
}

ClosingRepair::ClosingRepair(Databases &databases, UserPort &user, QLocale locale)
    : m_databases(databases), m_user(user), m_locale(std::move(locale))
{
}

// True when the statement returns at least one row; only the first row is fetched, so a
// forward-only cursor is enough.
bool ClosingRepair::hasRow(LogicalDb db, const QString &statement)
{
    SqlQuery query(m_databases.db(db));
    query.setForwardOnly(true);
    query.exec(statement);
    return query.next();
}

void ClosingRepair::execute(LogicalDb db, const QString &statement)
{
    // LockWait retries while another user holds the rows, up to m_lockWaitSeconds, and keeps the
    // user told. Stk maps to transaction part 0 and every other database to part 1. m_work must be
    // set by run before this is called.
    LockWait(m_user, m_lockWaitSeconds).run([&] { m_work->execute(db == LogicalDb::Stk ? 0 : 1, statement); });
}

bool ClosingRepair::transactionDataFound(const QDate &date)
{
    // Only the five transaction tables set found; a close-info row adds its sales figures to the
    // report but does not block the repair by itself.
    bool found = false;
    {
        SqlQuery query(m_databases.db(LogicalDb::Stk));
        query.setForwardOnly(true);
        // The store and terminal come from m_key, set by run, while the date is the one passed in,
        // so Move can check its target date.
        query.exec(checkStatement(closeInfoTable(), m_key, date));
        if (query.next()) {
            const double gross = query.value(cat::PosCloseInfo::Gross).toDouble();
            const double net = query.value(cat::PosCloseInfo::NetSales).toDouble();
            m_found += QCoreApplication::translate("ClosingRepair", "Gross Sales = ") +
                       FormatFloat(SalesPicture, gross, m_locale) + QStringLiteral("\r\n");
            m_found += QCoreApplication::translate("ClosingRepair", "Net Sales = ") +
                       FormatFloat(SalesPicture, net, m_locale) + QStringLiteral("\r\n\r\n");
        }
    }
    // Every table is checked without stopping at the first hit, so the report lists each table
    // that has data.
    for (const ClosingTable &table : transactionTables()) {
        if (hasRow(table.database, checkStatement(table, m_key, date))) {
            m_found += QStringLiteral("[ ") + table.label +
                       QCoreApplication::translate("ClosingRepair", " Data ] : OK !") + QStringLiteral("\r\n");
            found = true;
        }
    }
    return found;
}

bool ClosingRepair::closingRecordExists(const ClosingKey &key)
{
    bool exists = false;
    // The result is true if either record is present, so a closing that lacks only its audit row
    // still counts. Each missing record adds an error line, but m_notFound is shown only when both
    // are missing.
    for (const ClosingTable *table : {&closeInfoTable(), &auditTable()}) {
        if (hasRow(table->database, checkStatement(*table, key, key.closingDate)))
            exists = true;
        else
            m_notFound += QStringLiteral("[ ") + table->label +
                          QCoreApplication::translate("ClosingRepair", " Data ] : Error !") + QStringLiteral("\r\n");
    }
    return exists;
}

ClosingRepair::Outcome ClosingRepair::deleteClosing(const ClosingKey &key)
{
    // Rows on the closing's own date mean the closing is real, so nothing is deleted and the
    // report is shown as information, not as an error.
    if (transactionDataFound(key.closingDate)) {
        m_user.message(MessageKind::Information, m_found);
        return Outcome::DataFound;
    }
    if (!closingRecordExists(key)) {
        m_user.message(MessageKind::Error, m_notFound);
        return Outcome::NothingToRepair;
    }
    // Only the two closing records are deleted; the transaction tables are left alone because the
    // check above found no rows in them.
    execute(LogicalDb::Stk, deleteStatement(closeInfoTable(), key));
    execute(LogicalDb::His, deleteStatement(auditTable(), key));
    return Outcome::Completed;
}

ClosingRepair::Outcome ClosingRepair::moveClosing(const ClosingKey &key, const QDate &changeTo)
{
    // The target date is checked so that moved rows never mix with a closing that already exists
    // on that date.
    if (transactionDataFound(changeTo)) {
        m_user.message(MessageKind::Error, m_found);
        return Outcome::DataFound;
    }
    if (!closingRecordExists(key)) {
        m_user.message(MessageKind::Error, m_notFound);
        return Outcome::NothingToRepair;
    }
    // Moves both closing records and all five transaction tables; each Update matches the old
    // closing date.
    execute(LogicalDb::Stk, moveStatement(closeInfoTable(), key, changeTo));
    execute(LogicalDb::His, moveStatement(auditTable(), key, changeTo));
    for (const ClosingTable &table : transactionTables())
        execute(table.database, moveStatement(table, key, changeTo));
    return Outcome::Completed;
}

ClosingRepair::Outcome ClosingRepair::run(ClosingMode mode, const ClosingKey &key, const QDate &changeTo)
{
    // Stored for transactionDataFound, which reads the store and terminal from here even when
    // checking the target date.
    m_key = key;
    // Both reports are headed with the closing date, even in Move mode, where the data check runs
    // on changeTo.
    const QString date = m_locale.toString(key.closingDate, QLocale::ShortFormat);
    m_found = date + QCoreApplication::translate("ClosingRepair", " Data Found !") + QStringLiteral("\r\n\r\n");
    m_notFound = date + QCoreApplication::translate("ClosingRepair", " Data Not Found !") + QStringLiteral("\r\n\r\n");

    // Checked before the lock and the transaction, so nothing is opened for an incomplete key.
    if (key.store.isEmpty() || key.terminal.isEmpty()) {
        m_user.message(MessageKind::Error,
                       QCoreApplication::translate(
                           "ClosingRepair", "Store Code or Terminal Code Empty !\r\nPlease define the code first."));
        return Outcome::CodeMissing;
    }

    // Two repairs of one site never run at once.
    JobLock lock(m_databases.config().programFolder, QStringLiteral("ClosingRepair"),
                 QStringLiteral(QT_TRANSLATE_NOOP("JobLock", "A closing repair")));
    try {
        lock.acquire();
    } catch (const JobAlreadyRunning &busy) {
        m_user.message(MessageKind::Error, QString::fromUtf8(busy.what()));
        return Outcome::Busy;
    }

    // Kept in an optional so that a failure while opening is caught by the same handler, and so
    // that reset() can end the transaction inside the catch.
    std::optional<TwoPhaseTransaction> work;
    Outcome outcome;
    try {
        work.emplace(std::vector<NamedConnection>{{QStringLiteral("Stk"), m_databases.db(LogicalDb::Stk)},
                                                  {QStringLiteral("His"), m_databases.db(LogicalDb::His)}},
                     QString(), WaitASecondAtATime);
        m_work = &*work;
        // DataFound and NothingToRepair also go on to commitPart(0), but no statement has run by
        // then.
        outcome = mode == ClosingMode::Delete ? deleteClosing(key) : moveClosing(key, changeTo);
        // Stk commits inside the try, so an error here still rolls back both databases.
        work->commitPart(0);
    } catch (const std::exception &error) {
        m_work = nullptr;
        m_user.message(MessageKind::Error, QString::fromUtf8(error.what()) + QStringLiteral("\r\n") + RollBackNote);
        // Rolls back Stk, then His.
        work.reset();
        return Outcome::RolledBack;
    }
    // Cleared before the His commit so that no statement can run through the transaction after Stk
    // has committed.
    m_work = nullptr;
    try {
        work->commitPart(1);
    } catch (const std::exception &error) {
        // No two-phase commit between the databases: say plainly that the
        // Stk half of the repair stands while the His half does not.
        m_user.message(MessageKind::Error,
                       QString::fromUtf8(error.what()) + QStringLiteral("\r\n") +
                           QStringLiteral("The changes in the Stk database were committed; the changes in the His "
                                          "database (CTRAUDIT) were rolled back."));
        return Outcome::StkOnlyCommitted;
    }
    // Only Completed gets a success message; the other outcomes have already shown their own
    // message.
    if (outcome == Outcome::Completed)
        m_user.message(MessageKind::Information,
                       mode == ClosingMode::Delete
                           ? QCoreApplication::translate("ClosingRepair", "Data Deleting Completed.")
                           : QCoreApplication::translate("ClosingRepair", "Change Closing Date Completed."));
    return outcome;
}

} // namespace brindler
