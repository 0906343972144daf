#pragma once
// One run of the normal PLU sales update: the send phase over the ticked
// stores in list order, then the receive phase over the stores still
// ticked. Both front ends run it under one lock per site, so a scheduled
// brindler-batch run and the dialog never update a site at the same time.

#include "RunPause.h"
#include "SalesUpdateTexts.h"
#include "StoreList.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace brindler {
class Databases;
class UserPort;
}

namespace brindler::posting {

// The stores of a run as the front end holds them. The run reads a store's
// tick when it comes to it, and unticks a store whose file already exists.
class StoreSelection {
public:
    virtual ~StoreSelection() = default;
    virtual int count() const = 0;
    virtual StoreRow store(int index) const = 0;
    virtual void untick(int index) = 0;
};

class StoreVector : public StoreSelection {
public:
    explicit StoreVector(std::vector<StoreRow> rows) : m_rows(std::move(rows)) {}
    int count() const override { return int(m_rows.size()); }
    StoreRow store(int index) const override { return m_rows.at(std::size_t(index)); }
    void untick(int index) override { m_rows.at(std::size_t(index)).ticked = false; }
    const std::vector<StoreRow> &rows() const { return m_rows; }

private:
    std::vector<StoreRow> m_rows;
};

// The job lock that a site's sales update and its repair share: one of
// them at a time, from the window program or brindler-batch.
inline const QString SalesUpdateJob = QStringLiteral("SalesUpdate");
inline const QString SalesUpdateJobName = QStringLiteral(QT_TRANSLATE_NOOP("JobLock", "A sales update"));

// Settles the commits over Stk and His that a sales update cut short left
// in limbo (their rows would hold up every reader of them). Only while
// holding the sales update's lock: a run still committing would otherwise
// be settled under its feet. Returns how many parts were settled.
int settleInterruptedCommits(Databases &databases, const QString &programFolder);
// The same when no sales update runs on the site, for the readers of the
// log and of the posted sales; a run under way settles them itself.
int settleInterruptedCommitsWhenIdle(Databases &databases, const QString &programFolder);

struct StoreOutcome {
    QString store;
    UpdateStatus status;
    QString memo; // of a code-9 row
};

// A store the run could not finish and could not even log: its database
// went away, or a commit was cut short. The next run finishes it.
struct StoreInterruption {
    QString store;
    QString reason;
};

struct RunSummary {
    std::vector<StoreOutcome> sent;
    std::vector<StoreOutcome> received;
    std::vector<QString> resumed;             // sent by an earlier run, posted by this one
    std::vector<StoreInterruption> interrupted;
    int limboResolved = 0;                    // commits of earlier runs finished first
    int linesWritten = 0;
    int linesPosted = 0;
    double sendSeconds = 0;     // the phases' own time, pauses left out
    double receiveSeconds = 0;
    bool anyError() const;      // a code-9 row in either phase, or a store interrupted
    // The stores whose sales the run left unposted, in run order.
    QStringList unfinishedStores() const;
    // "The sales of stores S001, S002 are not posted (...). Running the
    // update of 11/30/2009 again finishes them." Empty when none are.
    QString unfinishedMessage(const QDate &closingDate) const;
    // "3 stores posted." or, when stores are left, unfinishedMessage().
    // Empty for a run that had no store.
    QString resultLine(const QDate &closingDate) const;
};

class SalesUpdateRun {
public:
    // programFolder: the site; the sales folder below it must exist
    // (openSalesFolder).
    SalesUpdateRun(Databases &databases, UserPort &port, QString programFolder, RunPause pause);

    // Makes the sales folder when missing; FolderError "Cannot Create ..."
    // when it cannot be made. Returns its path.
    static QString openSalesFolder(const QString &programFolder);

    // One run for the closing date. Does nothing when no store is ticked.
    // Commits that an earlier run left half done are finished first. A
    // store's trouble (a database error, a folder or file that cannot be
    // used, even a database gone away) ends that store only: it is logged
    // with code 9 where the log can be written, listed as interrupted where
    // not, and the run goes on. Throws JobAlreadyRunning when the site's
    // lock is held elsewhere.
    RunSummary run(StoreSelection &stores, const QDate &closingDate);

    // Lines per EXECUTE BLOCK of the receive phase, and how long a group of
    // stores may post before it commits (benchmarks).
    void setBatchLimit(int lines) { m_batchLimit = lines; }
    void setGroupMilliseconds(int milliseconds) { m_groupMilliseconds = milliseconds; }

private:
    Databases &m_databases;
    UserPort &m_port;
    QString m_programFolder;
    RunPause m_pause;
    int m_batchLimit = 0;
    int m_groupMilliseconds = 0;
};

} // namespace brindler::posting
