#pragma once
// Reads the selection of a price presetting run once, forward-only: every
// selected item in primary order with its price row of the level, when it
// has one that passes the price-row filter.

#include "PricePresetFilter.h"
#include "PriceRunJournal.h"
#include "PriceTask.h"
#include "Sql.h"
#include "TwoPhaseTransaction.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace brindler::pricing {

// The key of a price row, as stored.
struct PriceRowKey {
    QString pluLinkId;
    QString level;
    double qty = 0;
    double ofQty = 0;
    QByteArray dbKey; // RDB$DB_KEY, in the transaction that read it
};

struct SelectedItem {
    QString pluLinkId;
    QString pluCode;
    QString desc;
    QString color;
    QString size;
    double unitCost = 0; // 0 when null
    std::optional<PriceRowKey> priceRow;
    PriceValues prices; // the price row's values; empty without a row
    // For the journal, as stored: the row's stamp columns (PriceLog.h) and
    // its times with their ten-thousandths, which QTime does not keep.
    ColumnValues exactBefore;
};

// The exact values a run's journal takes from the selection: the times of
// an offer task, the stamp columns of the task's price when the stock log
// is on (only then does a run change them).
struct JournalColumns {
    bool times = false;
    bool stamps = false;
};

class PresetSelectionReader {
public:
    // Runs the select in `app`, the run's transaction on App. The
    // offer window is read for the offer tasks only, the unit tasks leave
    // it alone; exactBefore holds what `journal` asks for.
    PresetSelectionReader(TwoPhaseTransaction &app, PriceTask task, const QString &level,
                          const PresetSelection &selection, JournalColumns journal = {});
    // The next item, or false after the last one.
    bool next(SelectedItem &item);

    static QString selectSql(PriceTask task, const QString &level, const PresetSelection &selection,
                             JournalColumns journal = {});

private:
    bool m_offerWindow = false;
    JournalColumns m_journal;
    NativeStatement m_query;
    bool m_pending = false; // m_query stands on a row not yet handed out
};

} // namespace brindler::pricing
