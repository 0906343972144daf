#pragma once
// Price presetting: one task of PriceTask.h applied to the single-unit
// price row of the chosen level of every selected item. The run walks the
// selected items once, in their primary order (M_PluLinkID), inside one
// transaction on App: each item's price row, when it has one that passes
// the price-row filter, gets the task and is saved, and every selected
// item gets a new M_Update, also without such a row. The writes go out a
// batch of items at a time (PresetWriter.h). Any database error
// rolls the whole run back. With the stock log on, each changed price is
// stamped and logged (PriceLog.h); the log rows live on His in a
// transaction of their own, committed also when App is rolled back, so
// log entries written before an error stay.

#include "PriceLog.h"
#include "PricePresetFilter.h"
#include "PriceTask.h"
#include "TwoPhaseTransaction.h"
#include "Progress.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <functional>
#include <vector>

namespace brindler {
class Databases;
class UserPort;
struct Settings;
}

namespace brindler::pricing {

// The job lock of price presetting and of undoing its runs.
inline const QString PresetJobLock = QStringLiteral("PricePreset");

struct PresetRequest {
    QString level;
    PriceTask task = PriceTask::OfferPriceByPercent;
    double value = 0; // the task's value input
    OfferWindow window;
    PresetSelection selection;
};

enum class PresetRunStatus {
    Done,           // committed
    NoLevel,        // no price level: its message shown, nothing selected
    Declined,       // the confirmation was answered No
    ZeroPercentage, // "Set Unit Price By %" with 0: its message shown, empty commit
    RolledBack,     // a database error, shown with the roll-back note
    Busy,           // another process presets prices of this site: its holder shown
};

struct PresetRunResult {
    PresetRunStatus status = PresetRunStatus::Done;
    qint64 selected = 0;     // items counted for the confirmation
    qint64 priceRows = 0;    // price rows saved
    qint64 logEntries = 0;   // history lines written on His
    QString error;           // the database's text when rolled back
    QString runId;           // the run's journal, when committed

    bool done() const { return status == PresetRunStatus::Done; }
};

// One selected item of a dry run, with its price row before and after.
struct PresetPreviewItem {
    QString pluLinkId;
    QString pluCode;
    QString desc;
    QString color;
    QString size;
    bool hasPriceRow = false;
    PriceValues before;
    PriceValues after;
};

class PricePreset {
public:
    // `stockLog` is the STOCK_LOG value of Setup.ini (PresetIniValues); the
    // log is on only for "T".
    PricePreset(Databases &databases, const Settings &settings, UserPort &port, const QString &stockLog);

    // Where the run's progress shows (the port's, unless set): after Yes,
    // one stage captioned with the task, of the level, over the selected
    // items; a step per item with its status line ("Updating ...").
    void setProgress(Progress &progress) { m_progress = &progress; }
    // The clock of the stamps (M_Update, M_Update_Price, M_Update_DiscPrice).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // Items written per batch (at least 1).
    void setBatchItems(int items) { m_batchItems = items < 1 ? 1 : items; }
    // Every run keeps a journal that undo reads (PriceRunJournal.h). Off
    // only where a run need never be undone: the benchmark that weighs the
    // journal's cost.
    void setJournalled(bool on) { m_journalled = on; }
    // The locale of the history's dates and numbers.
    void setLocale(const QLocale &locale) { m_locale = locale; }
    bool stockLogOn() const { return m_stockLog; }

    // The number of selected items. Throws DatabaseError.
    qint64 countSelected(const PresetRequest &request) const;
    // The selected items with what the task would make of their price
    // rows; nothing is written. Throws DatabaseError.
    std::vector<PresetPreviewItem> previewChanges(const PresetRequest &request) const;

    // Preview's and OK's check of the level: shows the message and returns
    // false when the level is empty.
    bool checkLevel(const PresetRequest &request);
    // The run of OK: check, count, confirmation, walk, commit or roll back.
    // Errors of the count before the question are thrown as DatabaseError.
    PresetRunResult run(const PresetRequest &request);

private:
    class Walk;
    PresetRunResult journalFailed(PresetRunResult &result, const std::exception &error);
    QDateTime now() const;
    // The connection of a run's transaction, which reads and writes App
    // through the client library.
    NamedConnection appConnection() const;

    Databases &m_databases;
    const Settings &m_settings;
    UserPort &m_port;
    Progress *m_progress;
    bool m_stockLog;
    std::function<QDateTime()> m_clock;
    QLocale m_locale;
    // Items per EXECUTE BLOCK. A batch's log entries (one VarChar(400) each)
    // fill most of the engine's 64 KB input message at 40: a larger batch
    // would be refused and written again item by item.
    int m_batchItems = 40;
    bool m_journalled = true;
};

} // namespace brindler::pricing
