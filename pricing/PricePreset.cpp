/*
 * Applies one price task to the selected items of a level and commits it, or rolls it back, in one
 * run. run() checks the level, takes the site's job lock, calls settlePriceRuns, counts the items
 * and asks for confirmation, then opens a journal and transactions on App and, with the stock log
 * on, on His. The nested Walk reads the selection on its own connection while a PresetWriter sends
 * batches through those transactions, adding a stamp, history line and journal row where a price
 * changed. The journal is completed before His commits, and His commits before App. previewChanges
 * applies the same task without writing.
 */
#include "PricePreset.h"

#include "Databases.h"
#include "JobLock.h"
#include "BackgroundRead.h"
#include "PresetSelectionReader.h"
#include "PresetWriter.h"
#include "PricePresetTexts.h"
#include "PriceRowValues.h"
#include "PriceRunJournal.h"
#include "PriceRunUndo.h"
#include "FaultPoint.h"
#include "Settings.h"
#include "UserPort.h"

#include <exception>
#include <optional>

namespace brindler::pricing {

// One run's walk over the selection, inside the transactions of run().
class PricePreset::Walk {
public:
    // The writer gets both transactions, the run's item filter, the owner's batch size and a clock
    // that calls owner.now(), so a clock set with setClock also drives the writer's stamps. The
    // rounding is read from the settings once per run.
    Walk(PricePreset &owner, const PresetRequest &request, TwoPhaseTransaction &app, TwoPhaseTransaction *his,
         JournalWriter *journal)
        : m_owner(owner), m_request(request), m_journal(journal), m_rounding(PriceRounding::from(owner.m_settings)),
          m_writer(app, his, request.task, itemFilterText(request.task, request.selection), owner.m_batchItems,
                   [&owner] { return owner.now(); })
    {
    }

    // Every selected item is handed to the writer, one at a time in the reader's order; n counts
    // them for the progress step shown against the confirmed count in result.selected.
    void run(PresetRunResult &result)
    {
        // The reader is told which columns to read exactly: times whenever a journal is kept, and
        // stamps only when the stock log will also write them.
        const JournalColumns exact{.times = m_journal != nullptr, .stamps = m_journal != nullptr && m_owner.m_stockLog};
        // The selection is read ahead, on a connection of its own, while the
        // batches are written. Its snapshot begins after the run's
        // transaction: a row the two see differently, changed or added in
        // between, is never saved unnoticed. The run's update of a row
        // changed since its transaction began fails with an update
        // conflict, and a row added since is not found by it, which the
        // writer counts (SelectionChanged).
        BackgroundRead<SelectedItem> reader(
            m_owner.appConnection().db,
            [this, exact](TwoPhaseTransaction &snapshot, const BackgroundRead<SelectedItem>::Take &take) {
                // This runs against the snapshot transaction that BackgroundRead supplies, not
                // against the run's App transaction.
                PresetSelectionReader selection(snapshot, m_request.task, m_request.level, m_request.selection, exact);
                SelectedItem item;
                // The loop ends when the selection is exhausted or when take returns false, so the
                // background read can stop early.
                while (selection.next(item) && take(std::move(item))) {
                }
            });
        SelectedItem item;
        qint64 n = 0;
        // next returns false once the background read has delivered its last item.
        while (reader.next(item)) {
            ++n;
            m_owner.m_progress->stepped(n, result.selected,
                                        texts::updatingItem(item.pluCode, item.desc, item.color, item.size));
            // An item without a price row still reaches the writer, carrying only its link id.
            PendingItem pending;
            pending.pluLinkId = item.pluLinkId;
            if (item.priceRow) {
                prepareRow(item, pending, result);
                ++result.priceRows;
            }
            m_writer.add(std::move(pending));
        }
        // Called once, after the last item; run() completes the journal and commits only after
        // this returns.
        m_writer.finish();
    }

private:
    // before keeps the row's values as read, because applyPriceTask changes item.prices in place
    // and both the log and the journal need the old values.
    void prepareRow(SelectedItem &item, PendingItem &pending, PresetRunResult &result)
    {
        const PriceValues before = item.prices;
        applyPriceTask(m_request.task, m_request.value, item.unitCost, m_request.window, m_rounding, item.prices);
        pending.row = item.priceRow;
        pending.values = item.prices;
        if (m_owner.m_stockLog) {
            // The old price is the one the row had as it entered edit mode.
            const LoggedPrice which = taskPrice(m_request.task);
            // A missing price counts as 0, so a null price that the task sets to 0 compares equal
            // and gets no stamp or log line.
            const auto priceOf = [which](const PriceValues &values) {
                return (which == LoggedPrice::Unit ? values.price : values.discPrice).value_or(0);
            };
            // The comparison is made in ten-thousandths, so two prices that map to the same count
            // are treated as unchanged.
            const qint64 oldPrice = tenThousandths(priceOf(before));
            const double newPrice = priceOf(item.prices);
            if (tenThousandths(newPrice) != oldPrice) {
                // The stamp's old value is rebuilt from the ten-thousandths count, so the logged
                // old price is the value that was compared.
                pending.stamp = PriceStamp{m_owner.now(), fromTenThousandths(oldPrice)};
                pending.history.push_back({which, entryLine(item, *pending.stamp, newPrice, which)});
                ++result.logEntries;
            }
        }
        // Without a journal the row is only stamped and logged.
        if (m_journal)
            journalChange(item, before, pending);
    }

    // The row's changed columns, before and after, as the writer saves them.
    void journalChange(const SelectedItem &item, const PriceValues &before, const PendingItem &pending)
    {
        // The key names the single price row by link id, level, quantity and of-quantity.
        JournalRow change{
            .key = {item.priceRow->pluLinkId, item.priceRow->level, item.priceRow->qty, item.priceRow->ofQty},
            .before = taskColumnValues(m_request.task, before),
            .after = taskColumnValues(m_request.task, pending.values)};
        // Each column read exactly replaces the task's before value for that column: it is erased
        // first and then added again, so every column appears once in before.
        for (const auto &[column, value] : item.exactBefore) {
            std::erase_if(change.before, [&](const auto &entry) { return entry.first == column; });
            change.before.emplace_back(column, value);
        }
        // Stamp columns appear only in after. Their before values come from exactBefore when
        // stamps were read, and otherwise count as null in keepChangedColumns.
        if (pending.stamp) {
            const ColumnValues values = stampColumnValues(taskPrice(m_request.task), *pending.stamp);
            change.after.insert(change.after.end(), values.begin(), values.end());
        }
        // Unchanged columns are dropped. A row left with no changed column, for example a task
        // that leaves every value as it was, writes no journal row.
        keepChangedColumns(change.before, change.after);
        if (!change.after.empty())
            m_journal->add(std::move(change));
    }

    // The entry carries the stamp's time and old value, the row's level and quantities and the new
    // value, with an empty second field. It is formatted with the settings' quantity and amount
    // pictures in the owner's locale.
    QString entryLine(const SelectedItem &item, const PriceStamp &stamp, double newValue, LoggedPrice which) const
    {
        const HistoryEntry entry{stamp.when,          QString(),      item.priceRow->level, item.priceRow->qty,
                                 item.priceRow->ofQty, stamp.oldValue, newValue,            priceChangeSource(which)};
        return historyEntryLine(entry, m_owner.m_settings.QuantityPicture, m_owner.m_settings.AmountPicture,
                                m_owner.m_locale);
    }

    PricePreset &m_owner;
    // A reference, so a Walk lives only as long as the request it was built from; run() uses it as
    // a temporary.
    const PresetRequest &m_request;
    JournalWriter *m_journal; // none when the run keeps no journal
    PriceRounding m_rounding;
    PresetWriter m_writer;
};

namespace
{

// The two ends of a code range, kept as the dialog's texts.
QJsonObject rangeObject(const CodeRange &range)
{
    return {{QStringLiteral("from"), range.from}, {QStringLiteral("to"), range.to}};
}

// What a run was asked to do, for its journal.
QJsonObject runParameters(const PresetRequest &request)
{
    const PresetSelection &selection = request.selection;
    const OfferWindow &window = request.window;
    // The task's caption is looked up by the enum's integer value with at(), so the caption list
    // must follow the enum's order; at() throws when the index is past the end.
    return {{QStringLiteral("level"), request.level},
            {QStringLiteral("task"), priceTaskCaptions().at(int(request.task))},
            {QStringLiteral("value"), request.value},
            {QStringLiteral("window"), QJsonObject{{QStringLiteral("dateActive"), window.dateActive},
                                                   {QStringLiteral("dateFrom"), dateText(window.dateFrom)},
                                                   {QStringLiteral("dateTo"), dateText(window.dateTo)},
                                                   {QStringLiteral("timeActive"), window.timeActive},
                                                   {QStringLiteral("timeFrom"), timeText(window.timeFrom)},
                                                   {QStringLiteral("timeTo"), timeText(window.timeTo)}}},
            {QStringLiteral("filter"), selection.filter},
            {QStringLiteral("pluCode"), selection.pluCode},
            {QStringLiteral("plu"), rangeObject(selection.plu)},
            {QStringLiteral("brand"), rangeObject(selection.brand)},
            {QStringLiteral("category"), rangeObject(selection.category)},
            {QStringLiteral("group"), rangeObject(selection.group)},
            {QStringLiteral("department"), rangeObject(selection.department)}};
}

} // namespace

// Used before any transaction exists, when settlePriceRuns fails or a journal cannot be created.
// It shows the error, marks the run RolledBack and returns a copy of result.
PresetRunResult PricePreset::journalFailed(PresetRunResult &result, const std::exception &error)
{
    result.error = QString::fromLocal8Bit(error.what());
    m_port.message(MessageKind::Error, result.error);
    result.status = PresetRunStatus::RolledBack;
    return result;
}

// Progress goes to the port until setProgress replaces it. The stock log is on only for exactly
// "T": "t" or "T " leave it off.
PricePreset::PricePreset(Databases &databases, const Settings &settings, UserPort &port, const QString &stockLog)
    : m_databases(databases),
      m_settings(settings),
      m_port(port),
      m_progress(&port),
      m_stockLog(stockLog == QLatin1String("T"))
{
}

NamedConnection PricePreset::appConnection() const
{
    return {QStringLiteral("App"), m_databases.db(LogicalDb::App)};
}

// A clock set with setClock wins; otherwise the local current time is used.
QDateTime PricePreset::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

// Counts with the same item filter the walk reads with, so the confirmation shows the number of
// items the walk is expected to visit.
qint64 PricePreset::countSelected(const PresetRequest &request) const
{
    return SqlQuery::scalar(m_databases.db(LogicalDb::App), selectedCountSql(request.task, request.selection))
        .toLongLong();
}

// before and after both start as the item's values, and only after gets the task, so an item
// without a price row shows them equal. The reader is built without exact columns, since nothing
// is journalled.
std::vector<PresetPreviewItem> PricePreset::previewChanges(const PresetRequest &request) const
{
    const PriceRounding rounding = PriceRounding::from(m_settings);
    TwoPhaseTransaction app(appConnection()); // only read in, and rolled back
    PresetSelectionReader reader(app, request.task, request.level, request.selection);
    std::vector<PresetPreviewItem> items;
    SelectedItem item;
    while (reader.next(item)) {
        PresetPreviewItem preview{item.pluLinkId, item.pluCode, item.desc, item.color, item.size,
                                  item.priceRow.has_value(), item.prices, item.prices};
        if (preview.hasPriceRow)
            applyPriceTask(request.task, request.value, item.unitCost, request.window, rounding, preview.after);
        items.push_back(std::move(preview));
    }
    return items;
}

bool PricePreset::checkLevel(const PresetRequest &request)
{
    if (!request.level.isEmpty())
        return true;
    m_port.message(MessageKind::Error, texts::presetNoPriceLevel());
    return false;
}

// The order matters: level check, lock, settlePriceRuns, count, confirmation, journal,
// transactions, walk, then commits. Every early return before the transactions writes nothing.
PresetRunResult PricePreset::run(const PresetRequest &request)
{
    PresetRunResult result;
    // An empty level stops the run before the lock is taken.
    if (!checkLevel(request)) {
        result.status = PresetRunStatus::NoLevel;
        return result;
    }
    // One price presetting per site at a time.
    JobLock lock(m_databases.config().programFolder, PresetJobLock,
                 QStringLiteral(QT_TRANSLATE_NOOP("JobLock", "A price presetting")));
    try {
        // acquire throws JobAlreadyRunning while another process holds the presetting lock of this
        // site; its text is shown and the run ends as Busy.
        lock.acquire();
    } catch (const JobAlreadyRunning &busy) {
        m_port.message(MessageKind::Error, QString::fromUtf8(busy.what()));
        result.status = PresetRunStatus::Busy;
        return result;
    }
    try {
        settlePriceRuns(m_databases, PresetJobLock);
    } catch (const std::exception &e) {
        return journalFailed(result, e);
    }
    // Errors of this count are not caught here; they leave run() as DatabaseError.
    result.selected = countSelected(request);
    if (!m_port.confirm(texts::recordsAffected(result.selected))) {
        result.status = PresetRunStatus::Declined;
        return result;
    }
    std::optional<JournalWriter> journal;
    try {
        // A JournalError here ends the run before any transaction is opened.
        if (m_journalled)
            journal.emplace(journalFolder(m_databases.config().programFolder), journal_job::PricePreset, PresetJobLock,
                            runParameters(request));
    } catch (const JournalError &e) {
        return journalFailed(result, e);
    }
    // Shown until the run's outcome has been told.
    const ProgressStageScope stage(*m_progress, {.caption = priceTaskCaption(request.task),
                                                 .store = request.level,
                                                 .total = result.selected});

    // The log has a transaction of its own on His: it is committed whatever
    // becomes of the one on App, and first, so that no saved price change
    // goes without its entry. The journal is on disk before either commit.
    // Both are the client library's, each on one database.
    std::optional<TwoPhaseTransaction> app;
    // His is opened only with the stock log on; otherwise the writer gets a null His transaction.
    std::optional<TwoPhaseTransaction> his;
    bool failed = false;
    try {
        app.emplace(appConnection());
        if (m_stockLog)
            his.emplace(NamedConnection{QStringLiteral("His"), m_databases.db(LogicalDb::His)});
        // A unit-price-by-percent task with 0 skips the walk and shows its message, but the
        // journal is still completed and both transactions are committed with nothing written.
        if (request.task == PriceTask::UnitPriceByPercent && request.value == 0) {
            m_port.message(MessageKind::Error, texts::noUnitPricePercent());
            result.status = PresetRunStatus::ZeroPercentage;
        } else {
            Walk(*this, request, *app, his ? &*his : nullptr, journal ? &*journal : nullptr).run(result);
        }
        if (journal)
            journal->complete();
        if (his)
            his->commitPart(0);
        app->commitPart(0);
    } catch (const DatabaseError &e) {
        failed = true;
        result.error = e.message();
    } catch (const std::exception &e) {
        failed = true;
        result.error = QString::fromLocal8Bit(e.what());
    }
    // On failure, His is committed when its transaction is still active, so log rows written
    // before the error are kept. commitAfterFailure's result replaces the error text that is
    // shown.
    if (failed) {
        // Log rows written before the error stay.
        if (his && his->active())
            result.error = commitAfterFailure([&] { his->commitPart(0); }, result.error);
        m_port.message(MessageKind::Error, texts::presetRolledBack(result.error));
        app.reset(); // rolls back
        if (journal)
            journal->rolledBack(result.error);
        result.status = PresetRunStatus::RolledBack;
        // priceRows is zeroed because App's writes are rolled back.
        result.priceRows = 0;
        return result;
    }
    // The journal's id is reported, and markCommitted runs, only after App has committed.
    if (journal) {
        result.runId = journal->header().id;
        markCommitted(*journal, m_port);
    }
    return result;
}

} // namespace brindler::pricing
