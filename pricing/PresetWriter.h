#pragma once
// Writes what a price presetting walk worked out, a batch of items at a
// time: the items' price rows and their M_Update stamps on App in one
// EXECUTE BLOCK, then their history entries on His in another, on a thread
// of their own while the next batches go to App. When a batch fails it is
// written again item by item, entry before price row, so that the first
// failing statement raises its error with exactly the entries of the items
// before it (and its own) on His. Rows are found by
// the RDB$DB_KEY the selection read, and every batch counts the rows it
// found (SelectionChanged). Both go through the
// client library (NativeStatement): a big shop's run sends a hundred
// thousand rows, and the Qt driver's cost per statement and value would
// weigh as much as the database's work.

#include "OrderedWorker.h"
#include "PresetSelectionReader.h"
#include "PriceLog.h"
#include "PriceRunJournal.h"
#include "PriceTask.h"
#include "SizedBlocks.h"
#include "Sql.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace brindler::pricing {

// The stamp columns of one changed price.
struct PriceStamp {
    QDateTime when;
    double oldValue = 0;
};

// The stamp columns as the writer sets them for a changed price, in the
// journal's form.
ColumnValues stampColumnValues(LoggedPrice which, const PriceStamp &stamp);

struct HistoryLine {
    LoggedPrice which;
    QString line;
};

// One walked item: its price row (when it has one) as the task left it.
struct PendingItem {
    QString pluLinkId;
    std::optional<PriceRowKey> row;
    PriceValues values;
    // With the log on, when the task's price (taskPrice()) changed: its
    // stamp columns and its history line.
    std::optional<PriceStamp> stamp;
    std::vector<HistoryLine> history;
};

// The one price a task changes, logs and stamps: a unit task never changes
// the offer price, nor an offer task the unit price.
LoggedPrice taskPrice(PriceTask task);

// A batch found fewer price rows than it was given: the run's read saw a
// row that its transaction does not, one added after the run began.
class SelectionChanged : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

class PresetWriter {
public:
    // `app` and `his` are the run's transactions on App and His (`his`
    // null when the log is off). Statements are prepared on first use.
    // `itemFilter` is the walk's item filter (empty: none); `now` stamps
    // M_Update.
    PresetWriter(TwoPhaseTransaction &app, TwoPhaseTransaction *his, PriceTask task, const QString &itemFilter,
                 int batchItems, std::function<QDateTime()> now);
    ~PresetWriter();
    PresetWriter(const PresetWriter &) = delete;
    PresetWriter &operator=(const PresetWriter &) = delete;

    // Queues an item (items come in key order); writes a full batch.
    void add(PendingItem item);
    // Writes what is queued. Throws DatabaseError.
    void finish();

private:
    void flush();
    void writeItem(const PendingItem &item);
    void writeRows(std::span<const PendingItem> items);
    QString rowBlockText(int rows) const;
    QString historyBlockText(int entries) const;
    struct HistoryEntry {
        QString pluLinkId;
        HistoryLine line;
    };
    static std::vector<HistoryEntry> historyOf(std::span<const PendingItem> items);
    void writeHistory(const std::vector<HistoryEntry> &entries);
    void writeEntries(const std::vector<HistoryEntry> &entries);

    TwoPhaseTransaction *m_his; // the run's transaction on His, when the log is on
    PriceTask m_task;
    QString m_itemFilter;
    int m_batchItems;
    std::function<QDateTime()> m_now;
    std::vector<PendingItem> m_pending;
    NativeBlocks m_rowBlocks;
    std::optional<NativeBlocks> m_historyBlocks; // when the log is on
    // Writes the entries of a batch whose rows are saved, while the next
    // batches go to App.
    std::optional<OrderedWorker<std::vector<HistoryEntry>>> m_historyWorker;
};

} // namespace brindler::pricing
