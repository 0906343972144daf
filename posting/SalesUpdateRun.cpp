/*
 * Runs a site's sales update in two passes: SalesExport sends each ticked store's sales to files
 * in the sales folder, then MovementPosting receives the stores whose send was not cut short. The
 * whole run holds the site's JobLock and first settles two-phase commits over Stk and His that
 * were left in limbo. Stores that end normally join an open group, which is committed when the
 * exporter or the poster reports it due and once more after each pass; a group that is lost takes
 * its stores' outcomes out of the summary and lists those stores as interrupted. RunSummary then
 * turns the outcomes into the unfinished-store list and the result line.
 */
#include "SalesUpdateRun.h"

#include "Databases.h"
#include "FaultPoint.h"
#include "JobLock.h"
#include "MovementPosting.h"
#include "SalesExport.h"
#include "SalesFiles.h"
#include "SalesUpdateLog.h"
#include "Sql.h"
#include "TwoPhaseTransaction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QCoreApplication>

namespace brindler::posting {

int settleInterruptedCommits(Databases &databases, const QString &programFolder)
{
    // Names the two databases for the resolver and points it at the commit journal under the sales
    // folder; the count returned is the resolver's own.
    return resolveLimboTransactions({{QStringLiteral("Stk"), databases.db(LogicalDb::Stk)},
                                     {QStringLiteral("His"), databases.db(LogicalDb::His)}},
                                    commitJournalFolder(salesFolder(programFolder)));
}

int settleInterruptedCommitsWhenIdle(Databases &databases, const QString &programFolder)
{
    JobLock lock(programFolder, SalesUpdateJob, SalesUpdateJobName);
    // A held lock means a run is under way, and that run settles its own commits, so this returns
    // 0 instead of waiting or throwing.
    if (!lock.tryAcquire())
        return 0;
    return settleInterruptedCommits(databases, programFolder);
}

bool RunSummary::anyError() const
{
    return !unfinishedStores().isEmpty();
}

QStringList RunSummary::unfinishedStores() const
{
    QStringList stores;
    // Both phases go through one loop by pointer; a store that failed in both appears once, in
    // first-seen order, and interrupted stores come after.
    for (const auto *phase : {&sent, &received})
        for (const StoreOutcome &outcome : *phase)
            if (outcome.status == UpdateStatus::ErrorEnd && !stores.contains(outcome.store))
                stores << outcome.store;
    for (const StoreInterruption &interruption : interrupted)
        if (!stores.contains(interruption.store))
            stores << interruption.store;
    return stores;
}

QString RunSummary::unfinishedMessage(const QDate &closingDate) const
{
    const QStringList stores = unfinishedStores();
    if (stores.isEmpty())
        return {};
    // The wording depends on the count: a single store S001 gives "The sales of store S001 are not
    // posted".
    QString text =
        (stores.size() == 1 ? QCoreApplication::translate("SalesUpdateRun", "The sales of store %1 are not posted")
                            : QCoreApplication::translate("SalesUpdateRun", "The sales of stores %1 are not posted"))
            .arg(stores.join(QStringLiteral(", ")));
    // The first reason, as the log's memo or the client's message gives it.
    QString reason;
    for (const auto *phase : {&sent, &received})
        for (const StoreOutcome &outcome : *phase)
            if (reason.isEmpty() && outcome.status == UpdateStatus::ErrorEnd)
                reason = outcome.store + QStringLiteral(": ") + outcome.memo.section(QLatin1Char('\r'), 0, 0);
    // An interruption supplies the reason only when no code-9 outcome gave a non-empty one.
    if (reason.isEmpty() && !interrupted.empty())
        reason = interrupted.front().store + QStringLiteral(": ") + interrupted.front().reason;
    text += QStringLiteral(" (") + reason + QLatin1Char(')');
    return text + QCoreApplication::translate("SalesUpdateRun", ". Running the update of %1 again finishes them.")
                      .arg(sqlDateText(closingDate));
}

QString RunSummary::resultLine(const QDate &closingDate) const
{
    if (anyError())
        return unfinishedMessage(closingDate);
    if (sent.empty() && received.empty() && resumed.empty())
        return {};
    // Only receives that ended with NormalEnd count: two NormalEnd receives and one FileExists
    // receive give "2 stores posted.".
    int posted = 0;
    for (const StoreOutcome &outcome : received)
        posted += outcome.status == UpdateStatus::NormalEnd;
    return posted == 1 ? QCoreApplication::translate("SalesUpdateRun", "1 store posted.")
                       : QCoreApplication::translate("SalesUpdateRun", "%1 stores posted.").arg(posted);
}

SalesUpdateRun::SalesUpdateRun(Databases &databases, UserPort &port, QString programFolder, RunPause pause)
    : m_databases(databases), m_port(port), m_programFolder(std::move(programFolder)), m_pause(std::move(pause))
{
}

QString SalesUpdateRun::openSalesFolder(const QString &programFolder)
{
    const QString folder = salesFolder(programFolder);
    ensureFolder(folder);
    return folder;
}

RunSummary SalesUpdateRun::run(StoreSelection &stores, const QDate &closingDate)
{
    RunSummary summary;
    // With nothing ticked, run returns before taking the lock, so such a run never waits on the
    // lock or throws for it.
    bool anyTicked = false;
    for (int i = 0; i < stores.count(); ++i)
        anyTicked = anyTicked || stores.store(i).ticked;
    if (!anyTicked)
        return summary;

    JobLock lock(m_programFolder, SalesUpdateJob, SalesUpdateJobName);
    // Throws when another process holds the lock; the local lock object lives until run returns.
    lock.acquire();
    faultPoint("sales-update.locked");

    const QString folder = salesFolder(m_programFolder);
    // Commits an earlier run left in limbo (it was stopped between the
    // prepare and the commit of both databases) are settled first: their
    // rows would otherwise hold up every reader of them.
    const auto settleEarlierCommits = [&] { summary.limboResolved += settleInterruptedCommits(m_databases, m_programFolder); };
    settleEarlierCommits();
    SalesUpdateLog log(m_databases.db(LogicalDb::His));
    // Phase times leave out the pauses around the log rows.
    qint64 paused = 0;
    // Every pause the phases take is timed and added to paused, which is reset before each phase
    // and taken off its time: 5 s elapsed with 1 s paused gives 4.0 seconds.
    RunPause pause = [&](int ms) {
        QElapsedTimer timer;
        timer.start();
        m_pause(ms);
        paused += timer.nsecsElapsed();
    };
    // A store that not even its log row reached is listed; the next store
    // starts on connections opened afresh and with the commits settled.
    const auto interrupted = [&](const StoreRow &store, const std::exception &error) {
        summary.interrupted.push_back({store.code, memoOf(error)});
        try {
            log = SalesUpdateLog(m_databases.db(LogicalDb::His));
            settleEarlierCommits();
        } catch (const std::exception &) {
        }
    };
    QElapsedTimer timer;

    // The stores of a phase's open group: their code 0 holds once it commits.
    struct Grouped {
        int index;
        StoreRow store;
        int lines;
    };
    std::vector<Grouped> inGroup;
    // Indexed by the store's position; it marks stores whose send was cut short so that the
    // receive pass skips them.
    std::vector<bool> interruptedStores(std::size_t(stores.count()), false);
    // The code-0 rows of a lost group never committed, so each of its stores loses its outcome in
    // the phase, is listed as interrupted and is marked.
    const auto groupNotKept = [&](std::vector<StoreOutcome> &phase, const std::exception &error) {
        for (const Grouped &grouped : inGroup) {
            std::erase_if(phase, [&](const StoreOutcome &o) { return o.store == grouped.store.code; });
            interrupted(grouped.store, error);
            interruptedStores[std::size_t(grouped.index)] = true;
        }
        inGroup.clear();
    };

    SalesExport exporter(m_databases, m_port, log, pause);
    if (m_groupMilliseconds > 0)
        exporter.setGroupMilliseconds(m_groupMilliseconds);
    const auto commitSendGroup = [&] {
        try {
            const std::vector<SalesExport::Unnamed> unnamed = exporter.commitGroup();
            for (const Grouped &grouped : inGroup) {
                // Stores that commitGroup reports as unnamed have sent data but no file; every
                // other store of the group adds its lines.
                const auto failed = std::find_if(unnamed.begin(), unnamed.end(), [&](const SalesExport::Unnamed &u) {
                    return u.store == grouped.store.code;
                });
                if (failed == unnamed.end()) {
                    summary.linesWritten += grouped.lines;
                    continue;
                }
                // Sent, but with no file to post until the next run names it.
                summary.interrupted.push_back({grouped.store.code, failed->reason});
                interruptedStores[std::size_t(grouped.index)] = true;
            }
            // inGroup is cleared here only when the commit succeeded; on a throw groupNotKept
            // clears it.
            inGroup.clear();
        } catch (const std::exception &error) {
            groupNotKept(summary.sent, error);
        }
    };
    timer.start();
    paused = 0;
    for (int i = 0; i < stores.count(); ++i) {
        const StoreRow store = stores.store(i);
        if (!store.ticked)
            continue;
        try {
            const std::optional<UpdateStatus> status = exporter.send(store, closingDate, folder);
            // No status means an earlier run already sent this store: it is counted as resumed,
            // gets no entry in sent and still goes on to the receive pass.
            if (!status) {
                summary.resumed.push_back(store.code);
                continue;
            }
            // Unticking keeps the receive pass, which reads the tick again, off a store whose file
            // already exists.
            if (*status == UpdateStatus::FileExists)
                stores.untick(i);
            summary.sent.push_back({store.code, *status, exporter.errorMemo()});
            // Only a NormalEnd send joins the group; any other status has no pending commit.
            if (*status == UpdateStatus::NormalEnd)
                inGroup.push_back({i, store, exporter.linesWritten()});
        } catch (const GroupLost &error) {
            groupNotKept(summary.sent, error);
            interrupted(store, error);
            interruptedStores[std::size_t(i)] = true;
        } catch (const std::exception &error) {
            interrupted(store, error);
            interruptedStores[std::size_t(i)] = true;
        }
        // Checked after every ticked store, failed ones included; the call after the loop commits
        // whatever remains of the group.
        if (exporter.groupDue())
            commitSendGroup();
    }
    commitSendGroup();
    summary.sendSeconds = double(timer.nsecsElapsed() - paused) / 1e9;

    MovementPosting posting(m_databases, m_port, log, pause);
    if (m_batchLimit > 0)
        posting.setBatchLimit(m_batchLimit);
    if (m_groupMilliseconds > 0)
        posting.setGroupMilliseconds(m_groupMilliseconds);
    const auto commitReceiveGroup = [&] {
        try {
            // Here the posted lines come from the group commit, while sent lines were counted per
            // store as each group committed.
            summary.linesPosted += posting.commitGroup();
            inGroup.clear();
        } catch (const std::exception &error) {
            groupNotKept(summary.received, error);
        }
    };
    timer.restart();
    paused = 0;
    for (int i = 0; i < stores.count(); ++i) {
        const StoreRow store = stores.store(i);
        // A store whose send was cut short has nothing certain to post.
        if (!store.ticked || interruptedStores[std::size_t(i)])
            continue;
        try {
            const UpdateStatus status = posting.receive(store, closingDate, folder);
            summary.received.push_back({store.code, status, posting.errorMemo()});
            if (status == UpdateStatus::NormalEnd)
                inGroup.push_back({i, store, posting.linesPosted()});
        } catch (const GroupLost &error) {
            groupNotKept(summary.received, error);
            interrupted(store, error);
        } catch (const std::exception &error) {
            interrupted(store, error);
        }
        if (posting.groupDue())
            commitReceiveGroup();
    }
    commitReceiveGroup();
    summary.receiveSeconds = double(timer.nsecsElapsed() - paused) / 1e9;
    return summary;
}

} // namespace brindler::posting
