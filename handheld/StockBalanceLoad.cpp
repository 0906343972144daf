/*
 * Runs the stock balance load and builds its statements as text. run confirms, takes a site-wide
 * job lock, then calls three phases in order: delete the store's Tmp_Stock_Pda rows, append
 * Mas_Stock rows read on App into Tmp, and update those rows with balances read on Stk. Each phase
 * opens a progress stage through phase(), which ends the previous one; the last stays shown until
 * run returns. Both write phases commit what they did even when a statement fails, then rethrow,
 * and run turns every std::exception into a Failed LoadResult.
 */
#include "StockBalanceLoad.h"

#include "Catalogue.h"
#include "Databases.h"
#include "FaultPoint.h"
#include "JobLock.h"
#include "HandheldSync.h"
#include "Sql.h"
#include "StockBalanceTexts.h"
#include "UserPort.h"

#include <QScopeGuard>
#include <QStringList>
#include <vector>

namespace brindler::handheld {

namespace {

// Both bounds pass through q; the trailing blank keeps the next "And" apart.
QString between(const QString &column, const CodeRange &range)
{
    return QStringLiteral("(%1 Between %2 And %3) ").arg(column, q(range.from), q(range.to));
}

// One Stk_Movement row, held in memory so the Stk query is finished before the Tmp updates begin.
struct Balance {
    QString pluLinkId;
    double balance;
    double averageCost;
};

} // namespace

// For example (3, 10) gives "...Update 3/10...".
QString updateProgressText(int n, int total)
{
    return QStringLiteral("...Update %1/%2...").arg(n).arg(total);
}

QString deleteStoreRowsText(const QString &store)
{
    return QStringLiteral("Delete From Tmp_Stock_Pda Where S_Store = ") + q(store);
}

// S_STORE is selected as the constant store and the three balances as 0; appendMaster binds the
// result by position, so the select list must match cat::TmpStockPda::Columns in count and order.
QString masterQueryText(const QString &store, const StockBalanceRanges &ranges)
{
    // The columns come in the comparison table's column order, so that each
    // lands in the column of its name when the rows are appended.
    return QStringLiteral("Select M_PLUCODE,M_LINKCODE,M_PLULINKID, M_BARCODE,M_ALU,M_DESC,M_COLOR,M_SIZE, "
                          "M_BRAND,M_CATEGORY,M_GROUP,M_DEPARTMENT, M_UNITCOST, ") +
           q(store) + QStringLiteral(" S_STORE, 0 S_BALANCE, 0 S_AVGCOST, 0 P_BALANCE from Mas_Stock Where ") +
           between(QStringLiteral("M_Brand"), ranges.brand) + QStringLiteral("And   ") +
           between(QStringLiteral("M_Category"), ranges.category) + QStringLiteral("And   ") +
           between(QStringLiteral("M_Group"), ranges.group) + QStringLiteral("And   ") +
           between(QStringLiteral("M_Department"), ranges.department);
}

QString balanceQueryText(const QString &store)
{
    return QStringLiteral("Select S_PluLinkID, S_Balance, S_AvgCost From Stk_Movement Where S_Balance <> 0 And "
                          "S_Store = ") +
           q(store);
}

// An aggregate without GROUP BY always yields one row, so next() is not checked.
CodeRange wholeCodeList(const QSqlDatabase &app, const QString &table)
{
    SqlQuery query(app);
    query.exec(QStringLiteral("Select Min(M_Code), Max(M_Code) From %1").arg(table));
    query.next();
    return {query.text(0), query.text(1)};
}

StockBalanceLoad::StockBalanceLoad(Databases &databases, UserPort &port)
    : m_databases(databases), m_port(port), m_progress(&port)
{
}

// The old stage ends before the new one begins, so only one phase is ever shown.
void StockBalanceLoad::phase(const QString &text)
{
    m_phase.reset();
    m_phase.emplace(*m_progress, ProgressStage{.caption = text, .store = m_store});
}

void StockBalanceLoad::endPhase()
{
    m_phase.reset();
}

LoadResult StockBalanceLoad::run(const QString &store, const StockBalanceRanges &ranges)
{
    LoadResult result;
    // Declining returns the default Declined result before any lock is taken or row touched.
    if (!m_port.confirm(processQuestion() + store))
        return result;
    // Two loads of the comparison table never run at once on a site.
    JobLock lock(m_databases.config().programFolder, QStringLiteral("StockBalanceLoad"),
                 QStringLiteral(QT_TRANSLATE_NOOP("JobLock", "A stock balance load")));
    // A busy lock is shown with its own message, without the "Import Error !" prefix.
    try {
        lock.acquire();
    } catch (const JobAlreadyRunning &busy) {
        result.outcome = LoadOutcome::Failed;
        result.error = QString::fromUtf8(busy.what());
        m_port.message(MessageKind::Error, result.error);
        return result;
    }
    // Set only after the lock, so every phase stage carries this run's store.
    m_store = store;
    // The phase shown last (the finished one, or the one an error stopped)
    // stays in sight while the outcome's message is shown.
    const auto endLastPhase = qScopeGuard([this] { m_phase.reset(); });
    try {
        phase(deletePhase());
        // The delete runs outside the phase transactions, so it stands even when the append later
        // fails.
        SqlQuery(m_databases.db(LogicalDb::Tmp)).exec(deleteStoreRowsText(store));
        faultPoint("balance.deleted");
        endPhase();

        // Order matters: the balance updates can only find rows the append has just created.
        result.loaded = appendMaster(store, ranges);
        result.balances = applyBalances(store);

        phase(finishedPhase());
        result.outcome = LoadOutcome::Completed;
        m_port.message(MessageKind::Information, importCompletedMessage());
    } catch (const std::exception &error) {
        result.outcome = LoadOutcome::Failed;
        // A DatabaseError gives its own message; any other exception its what() text.
        const auto *database = dynamic_cast<const DatabaseError *>(&error);
        result.error = database ? database->message() : QString::fromLocal8Bit(error.what());
        m_port.message(MessageKind::Error, importErrorMessage() + QStringLiteral("\r\n") + result.error);
    }
    return result;
}

int StockBalanceLoad::appendMaster(const QString &store, const StockBalanceRanges &ranges)
{
    phase(openPhase());
    SqlQuery master(m_databases.db(LogicalDb::App));
    // Forward-only, so the master rows stream in one pass.
    master.setForwardOnly(true);
    master.exec(masterQueryText(store, ranges));
    endPhase();

    phase(masterPhase());
    const QSqlDatabase tmp = m_databases.db(LogicalDb::Tmp);
    // Writes go through Tmp while the master query reads App, so the two use separate connections.
    Transaction appending(tmp);
    QStringList columns;
    for (const auto &column : cat::TmpStockPda::Columns)
        columns << QString(column);
    SqlQuery insert(tmp);
    insert.prepare(QStringLiteral("Insert Into Tmp_Stock_Pda (%1) Values (%2)")
                       .arg(columns.join(QLatin1Char(',')),
                            QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))));
    int appended = 0;
    try {
        while (master.next()) {
            for (int c = 0; c < int(columns.size()); ++c)
                insert.bind(c, master.value(c));
            insert.exec();
            ++appended;
            // Total 0, since the row count is unknown until the last row.
            m_progress->stepped(appended, 0, QString());
            faultPoint("balance.row-appended");
        }
    } catch (...) {
        // The rows appended before the failure stay.
        commitThenRethrow([&] { appending.commit(); });
    }
    // Reached only when every row was appended.
    appending.commit();
    faultPoint("balance.appended");
    endPhase();
    return appended;
}

int StockBalanceLoad::applyBalances(const QString &store)
{
    phase(balancePhase());
    std::vector<Balance> balances;
    {
        // Scoped so the Stk query is released before the Tmp transaction opens.
        SqlQuery read(m_databases.db(LogicalDb::Stk));
        read.setForwardOnly(true);
        read.exec(balanceQueryText(store));
        while (read.next())
            balances.push_back({read.text(0), read.number(1), read.number(2)});
    }

    const QSqlDatabase tmp = m_databases.db(LogicalDb::Tmp);
    Transaction updating(tmp);
    SqlQuery update(tmp);
    update.prepare(
        QStringLiteral("Update Tmp_Stock_Pda Set S_Balance = ?, S_AvgCost = ? Where M_PluLinkID = ? and S_Store = ?"));
    const int total = int(balances.size());
    try {
        for (int i = 0; i < total; ++i) {
            m_progress->stepped(i + 1, total, updateProgressText(i + 1, total));
            const Balance &row = balances[i];
            // The store is bound too, so only this store's rows can change.
            update.bind(0, row.balance).bind(1, row.averageCost).bind(2, row.pluLinkId).bind(3, store);
            update.exec();
            faultPoint("balance.row-updated");
        }
    } catch (...) {
        commitThenRethrow([&] { updating.commit(); });
    }
    updating.commit();
    endPhase();
    // Counts the balance rows read; a balance whose item was not loaded (outside the ranges)
    // updates nothing but is still counted.
    return total;
}

} // namespace brindler::handheld
