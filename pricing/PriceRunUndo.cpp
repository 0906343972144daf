/*
 * Settles and undoes price runs from their journals. A journal without an outcome is settled by
 * reading the rows it names from MAS_STOCK_PRICE and counting how many hold the run's values and
 * how many the values from before it. An undo builds an UndoPlan that gives each journal row an
 * action: put back, delete, insert again or leave alone. PriceRunUndo::Writer then carries the
 * plan out in batched statements inside one App transaction while writing the undo's own journal
 * and, with the stock log on, history entries in a transaction on His. undo() holds the run's job
 * lock throughout, commits the log before App and only then marks its journal committed.
 */
#include "PriceRunUndo.h"

#include "BatchedRows.h"
#include "Databases.h"
#include "FaultPoint.h"
#include "JobLock.h"
#include "PresetWriter.h"
#include "PriceLog.h"
#include "PriceRowValues.h"
#include "Settings.h"
#include "StoredColumns.h"
#include "UserPort.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <optional>

namespace brindler::pricing
{

namespace
{

QString keyText(const JournalKey &key)
{
    // Joins the key's parts with a control character between them; 17 significant digits tell any
    // two doubles apart, so 0.1 gives "0.10000000000000001" and 1 gives "1".
    return key.pluLinkId + QChar(0x1f) + key.level + QChar(0x1f) + QString::number(key.qty, 'g', 17) + QChar(0x1f) +
           QString::number(key.ofQty, 'g', 17);
}

// The columns a row of the journal names.
const ColumnValues &namedColumns(const JournalRow &row)
{
    // An insert names its columns in after, which holds the whole row; updates and deletes name
    // them in before.
    return row.change == RowChange::Insert ? row.after : row.before;
}

// The current values of the rows a journal names, read level by level.
class CurrentRows
{
public:
    // `read(n)` hears of every thousandth row read, for a progress report.
    CurrentRows(const QSqlDatabase &app, const Journal &journal, bool withStamps,
                const std::function<void(qint64)> &read = {})
    {
        // Gathers every column any row names, the keys, and the levels in first-seen order; whole
        // levels are read, and only rows with a journal key are kept.
        QSet<QString> names;
        QSet<QString> keys;
        QStringList levels;
        for (const JournalRow &row : journal.rows) {
            for (const auto &[column, value] : namedColumns(row))
                names.insert(column);
            keys.insert(keyText(row.key));
            if (!levels.contains(row.key.level))
                levels << row.key.level;
        }
        if (withStamps)
            for (const QStringList *stamps : {&UnitStampColumns, &OfferStampColumns})
                for (const QString &column : *stamps)
                    names.insert(column);
        // Only stored columns are read, in their defined order; a column the journal names that is
        // not stored later compares as null.
        for (const PriceColumn &column : priceColumns(app))
            if (names.contains(column.name))
                m_columns.push_back(column);
        qint64 n = 0;
        for (const QString &level : levels) {
            readLevelRows(app, level, m_columns, [&](const JournalKey &key, ColumnValues &&values) {
                const QString text = keyText(key);
                if (keys.contains(text))
                    m_rows.insert(text, std::move(values));
                // n counts every row read on the levels, not only the rows kept, so it can pass
                // the journal's row count.
                if (++n % 1000 == 0 && read)
                    read(n);
            });
        }
    }

    // Null when the row is not in the table now.
    const ColumnValues *find(const JournalKey &key) const
    {
        const auto it = m_rows.constFind(keyText(key));
        return it == m_rows.constEnd() ? nullptr : &*it;
    }

    const std::vector<PriceColumn> &columns() const { return m_columns; }

private:
    std::vector<PriceColumn> m_columns;
    QHash<QString, ColumnValues> m_rows;
};

// Every listed column must equal the current one, a column not read counting as null; no current
// row fails, and an empty list with a current row holds.
bool holds(const ColumnValues *current, const ColumnValues &values)
{
    if (!current)
        return false;
    for (const auto &[column, value] : values) {
        const QJsonValue *now = findColumn(*current, column);
        if (!sameValue(now ? *now : QJsonValue(QJsonValue::Null), value))
            return false;
    }
    return true;
}

enum class RowState { AtAfter, AtBefore, Changed };

// For an update of M_PRICE from 2 to 3, a current 3 is AtAfter, 2 AtBefore, 4 Changed, and a
// missing row Changed. A missing row means AtBefore for an insert and AtAfter for a delete.
RowState stateOf(const JournalRow &row, const ColumnValues *current)
{
    switch (row.change) {
    case RowChange::Update:
        if (holds(current, row.after))
            return RowState::AtAfter;
        return holds(current, row.before) ? RowState::AtBefore : RowState::Changed;
    case RowChange::Insert:
        if (!current)
            return RowState::AtBefore;
        return holds(current, row.after) ? RowState::AtAfter : RowState::Changed;
    case RowChange::Delete:
        if (!current)
            return RowState::AtAfter;
        return holds(current, row.before) ? RowState::AtBefore : RowState::Changed;
    }
    return RowState::Changed;
}

// Gives the current values in the order of `names`, with null where the current row has no such
// column.
ColumnValues valuesOf(const ColumnValues &current, const ColumnValues &names)
{
    ColumnValues values;
    for (const auto &[column, value] : names) {
        const QJsonValue *now = findColumn(current, column);
        values.emplace_back(column, now ? *now : QJsonValue(QJsonValue::Null));
    }
    return values;
}

void settleJournal(const QSqlDatabase &app, const RunSummary &run)
{
    // No end line means not every row was journaled and the commit never began, so the run is
    // settled as not committed without reading the table.
    if (run.outcome == RunOutcome::Open) {
        markOutcome(run.path, RunOutcome::Interrupted, QStringLiteral("cut short before its commit"));
        return;
    }
    // Cut short at its commit: the rows tell which side of it.
    Transaction reading(app);
    const Journal journal = readJournal(run.path);
    const CurrentRows current(app, journal, false);
    qint64 after = 0;
    qint64 before = 0;
    // Rows changed since the run count on neither side.
    for (const JournalRow &row : journal.rows) {
        const RowState state = stateOf(row, current.find(row.key));
        after += state == RowState::AtAfter;
        before += state == RowState::AtBefore;
    }
    // Most rows decide: 7 rows at the run's values, 2 at the ones before it and 1 changed settle
    // the run as committed; a tie settles it as interrupted, and a run with no rows as committed.
    if (after > before || journal.rows.empty())
        markOutcome(
            run.path, RunOutcome::Committed,
            QStringLiteral("settled: %1 rows hold the run's values, %2 the values before it").arg(after).arg(before));
    else
        markOutcome(run.path, RunOutcome::Interrupted,
                    QStringLiteral("settled: %1 rows hold the values before the run, %2 the run's values")
                        .arg(before)
                        .arg(after));
}

QString notCommittedText(const RunSummary &run)
{
    return QCoreApplication::translate("PriceRuns", "Price run %1 was not committed (%2): there is nothing to undo.")
        .arg(run.header.id, runOutcomeName(run.outcome));
}

QString leftAloneReason(const JournalRow &row, RowState state, bool exists)
{
    // A delete is left alone only when a row with its key exists now; a row missing now is
    // explained by that before its state is looked at.
    if (row.change == RowChange::Delete)
        return QCoreApplication::translate("PriceRuns", "its key is in use again");
    if (!exists)
        return QCoreApplication::translate("PriceRuns", "the row no longer exists");
    if (state == RowState::AtBefore)
        return QCoreApplication::translate("PriceRuns", "it holds its values from before the run");
    return QCoreApplication::translate("PriceRuns", "changed since the run");
}

} // namespace

QString undoActionName(UndoAction action)
{
    switch (action) {
    case UndoAction::PutBack:
        return QStringLiteral("put back");
    case UndoAction::Remove:
        return QStringLiteral("delete");
    case UndoAction::Reinsert:
        return QStringLiteral("insert");
    case UndoAction::LeaveAlone:
        break;
    }
    return QStringLiteral("leave alone");
}

// Settles this lock's journals that are open or complete; the caller must hold the lock, so no run
// of the job is still writing one of them.
void settlePriceRuns(Databases &databases, const QString &lock)
{
    for (const RunSummary &run : listRuns(journalFolder(databases.config().programFolder)))
        if (run.header.lock == lock && (run.outcome == RunOutcome::Open || run.outcome == RunOutcome::Complete))
            settleJournal(databases.db(LogicalDb::App), run);
}

// The database commit has happened, so failing to write the outcome is reported, not thrown: the
// journal stays complete, and the next settling decides from its rows.
void markCommitted(JournalWriter &journal, UserPort &port)
{
    faultPoint("price-run.committed");
    try {
        journal.committed();
    } catch (const JournalError &e) {
        port.message(MessageKind::Error,
                     e.message() + QStringLiteral("\r\n") +
                         QCoreApplication::translate(
                             "PriceRuns", "The changes are saved; the journal is settled when the job runs next."));
    }
}

PriceRunUndo::PriceRunUndo(Databases &databases, const Settings &settings, UserPort &port, const QString &stockLog)
    : m_databases(databases), m_settings(settings), m_port(port), m_progress(&port),
      m_stockLog(stockLog == QLatin1String("T"))
{
}

QString PriceRunUndo::journalFile(const QString &runId) const
{
    return journalPath(journalFolder(m_databases.config().programFolder), runId);
}

QDateTime PriceRunUndo::now() const
{
    // A set clock makes every stamp of the undo use its time instead of the current time.
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

std::vector<RunSummary> PriceRunUndo::runs()
{
    const QString folder = journalFolder(m_databases.config().programFolder);
    QStringList unsettled;
    // Each lock with an unsettled journal is taken once.
    for (const RunSummary &run : listRuns(folder))
        if ((run.outcome == RunOutcome::Open || run.outcome == RunOutcome::Complete) &&
            !unsettled.contains(run.header.lock))
            unsettled << run.header.lock;
    // A job that is running keeps its journal open; only free locks are settled.
    for (const QString &lock : unsettled) {
        JobLock jobLock(m_databases.config().programFolder, lock, QString());
        // A lock held elsewhere means a job of that kind is running, and its journals are left as
        // they are.
        if (jobLock.tryAcquire())
            settlePriceRuns(m_databases, lock);
    }
    // Listed again, as the settling above has changed outcomes.
    return listRuns(folder);
}

UndoPlan PriceRunUndo::plan(const QString &runId)
{
    UndoPlan plan;
    // A run of many rows takes a moment to read: the window says so.
    const ProgressStageScope stage(
        *m_progress, {.caption = QCoreApplication::translate("PriceRuns", "Reading Price Run"), .fileName = runId});
    // UndoRow.row points into plan.journal.rows: the plan can be moved, which keeps the rows in
    // place, but a copy would point into the old journal.
    plan.journal = readJournal(journalFile(runId));
    const qint64 total = qint64(plan.journal.rows.size());
    const CurrentRows current(m_databases.db(LogicalDb::App), plan.journal, m_stockLog, [&](qint64 n) {
        // Clamped, as n counts every row of the levels read and can exceed the journal's rows.
        m_progress->stepped(qMin(n, total), total, QString());
        m_port.keepResponsive();
    });
    plan.rows.reserve(plan.journal.rows.size());
    for (const JournalRow &row : plan.journal.rows) {
        const ColumnValues *now = current.find(row.key);
        const RowState state = stateOf(row, now);
        UndoRow undo{.row = &row, .exists = now != nullptr};
        // Only a row still holding the run's values is undone; any other state is left alone with
        // a reason.
        if (state == RowState::AtAfter) {
            switch (row.change) {
            case RowChange::Update:
                undo.action = UndoAction::PutBack;
                ++plan.putBack;
                break;
            case RowChange::Insert:
                undo.action = UndoAction::Remove;
                ++plan.removed;
                break;
            case RowChange::Delete:
                undo.action = UndoAction::Reinsert;
                ++plan.reinserted;
                break;
            }
        } else {
            undo.reason = leftAloneReason(row, state, now != nullptr);
            ++plan.leftAlone;
        }
        // What the front ends show of a row left alone, and what the
        // undo's own journal needs of a row it puts back.
        if (now && undo.action != UndoAction::Remove) {
            undo.current = valuesOf(*now, namedColumns(row));
            // With the stock log on, the current stamps of a put-back row are kept too, so the
            // undo's journal records their values from before the undo.
            if (undo.action == UndoAction::PutBack && m_stockLog)
                for (const QStringList *stamps : {&UnitStampColumns, &OfferStampColumns})
                    for (const QString &column : *stamps)
                        if (!findColumn(undo.current, column))
                            undo.current.emplace_back(column, *findColumn(*now, column));
        }
        plan.rows.push_back(std::move(undo));
    }
    return plan;
}

// Settles this run's lock when it is free, then refuses a run not committed; the plan is read
// inside a transaction on App and nothing is changed.
UndoPlan PriceRunUndo::preview(const QString &runId)
{
    const RunSummary run = readJournal(journalFile(runId), false).summary;
    JobLock lock(m_databases.config().programFolder, run.header.lock, QString());
    if (lock.tryAcquire())
        settlePriceRuns(m_databases, run.header.lock);
    const RunSummary settled = readJournal(journalFile(runId), false).summary;
    if (settled.outcome != RunOutcome::Committed)
        throw JournalError(notCommittedText(settled));
    Transaction reading(m_databases.db(LogicalDb::App));
    return plan(runId);
}

// Writes an undo's changes: rows put back, removed and inserted again, the
// items' stamps, the undo's journal and, with the stock log on, the
// stamps and history entries of changed prices.
class PriceRunUndo::Writer
{
public:
    // The time is taken once, so every stamp and history entry of one undo carries the same time.
    Writer(PriceRunUndo &owner, const UndoPlan &plan, JournalWriter &journal)
        : m_owner(owner), m_plan(plan), m_journal(journal), m_app(owner.m_databases.db(LogicalDb::App)),
          m_now(owner.now())
    {
        for (const PriceColumn &column : priceColumns(m_app))
            m_columns.push_back(column);
    }

    // Rows are written in plan order, each changed row also stamping its item; after the last row
    // each statement that was used is finished.
    void run(Progress &progress)
    {
        qint64 n = 0;
        const qint64 total = m_plan.changes();
        for (const UndoRow &row : m_plan.rows) {
            if (row.action == UndoAction::LeaveAlone)
                continue;
            switch (row.action) {
            case UndoAction::PutBack:
                putBack(row);
                break;
            case UndoAction::Remove:
                remove(row);
                break;
            case UndoAction::Reinsert:
                reinsert(row);
                break;
            case UndoAction::LeaveAlone:
                break;
            }
            stampItem(row.row->key.pluLinkId);
            progress.stepped(++n, total, row.row->key.pluLinkId);
        }
        for (auto *rows : {&m_updates, &m_deletes, &m_inserts, &m_stamps})
            if (*rows)
                (*rows)->finish();
    }

private:
    const PriceColumn *column(const QString &name) const
    {
        for (const PriceColumn &c : m_columns)
            if (c.name == name)
                return &c;
        return nullptr;
    }

    // Every column any row puts back, and with the log on the stamps: one
    // statement shape for all rows, a flag per column saying whether the
    // row sets it.
    std::vector<const PriceColumn *> updateColumns() const
    {
        // The statement shape is fixed by the first put-back row, so the columns of every put-back
        // row are gathered first.
        QSet<QString> names;
        for (const UndoRow &row : m_plan.rows)
            if (row.action == UndoAction::PutBack)
                for (const auto &[name, value] : row.row->before)
                    names.insert(name);
        if (m_owner.m_stockLog)
            for (const QStringList *stamps : {&UnitStampColumns, &OfferStampColumns})
                for (const QString &name : *stamps)
                    names.insert(name);
        std::vector<const PriceColumn *> columns;
        for (const PriceColumn &c : m_columns)
            if (names.contains(c.name))
                columns.push_back(&c);
        return columns;
    }

    // A put-back row is in the table at its journaled after values, since its state was AtAfter,
    // so the journal's after is the price the undo replaces.
    void putBack(const UndoRow &row)
    {
        const JournalRow &journaled = *row.row;
        ColumnValues after = journaled.before;
        if (m_owner.m_stockLog) {
            for (const auto &[which, priceColumn] : {std::pair{LoggedPrice::Unit, QStringLiteral("M_PRICE")},
                                                     {LoggedPrice::Offer, QStringLiteral("M_DISCPRICE")}}) {
                const QJsonValue *restored = findColumn(journaled.before, priceColumn);
                const QJsonValue *current = findColumn(journaled.after, priceColumn);
                if (!restored || !current)
                    continue;
                // Prices are compared in ten-thousandths: restoring 2.5 over 2.75 compares 25000
                // with 27500, differs, and gives a stamp whose old value is 2.75 and a history
                // entry.
                const qint64 oldValue = tenThousandths(current->toDouble());
                const double newValue = restored->toDouble();
                if (tenThousandths(newValue) == oldValue)
                    continue;
                const PriceStamp stamp{m_now, fromTenThousandths(oldValue)};
                for (const auto &[name, value] : stampColumnValues(which, stamp)) {
                    // The fresh stamp replaces any stamp column that the journaled before already
                    // held.
                    std::erase_if(after, [&](const auto &entry) { return entry.first == name; });
                    after.emplace_back(name, value);
                }
                logChange(journaled.key, which, stamp, newValue);
            }
        }
        // Each column gets a flag F<c> and a value V<c>; IIf keeps the stored value when the flag
        // is not 1. With M_PRICE and M_DISCPRICE, a row restoring only M_PRICE binds F0 = 1 with
        // the old price and F1 = 0 with null.
        if (!m_updates) {
            m_updateColumns = updateColumns();
            std::vector<BatchedRows::Parameter> parameters;
            QStringList sets;
            for (size_t c = 0; c < m_updateColumns.size(); ++c) {
                const PriceColumn &target = *m_updateColumns[c];
                const QString flag = QStringLiteral("F%1").arg(c);
                const QString value = QStringLiteral("V%1").arg(c);
                parameters.push_back({flag, QStringLiteral("SmallInt")});
                parameters.push_back({value, target.parameterType()});
                sets << QStringLiteral("%1 = IIf(:%2%4 = 1, %3, %1)")
                            .arg(quotedName(target.name), flag,
                                 target.writeExpression(QLatin1Char(':') + value + BatchedRows::RowTag),
                                 BatchedRows::RowTag);
            }
            appendKeyParameters(parameters);
            m_updates.emplace(m_app, parameters,
                              QStringLiteral("Update Mas_Stock_Price Set ") + sets.join(QStringLiteral(", ")) +
                                  keyCondition());
        }
        // The values go in the parameters' order: flag and value per column, then the four key
        // parts.
        QVariantList values;
        for (const PriceColumn *target : m_updateColumns) {
            const QJsonValue *value = findColumn(after, target->name);
            values << (value ? 1 : 0) << boundValue(value ? *value : QJsonValue(), target->kind);
        }
        appendKeyValues(values, journaled.key);
        m_updates->add(values);

        // Before comes from the values read when planning, so the undo's journal has only the
        // columns the put-back really changes.
        ColumnValues before = valuesOf(row.current, after);
        keepChangedColumns(before, after);
        m_journal.add({.change = RowChange::Update, .key = journaled.key, .before = before, .after = after});
    }

    void remove(const UndoRow &row)
    {
        if (!m_deletes) {
            std::vector<BatchedRows::Parameter> parameters;
            appendKeyParameters(parameters);
            m_deletes.emplace(m_app, parameters, QStringLiteral("Delete From Mas_Stock_Price") + keyCondition());
        }
        QVariantList values;
        appendKeyValues(values, row.row->key);
        m_deletes->add(values);
        // The run's inserted row, which it journaled as after, becomes the before of this delete.
        m_journal.add({.change = RowChange::Delete, .key = row.row->key, .before = row.row->after});
    }

    void reinsert(const UndoRow &row)
    {
        if (!m_inserts) {
            // The columns are those of every row to insert again, and a row that lacks one binds
            // it from null.
            QSet<QString> names;
            for (const UndoRow &r : m_plan.rows)
                if (r.action == UndoAction::Reinsert)
                    for (const auto &[name, value] : r.row->before)
                        names.insert(name);
            std::vector<BatchedRows::Parameter> parameters;
            QStringList targets;
            QStringList sources;
            for (const PriceColumn &c : m_columns) {
                if (!names.contains(c.name))
                    continue;
                m_insertColumns.push_back(&c);
                const QString value = QStringLiteral("V%1").arg(parameters.size());
                parameters.push_back({value, c.parameterType()});
                targets << quotedName(c.name);
                sources << c.writeExpression(QLatin1Char(':') + value + BatchedRows::RowTag);
            }
            m_inserts.emplace(m_app, parameters,
                              QStringLiteral("Insert Into Mas_Stock_Price (%1) Values (%2)")
                                  .arg(targets.join(QStringLiteral(", ")), sources.join(QStringLiteral(", "))));
        }
        QVariantList values;
        for (const PriceColumn *c : m_insertColumns) {
            const QJsonValue *value = findColumn(row.row->before, c->name);
            values << boundValue(value ? *value : QJsonValue(), c->kind);
        }
        m_inserts->add(values);
        m_journal.add({.change = RowChange::Insert, .key = row.row->key, .after = row.row->before});
    }

    // Each item is stamped once per undo, however many of its rows change.
    void stampItem(const QString &pluLinkId)
    {
        if (m_stamped.contains(pluLinkId))
            return;
        m_stamped.insert(pluLinkId);
        if (!m_stamps)
            m_stamps.emplace(m_app,
                             std::vector<BatchedRows::Parameter>{{QStringLiteral("T"), QStringLiteral("Timestamp")},
                                                                 {QStringLiteral("K"), QStringLiteral("VarChar(56)")}},
                             QStringLiteral("Update Mas_Stock Set M_Update = :T%1 Where M_PluLinkID = :K%1")
                                 .arg(BatchedRows::RowTag));
        m_stamps->add({m_now, pluLinkId});
    }

    void logChange(const JournalKey &key, LoggedPrice which, const PriceStamp &stamp, double newValue)
    {
        // The transaction on His opens before the history writer is made, so every entry is
        // written inside it.
        if (!m_history) {
            m_his.emplace(m_owner.m_databases.db(LogicalDb::His));
            m_history = std::make_unique<PriceHistoryWriter>(m_owner.m_databases.db(LogicalDb::His));
        }
        const HistoryEntry entry{stamp.when, QString(),      key.level, key.qty,
                                 key.ofQty,  stamp.oldValue, newValue,  priceChangeSource(which)};
        m_history->append(key.pluLinkId, which,
                          historyEntryLine(entry, m_owner.m_settings.QuantityPicture, m_owner.m_settings.AmountPicture,
                                           m_owner.m_locale));
    }

    // K, L, Q and O keep the same order here, in appendKeyValues and in keyCondition.
    static void appendKeyParameters(std::vector<BatchedRows::Parameter> &parameters)
    {
        parameters.push_back({QStringLiteral("K"), QStringLiteral("VarChar(56)")});
        parameters.push_back({QStringLiteral("L"), QStringLiteral("VarChar(20)")});
        parameters.push_back({QStringLiteral("Q"), QStringLiteral("Double Precision")});
        parameters.push_back({QStringLiteral("O"), QStringLiteral("Double Precision")});
    }

    static void appendKeyValues(QVariantList &values, const JournalKey &key)
    {
        values << key.pluLinkId << key.level << key.qty << key.ofQty;
    }

    static QString keyCondition()
    {
        return QStringLiteral(" Where M_PluLinkID = :K%1 And M_Level = :L%1 And M_Qty = :Q%1 And M_OfQty = :O%1")
            .arg(BatchedRows::RowTag);
    }

public:
    // The log's transaction on His, open when the undo changed a logged price.
    Transaction *logTransaction() { return m_his ? &*m_his : nullptr; }

private:
    // Declared first, so it outlives every other member, the history writer included.
    std::optional<Transaction> m_his;
    PriceRunUndo &m_owner;
    const UndoPlan &m_plan;
    JournalWriter &m_journal;
    QSqlDatabase m_app;
    QDateTime m_now;
    std::vector<PriceColumn> m_columns;
    std::vector<const PriceColumn *> m_updateColumns;
    std::vector<const PriceColumn *> m_insertColumns;
    std::optional<BatchedRows> m_updates;
    std::optional<BatchedRows> m_deletes;
    std::optional<BatchedRows> m_inserts;
    std::optional<BatchedRows> m_stamps;
    QSet<QString> m_stamped;
    std::unique_ptr<PriceHistoryWriter> m_history;
};

UndoResult PriceRunUndo::undo(const QString &runId)
{
    UndoResult result;
    RunSummary run;
    try {
        // This first read, without the lock, only finds which lock the run held.
        run = readJournal(journalFile(runId), false).summary;
    } catch (const JournalError &e) {
        m_port.message(MessageKind::Error, e.message());
        result.status = UndoStatus::Refused;
        return result;
    }
    // Another run or undo holding the same job lock makes this undo answer Busy instead of
    // waiting.
    JobLock lock(m_databases.config().programFolder, run.header.lock,
                 QStringLiteral(QT_TRANSLATE_NOOP("JobLock", "An undo of a price run")));
    try {
        lock.acquire();
    } catch (const JobAlreadyRunning &busy) {
        m_port.message(MessageKind::Error, QString::fromUtf8(busy.what()));
        result.status = UndoStatus::Busy;
        return result;
    }

    std::optional<Transaction> app;
    std::optional<JournalWriter> journal;
    std::optional<Writer> writer;
    try {
        // Settling under the lock can turn an open or complete journal into committed or
        // interrupted, so the run is read again.
        settlePriceRuns(m_databases, run.header.lock);
        run = readJournal(journalFile(runId), false).summary;
        if (run.outcome != RunOutcome::Committed) {
            m_port.message(MessageKind::Error, notCommittedText(run));
            result.status = UndoStatus::Refused;
            return result;
        }
        // Planning within the transaction that writes means the rows are written against the state
        // the plan read.
        app.emplace(m_databases.db(LogicalDb::App));
        result.plan = plan(runId);
        if (result.plan.changes() == 0) {
            m_port.message(
                MessageKind::Error,
                QCoreApplication::translate(
                    "PriceRuns", "Nothing to undo: each of the %1 rows of price run %2 has changed since the run.")
                    .arg(result.plan.leftAlone)
                    .arg(runId));
            result.status = UndoStatus::Refused;
            return result;
        }
        if (!m_port.confirm(QCoreApplication::translate(
                                "PriceRuns",
                                "Undo price run %1?\r\n%2 rows put back, %3 deleted, %4 inserted again; %5 left alone.")
                                .arg(runId)
                                .arg(result.plan.putBack)
                                .arg(result.plan.removed)
                                .arg(result.plan.reinserted)
                                .arg(result.plan.leftAlone))) {
            result.status = UndoStatus::Declined;
            return result;
        }
        // The undo's journal carries the lock of the run it undoes, so settling that lock also
        // covers an undo that is cut short.
        journal.emplace(journalFolder(m_databases.config().programFolder), journal_job::Undo, run.header.lock,
                        QJsonObject{{QStringLiteral("undoes"), runId}, {QStringLiteral("job"), run.header.job}});
        const ProgressStageScope stage(
            *m_progress,
            {.caption = QCoreApplication::translate("PriceRuns", "Undo Price Run"), .total = result.plan.changes()});
        writer.emplace(*this, result.plan, *journal);
        writer->run(*m_progress);
        journal->complete();
        // The log goes first, as with price presetting: no saved price
        // change without its entry.
        if (Transaction *log = writer->logTransaction())
            log->commit();
        app->commit();
    } catch (const std::exception &e) {
        result.error = QString::fromLocal8Bit(e.what());
        // A database error gives its own message instead of what().
        if (const auto *database = dynamic_cast<const DatabaseError *>(&e))
            result.error = database->message();
        Transaction *log = writer ? writer->logTransaction() : nullptr;
        // A His transaction still open is committed through commitAfterFailure, whose result
        // becomes the error text.
        if (log && log->active())
            result.error = commitAfterFailure([&] { log->commit(); }, result.error);
        m_port.message(MessageKind::Error,
                       result.error + QStringLiteral("\r\n") +
                           QCoreApplication::translate("PriceRuns", "The database will be roll back."));
        // The App transaction ends without a commit before the journal records the roll-back.
        app.reset();
        if (journal)
            journal->rolledBack(result.error);
        result.status = UndoStatus::RolledBack;
        return result;
    }
    // The result carries the id of the undo's own run, not of the run it undid.
    result.runId = journal->header().id;
    markCommitted(*journal, m_port);
    return result;
}

} // namespace brindler::pricing
