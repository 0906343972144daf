#pragma once
// Taking back a committed price run from its journal (PriceRunJournal.h).
// Undo puts back the before-values of every changed row whose current
// values are still the run's after-values, deletes the rows the run
// inserted that are still as it inserted them, and inserts again the rows
// it deleted whose key is free. Every other row is left alone, because it
// changed since (a later run, a price change at the POS), and listed with
// its current and journal values. An undo holds the job lock of the run it
// takes back, runs in one transaction on App, stamps the items it changes
// (Mas_Stock.M_Update), writes the price-change log as price presetting
// does when the stock log is on, and is itself a run with a journal, so an
// undo can be undone.

#include "PriceRunJournal.h"
#include "Progress.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <functional>
#include <vector>

namespace brindler
{
class Databases;
class UserPort;
struct Settings;
} // namespace brindler

namespace brindler::pricing
{

class JournalWriter;

// Settles the journals without an outcome of runs that held `lock`, which
// the caller holds, so none of them is still running. One without an end
// line was cut short before its commit. One with an end line was cut short
// at its commit, and App tells on which side: its rows hold the run's
// after-values (committed) or its before-values (not). Throws JournalError,
// DatabaseError.
void settlePriceRuns(Databases &databases, const QString &lock);

// Marks a run committed once its commit has returned. The changes are in
// the database whatever happens here, so a journal that cannot be marked
// is only reported (the next run of the job settles it).
void markCommitted(JournalWriter &journal, UserPort &port);

enum class UndoAction {
    PutBack,    // an update whose row still holds the after-values
    Remove,     // an insert whose row is still as inserted
    Reinsert,   // a delete whose key is still free
    LeaveAlone, // changed since the run
};

// "put back", "delete", "insert", "leave alone": for listings that scripts read.
QString undoActionName(UndoAction action);

struct UndoRow {
    const JournalRow *row = nullptr;
    UndoAction action = UndoAction::LeaveAlone;
    bool exists = false;  // the row is in MAS_STOCK_PRICE now
    ColumnValues current; // its current values of the journal's columns
    QString reason;       // why it is left alone
};

// Holds its journal's rows and points into them: moved, never copied.
struct UndoPlan {
    UndoPlan() = default;
    UndoPlan(UndoPlan &&) = default;
    UndoPlan &operator=(UndoPlan &&) = default;
    UndoPlan(const UndoPlan &) = delete;
    UndoPlan &operator=(const UndoPlan &) = delete;

    Journal journal;
    std::vector<UndoRow> rows; // in journal order
    qint64 putBack = 0;
    qint64 removed = 0;
    qint64 reinserted = 0;
    qint64 leftAlone = 0;
    qint64 changes() const { return putBack + removed + reinserted; }
};

enum class UndoStatus {
    Done,       // committed
    Refused,    // not a committed run, or nothing to take back: its message shown
    Declined,   // the confirmation was answered No
    RolledBack, // an error, shown with the roll-back note
    Busy,       // the job runs in another process: its holder shown
};

struct UndoResult {
    UndoStatus status = UndoStatus::Done;
    UndoPlan plan;
    QString runId; // the undo's own journal, when committed
    QString error;
    bool done() const { return status == UndoStatus::Done; }
};

class PriceRunUndo
{
public:
    // `stockLog` is STOCK_LOG of Setup.ini; the log is written only for "T".
    PriceRunUndo(Databases &databases, const Settings &settings, UserPort &port, const QString &stockLog);
    void setProgress(Progress &progress) { m_progress = &progress; }
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    void setLocale(const QLocale &locale) { m_locale = locale; }

    // The committed runs and the others, newest first, after settling what
    // no running job holds. Throws JournalError, DatabaseError.
    std::vector<RunSummary> runs();
    // What undo would do now; nothing is written. Throws JournalError,
    // DatabaseError.
    UndoPlan preview(const QString &runId);
    // Lock, settle, plan, confirmation, then the undo in one transaction.
    UndoResult undo(const QString &runId);

private:
    class Writer;
    UndoPlan plan(const QString &runId);
    // The journal of a run, which must exist (JournalError).
    QString journalFile(const QString &runId) const;
    QDateTime now() const;

    Databases &m_databases;
    const Settings &m_settings;
    UserPort &m_port;
    Progress *m_progress;
    bool m_stockLog;
    std::function<QDateTime()> m_clock;
    QLocale m_locale;
};

} // namespace brindler::pricing
