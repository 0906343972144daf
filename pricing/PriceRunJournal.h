#pragma once
// The journal of a price run: one file per run of price presetting, price
// level copy or delete, or undo, under the site's Log/Brindler/price-runs/,
// in JSON lines that other programs can read (README, "Price-run
// journals"). A run writes its header first, then one line per price row
// it changes, inserts or deletes (the key, and before and after values of
// the columns it changed: a whole row for an insert or a delete), then an
// end line, all flushed to disk before its commit. After the commit it
// appends "committed"; after a roll-back "rolled-back". A run killed on
// the way leaves a journal without an outcome, which the next run of the
// same job settles (PriceRunUndo.h) before it changes anything, so that
// only committed runs are ever undone.

#include "OrderedWorker.h"

#include <QDateTime>
#include <QFile>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace brindler::pricing
{

// The journal's file could not be written or read; the run rolls back.
class JournalError : public std::runtime_error
{
public:
    explicit JournalError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// The key of a price row of MAS_STOCK_PRICE.
struct JournalKey {
    QString pluLinkId;
    QString level;
    double qty = 1;
    double ofQty = 1;
    bool operator==(const JournalKey &) const = default;
};

// Column values by stored column name: in column order as a run writes
// them, in name order as readJournal() gives them back. Numbers are JSON
// numbers; texts, dates, times and time stamps are JSON strings in the
// database's own text form ("2026-12-13", "09:30:00.0000",
// "2026-12-13 09:30:00.0000"); null is null.
using ColumnValues = std::vector<std::pair<QString, QJsonValue>>;

const QJsonValue *findColumn(const ColumnValues &values, const QString &column);

enum class RowChange { Update, Insert, Delete };

QString rowChangeName(RowChange change); // "update", "insert", "delete", as the file has them

struct JournalRow {
    RowChange change = RowChange::Update;
    JournalKey key;
    ColumnValues before; // update: the changed columns; delete: the whole row
    ColumnValues after;  // update: the changed columns; insert: the whole row
};

enum class RunOutcome {
    Open,        // no end line: running, or cut short before its commit
    Complete,    // end line, no outcome yet: committing, or cut short at the commit
    Committed,   // the run's changes are in the database
    RolledBack,  // the run's changes were rolled back
    Interrupted, // cut short; settled as not committed
};

QString runOutcomeName(RunOutcome outcome); // "committed", ...

// The jobs that write journals, as the header names them.
namespace journal_job
{
inline const QString PricePreset = QStringLiteral("price-preset");
inline const QString CopyPriceLevel = QStringLiteral("copy-price-level");
inline const QString DeletePriceLevel = QStringLiteral("delete-price-level");
inline const QString Undo = QStringLiteral("undo");
} // namespace journal_job

struct RunHeader {
    QString id;
    QString job;
    QString lock; // the job lock the run held ("PricePreset", "PriceLevel")
    QJsonObject parameters;
    QString started; // local time, ISO 8601 with milliseconds
    QString user;
    QString host;
};

struct RunSummary {
    RunHeader header;
    RunOutcome outcome = RunOutcome::Open;
    qint64 rows = 0;   // from the end line; 0 while open
    QString outcomeAt; // when committed, rolled back or settled
    QString note;      // the error of a roll-back, or how a run was settled
    QString path;
};

struct Journal {
    RunSummary summary;
    std::vector<JournalRow> rows;
};

// <programFolder>/Log/Brindler/price-runs
QString journalFolder(const QString &programFolder);

class JournalWriter
{
public:
    // Creates the run's file with its header line. Throws JournalError.
    JournalWriter(const QString &folder, const QString &job, const QString &lock, QJsonObject parameters,
                  const QDateTime &started = QDateTime::currentDateTime());
    ~JournalWriter();
    JournalWriter(const JournalWriter &) = delete;
    JournalWriter &operator=(const JournalWriter &) = delete;

    const RunHeader &header() const { return m_header; }
    QString path() const { return m_file.fileName(); }
    qint64 rows() const { return m_rows; }

    // Queued: rows are written out on a thread of the writer's own, so the
    // run goes on while they are formatted. Throws JournalError when
    // writing an earlier row failed.
    void add(JournalRow row);
    // The end line, then everything to disk: call before the commit.
    // Throws JournalError.
    void complete();
    // The outcome, to disk. Throws JournalError.
    void committed();
    // Never throws: the roll-back it records has happened already, and a
    // journal without an outcome is settled as not committed anyway.
    void rolledBack(const QString &error) noexcept;

private:
    void writeBuffered(const QByteArray &line);
    void flushToDisk();
    // Waits until the thread has written every queued row; rethrows its error.
    void drainRows();

    RunHeader m_header;
    QFile m_file;
    QByteArray m_buffer;
    qint64 m_rows = 0;
    std::vector<JournalRow> m_batch; // rows not yet handed to the thread
    std::unique_ptr<OrderedWorker<std::vector<JournalRow>>> m_thread;
};

// Reads one journal; its rows only when `withRows`. Throws JournalError.
Journal readJournal(const QString &path, bool withRows = true);

// Every journal in the folder, newest first. A file that is not a journal
// is skipped.
std::vector<RunSummary> listRuns(const QString &folder);

// The journal of run `id` in the folder. Throws JournalError when there is none.
QString journalPath(const QString &folder, const QString &id);

// Appends an outcome to a journal that has none. Throws JournalError.
void markOutcome(const QString &path, RunOutcome outcome, const QString &note);

} // namespace brindler::pricing
