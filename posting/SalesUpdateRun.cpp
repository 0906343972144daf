#include "SalesUpdateRun.h"

#include "Databases.h"
#include "InstanceLock.h"
#include "MovementPosting.h"
#include "SalesExport.h"
#include "SalesFiles.h"
#include "SalesUpdateLog.h"

#include <QDir>
#include <QElapsedTimer>

namespace brindler::posting {

UpdateAlreadyRunning::UpdateAlreadyRunning(const QString &holder)
    : std::runtime_error((QStringLiteral("A sales update of this site is already running") +
                          (holder.isEmpty() ? QString() : QStringLiteral(" (") + holder + QLatin1Char(')')) +
                          QStringLiteral(". Try again when it has ended."))
                             .toStdString())
{
}

QString salesUpdateLockPath(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("SalesUpdate.lock"));
}

bool RunSummary::anyError() const
{
    for (const auto *phase : {&sent, &received})
        for (const StoreOutcome &outcome : *phase)
            if (outcome.status == UpdateStatus::ErrorEnd)
                return true;
    return false;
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
    bool anyTicked = false;
    for (int i = 0; i < stores.count(); ++i)
        anyTicked = anyTicked || stores.store(i).ticked;
    if (!anyTicked)
        return summary;

    InstanceLock lock(salesUpdateLockPath(m_programFolder));
    if (!lock.tryLock())
        throw UpdateAlreadyRunning(lock.holder());

    const QString folder = salesFolder(m_programFolder);
    SalesUpdateLog log(m_databases.db(LogicalDb::His));
    // Phase times leave out the pauses around the log rows.
    qint64 paused = 0;
    RunPause pause = [&](int ms) {
        QElapsedTimer timer;
        timer.start();
        m_pause(ms);
        paused += timer.nsecsElapsed();
    };
    QElapsedTimer timer;

    SalesExport exporter(m_databases, m_port, log, pause);
    timer.start();
    paused = 0;
    for (int i = 0; i < stores.count(); ++i) {
        const StoreRow store = stores.store(i);
        if (!store.ticked)
            continue;
        const UpdateStatus status = exporter.send(store, closingDate, folder);
        if (status == UpdateStatus::FileExists)
            stores.untick(i);
        summary.sent.push_back({store.code, status});
        summary.linesWritten += exporter.linesWritten();
    }
    summary.sendSeconds = double(timer.nsecsElapsed() - paused) / 1e9;

    MovementPosting posting(m_databases, m_port, log, pause);
    if (m_batchLimit > 0)
        posting.setBatchLimit(m_batchLimit);
    timer.restart();
    paused = 0;
    for (int i = 0; i < stores.count(); ++i) {
        const StoreRow store = stores.store(i);
        if (!store.ticked)
            continue;
        summary.received.push_back({store.code, posting.receive(store, closingDate, folder)});
        summary.linesPosted += posting.linesPosted();
    }
    summary.receiveSeconds = double(timer.nsecsElapsed() - paused) / 1e9;
    return summary;
}

} // namespace brindler::posting
