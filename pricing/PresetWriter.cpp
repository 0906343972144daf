/*
 * Builds and runs the EXECUTE BLOCK statements that write a presetting run. Each batch updates the
 * queued items' price rows by RDB$DB_KEY and stamps their Mas_Stock rows on App. With the log on,
 * a second block appends the batch's history lines to Mas_Stock_Log on His. add() queues items
 * until a batch is full, flush() writes the rows on the caller's thread and hands the batch's
 * entries to an ordered worker, and finish() writes the rest and waits for the worker. The binding
 * loops in writeRows and writeHistory must follow exactly the parameter order that rowBlockText
 * and historyBlockText declare.
 */
#include "PresetWriter.h"

#include "PricePresetTexts.h"
#include "PriceRowValues.h"

namespace brindler::pricing {

namespace {

// Null as an empty optional; dates and times are null when invalid.
QVariant nullable(const std::optional<double> &value)
{
    // An engaged optional binds its double and an empty one binds a null QVariant, so a missing
    // price reaches the column as null, not 0.
    return value ? QVariant(*value) : QVariant();
}

// A price row's columns in statement order: name, PSQL type.
struct Column {
    const char *name;
    const char *type;
};
// This order is the order of the unit branch of taskValues and of the V0_ to V5_ parameters of
// rowBlockText; changing one without the others shifts every bound value into the wrong column.
constexpr Column UnitColumns[] = {{"M_Price", "Double Precision"},    {"M_Profit", "Double Precision"},
                                  {"M_MarkUp", "Double Precision"},   {"M_MarkDown", "Double Precision"},
                                  {"M_DiscAmt", "Double Precision"},  {"M_DiscPerc", "Double Precision"}};
// Nine columns for an offer task, in the order the offer branch of taskValues returns its values.
constexpr Column OfferColumns[] = {{"M_DateActive", "VarChar(1)"},    {"M_DateFrom", "Date"},
                                   {"M_DateTo", "Date"},              {"M_TimeActive", "VarChar(1)"},
                                   {"M_TimeFrom", "Time"},            {"M_TimeTo", "Time"},
                                   {"M_DiscPerc", "Double Precision"}, {"M_DiscPrice", "Double Precision"},
                                   {"M_DiscAmt", "Double Precision"}};

// The four stamp column names of one price, and which price they belong to.
struct StampColumns {
    const char *user;
    const char *when;
    const char *old;
    const char *from;
    LoggedPrice which;
};
// Index 0 holds the unit price and index 1 the offer price, the indexes stampsOf picks by.
constexpr StampColumns Stamps[] = {
    {"M_User", "M_Update_Price", "M_Price_Old", "M_Price_From", LoggedPrice::Unit},
    {"M_User_DiscPrice", "M_Update_DiscPrice", "M_DiscPrice_Old", "M_DiscPrice_From", LoggedPrice::Offer}};

const StampColumns &stampsOf(PriceTask task)
{
    return Stamps[taskPrice(task) == LoggedPrice::Unit ? 0 : 1];
}

// The values of a row's task columns, in the order of the columns above.
QVariantList taskValues(bool unitTask, const PriceValues &row)
{
    // The count, six or nine, must equal the length of the column table the block was built from.
    // The offer flags, dates and times are passed as they are, and only the amounts go through
    // nullable.
    if (unitTask)
        return {nullable(row.price),    nullable(row.profit),  nullable(row.markUp),
                nullable(row.markDown), nullable(row.discAmt), nullable(row.discPerc)};
    // clang-format off
    return {row.dateActive,         row.dateFrom,            row.dateTo,
            row.timeActive,         row.timeFrom,            row.timeTo,
            nullable(row.discPerc), nullable(row.discPrice), nullable(row.discAmt)};
    // clang-format on
}

// historyBlockText builds one branch per memo column, and the W parameter picks the branch when
// the block runs.
QString memoColumn(LoggedPrice which)
{
    return which == LoggedPrice::Unit ? QStringLiteral("M_Price_Memo") : QStringLiteral("M_DiscPrice_Memo");
}

} // namespace

LoggedPrice taskPrice(PriceTask task)
{
    return isUnitPriceTask(task) ? LoggedPrice::Unit : LoggedPrice::Offer;
}

ColumnValues stampColumnValues(LoggedPrice which, const PriceStamp &stamp)
{
    const QStringList &columns = which == LoggedPrice::Unit ? UnitStampColumns : OfferStampColumns;
    // The user stamp is set to an empty string, the same '' that the row block writes into that
    // column, so the journal's values match what the database holds.
    return {{columns.at(0), QStringLiteral("")},
            {columns.at(1), stampText(stamp.when)},
            {columns.at(2), stamp.oldValue},
            {columns.at(3), priceChangeSource(which)}};
}

// A batch size below 1 is raised to 1, so add() writes once at least one item is queued. The
// history blocks and the worker exist only when `his` is given, and every later use checks m_his
// or m_historyWorker first.
PresetWriter::PresetWriter(TwoPhaseTransaction &app, TwoPhaseTransaction *his, PriceTask task,
                           const QString &itemFilter, int batchItems, std::function<QDateTime()> now)
    : m_his(his), m_task(task), m_itemFilter(itemFilter), m_batchItems(batchItems < 1 ? 1 : batchItems),
      m_now(std::move(now)), m_rowBlocks(app, 0, [this](int rows) { return rowBlockText(rows); })
{
    if (m_his) {
        // These lambdas capture this; the deleted copy operations keep them tied to this one
        // writer.
        m_historyBlocks.emplace(*m_his, 0, [this](int entries) { return historyBlockText(entries); });
        m_historyWorker.emplace([this](std::vector<HistoryEntry> &entries) { writeEntries(entries); });
    }
}

PresetWriter::~PresetWriter()
{
    // A walk that stopped elsewhere keeps the entries of the rows it saved,
    // as the run keeps every entry written before its error.
    if (m_historyWorker) {
        try {
            // An exception leaving a destructor would call std::terminate, so a worker error is
            // dropped here; finish() is where such errors reach the caller.
            m_historyWorker->drain();
        } catch (const std::exception &) {
        }
    }
}

void PresetWriter::add(PendingItem item)
{
    m_pending.push_back(std::move(item));
    // Example: with batchItems 500, the 500th add() writes items 1 to 500 and empties the queue.
    // Items must come in key order, because the Mas_Stock stamp covers the key range from the
    // first queued item to the last.
    if (int(m_pending.size()) >= m_batchItems)
        flush();
}

// Draining here waits for the last batches' entries, so a history error from them reaches the
// caller from finish().
void PresetWriter::finish()
{
    if (!m_pending.empty())
        flush();
    if (m_historyWorker)
        m_historyWorker->drain();
}

void PresetWriter::flush()
{
    // A failed EXECUTE BLOCK leaves nothing behind. When a batch's rows
    // fail, the entries of the batches before it are awaited and its items
    // written again one by one, entry before row, so that the failing item
    // raises the error after the entries of the items before it and its
    // own. When a batch's entries fail, the worker writes them again one by
    // one; the failing entry raises the error at the next hand or at
    // finish(), with the entries before it on His.
    try {
        // SelectionChanged derives from DatabaseError, so its handler must come first; otherwise a
        // changed selection would be retried item by item.
        writeRows(m_pending);
    } catch (const SelectionChanged &) {
        throw;
    } catch (const DatabaseError &) {
        if (m_historyWorker)
            m_historyWorker->drain(); // the entries of the batches before
        // Each item writes its entries before its row, so the first item whose row fails throws
        // with its own entries already on His and the later items unwritten.
        for (const PendingItem &item : m_pending)
            writeItem(item);
        m_pending.clear();
        // writeItem has already written these items' entries, so nothing is handed to the worker
        // on this path.
        return;
    }
    if (m_historyWorker)
        m_historyWorker->hand(historyOf(m_pending));
    m_pending.clear();
}

// Gives one entry per history line, keeping item order and each item's line order; an item without
// lines adds nothing.
std::vector<PresetWriter::HistoryEntry> PresetWriter::historyOf(std::span<const PendingItem> items)
{
    std::vector<HistoryEntry> entries;
    for (const PendingItem &item : items)
        for (const HistoryLine &line : item.history)
            entries.push_back({item.pluLinkId, line});
    return entries;
}

// Runs on the worker thread. If the batch's block fails, each entry is written alone, and the
// first one that fails again throws after the entries before it are on His.
void PresetWriter::writeEntries(const std::vector<HistoryEntry> &entries)
{
    try {
        writeHistory(entries);
    } catch (const DatabaseError &) {
        for (const HistoryEntry &entry : entries)
            writeHistory({entry});
    }
}

// Only items with a price row are bound, but the Mas_Stock stamp spans the keys of all the items.
// Each row binds its task values, then the flag, time and old value when the log is on, then the
// DB key; after all rows come NOW, FIRST_KEY and LAST_KEY.
void PresetWriter::writeRows(std::span<const PendingItem> items)
{
    std::vector<const PendingItem *> rows;
    for (const PendingItem &item : items)
        if (item.row)
            rows.push_back(&item);
    const bool unitTask = isUnitPriceTask(m_task);
    // The block for exactly this many rows; with zero rows it holds only the Mas_Stock update, and
    // Saved stays 0.
    NativeStatement &block = m_rowBlocks.forRows(int(rows.size()));
    int n = 0;
    for (const PendingItem *item : rows) {
        for (const QVariant &value : taskValues(unitTask, item->values))
            block.bind(n++, value);
        if (m_his) {
            const std::optional<PriceStamp> &stamp = item->stamp;
            // The block's IIf compares this flag with 1: at 1 the stamp columns take T and P, at 0
            // they keep their values.
            block.bind(n++, stamp ? 1.0 : 0.0);
            block.bind(n++, stamp ? QVariant(stamp->when) : QVariant());
            block.bind(n++, stamp ? QVariant(stamp->oldValue) : QVariant());
        }
        block.bindBytes(n++, item->row->dbKey);
    }
    block.bind(n++, QVariant(m_now()));
    // items is not empty here, because flush runs only with queued items and writeItem passes
    // exactly one.
    block.bind(n++, items.front().pluLinkId);
    block.bind(n++, items.back().pluLinkId);
    block.execute();
    // The block suspends once with Saved, the sum of Row_Count over the price-row updates; no
    // result row counts as 0. Example: 3 rows bound with one key matching no row gives Saved 2,
    // which raises SelectionChanged.
    const qint64 saved = block.next() ? block.integer(0) : 0;
    block.close();
    if (saved != qint64(rows.size()))
        throw SelectionChanged(texts::selectionChanged());
}

void PresetWriter::writeHistory(const std::vector<HistoryEntry> &entries)
{
    // An empty list sends nothing. H and C are bound once per block: H is the header that starts a
    // new history, and C is the separator for an existing one.
    if (entries.empty())
        return;
    NativeStatement &history = m_historyBlocks->forRows(int(entries.size()));
    int n = 0;
    history.bind(n++, historyHeader());
    history.bind(n++, QStringLiteral("\r\n"));
    for (const auto &[pluLinkId, line] : entries) {
        // W picks the branch: 0 writes M_Price_Memo and 1 writes M_DiscPrice_Memo.
        history.bind(n++, line.which == LoggedPrice::Unit ? 0.0 : 1.0);
        history.bind(n++, pluLinkId);
        history.bind(n++, line.line);
    }
    history.execute();
}

void PresetWriter::writeItem(const PendingItem &item)
{
    // A one-element span lets the batch paths write this item alone.
    const std::span<const PendingItem> one(&item, 1);
    if (m_his)
        writeHistory(historyOf(one));
    writeRows(one);
}

// Example: one unit row with the log on declares V0_0 to V5_0, S0, T0, P0 and D0, which is ten
// parameters per row, then NOW, FIRST_KEY and LAST_KEY; an offer row with the log on takes
// thirteen.
QString PresetWriter::rowBlockText(int rows) const
{
    const bool unitTask = isUnitPriceTask(m_task);
    const auto *columns = unitTask ? UnitColumns : OfferColumns;
    const int columnCount = unitTask ? int(std::size(UnitColumns)) : int(std::size(OfferColumns));
    QStringList parameters;
    QString body;
    for (int r = 0; r < rows; ++r) {
        const QString suffix = QString::number(r);
        QStringList sets;
        for (int c = 0; c < columnCount; ++c) {
            const QString parameter = QStringLiteral("V%1_").arg(c) + suffix;
            parameters << parameter + QLatin1Char(' ') + QLatin1String(columns[c].type) + QStringLiteral(" = ?");
            sets << QLatin1String(columns[c].name) + QStringLiteral(" = :") + parameter;
        }
        if (m_his) {
            // The stamp columns of the task's price, set when the row's
            // flag says that price changed, kept as they are otherwise.
            const StampColumns &stamp = stampsOf(m_task);
            // The flag test ":Sn = 1" is the condition of every IIf of row n.
            const QString flag = QStringLiteral(":S") + suffix + QStringLiteral(" = 1");
            parameters << QStringLiteral("S") + suffix + QStringLiteral(" SmallInt = ?")
                       << QStringLiteral("T") + suffix + QStringLiteral(" Timestamp = ?")
                       << QStringLiteral("P") + suffix + QStringLiteral(" Double Precision = ?");
            const auto iif = [&](const char *column, const QString &value) {
                return QLatin1String(column) + QStringLiteral(" = IIf(") + flag + QStringLiteral(", ") + value +
                       QStringLiteral(", ") + QLatin1String(column) + QLatin1Char(')');
            };
            // When the flag is 1, the user column becomes '' and the source column becomes the
            // text of priceChangeSource for the task's price; at 0 each column is set to itself.
            sets << iif(stamp.user, QStringLiteral("''")) << iif(stamp.when, QStringLiteral(":T") + suffix)
                 << iif(stamp.old, QStringLiteral(":P") + suffix) << iif(stamp.from, q(priceChangeSource(stamp.which)));
        }
        // Found by the RDB$DB_KEY the selection read in this transaction:
        // no look-up in the four-column primary key.
        parameters << QStringLiteral("D") + suffix + QStringLiteral(" Char(8) Character Set Octets = ?");
        // Each row's update adds its Row_Count to Saved, so Saved ends as the number of price rows
        // found.
        body += QStringLiteral("  Update Mas_Stock_Price Set ") + sets.join(QStringLiteral(", ")) +
                QStringLiteral("\r\n  Where RDB$DB_KEY = :D%1;\r\n  Saved = Saved + Row_Count;\r\n").arg(suffix);
    }
    // The batch's items, first to last key, are stamped as updated.
    parameters << QStringLiteral("NOW Timestamp = ?") << QStringLiteral("FIRST_KEY VarChar(80) = ?")
               << QStringLiteral("LAST_KEY VarChar(80) = ?");
    // The item filter is put in parentheses before the And, so its own Or terms cannot widen the
    // key range. Suspend returns Saved once, after every update.
    body += QStringLiteral("  Update Mas_Stock Set M_Update = :NOW Where M_PluLinkID >= :FIRST_KEY And M_PluLinkID <= "
                           ":LAST_KEY") +
            (m_itemFilter.isEmpty() ? QString() : QStringLiteral("\r\n  And (") + m_itemFilter + QLatin1Char(')')) +
            QStringLiteral(";\r\n  Suspend;\r\n");
    return executeBlockText(parameters, QStringLiteral("  Saved = 0;\r\n") + body, QStringLiteral("Saved Integer"));
}

QString PresetWriter::historyBlockText(int entries) const
{
    QStringList parameters{QStringLiteral("H VarChar(400) = ?"), QStringLiteral("C VarChar(2) = ?")};
    QString body;
    for (int e = 0; e < entries; ++e) {
        const QString s = QString::number(e);
        parameters << QStringLiteral("W%1 SmallInt = ?").arg(s) << QStringLiteral("K%1 VarChar(80) = ?").arg(s)
                   << QStringLiteral("E%1 VarChar(400) = ?").arg(s);
        QStringList branches;
        // Each branch sets ':H || :E' on a null memo, appends ':C || :E' to a non-null one, and
        // inserts the log row with ':H || :E' when the update finds none. This is the text
        // appendToHistory would build.
        for (LoggedPrice which : {LoggedPrice::Unit, LoggedPrice::Offer}) {
            const QString memo = memoColumn(which);
            branches << QStringLiteral("  Begin\r\n"
                                       "    Update Mas_Stock_Log Set %1 = IIf(%1 Is Null, :H || :E%2, %1 || :C || :E%2)\r\n"
                                       "    Where M_PluLinkID = :K%2;\r\n"
                                       "    If (Row_Count = 0) Then\r\n"
                                       "      Insert Into Mas_Stock_Log (M_PluLinkID, %1) Values (:K%2, :H || :E%2);\r\n"
                                       "  End\r\n")
                            .arg(memo, s);
        }
        body += QStringLiteral("  If (:W%1 = 0) Then\r\n").arg(s) + branches.at(0) + QStringLiteral("  Else\r\n") +
                branches.at(1);
    }
    return executeBlockText(parameters, body);
}

} // namespace brindler::pricing
