#pragma once
// Step A of the stock balance comparison: a store's rows of TMP_STOCK_PDA
// are cleared and loaded anew from the stock items within the brand,
// category, group and department ranges, each with the handheld count 0;
// then each item's PC balance and average cost are filled in from the
// store's non-zero Stk_Movement rows.
//
// Items whose classification code is null are never loaded (BETWEEN is not
// true for null); reversed ranges load nothing and the step still ends as
// completed. Other stores' rows are not touched.
//
// The append and the balance updates each run in one transaction on Tmp,
// committed at the end of the phase; when a statement fails, what the phase
// did before it is committed all the same (as each statement would have
// taken effect at once) and the user is told "Import Error !".

#include "Progress.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace brindler {
class Databases;
class UserPort;
}

namespace brindler::handheld {

struct CodeRange {
    QString from;
    QString to;
};

struct StockBalanceRanges {
    CodeRange brand;
    CodeRange category;
    CodeRange group;
    CodeRange department;
};

enum class LoadOutcome { Declined, Completed, Failed };

struct LoadResult {
    LoadOutcome outcome = LoadOutcome::Declined;
    int loaded = 0;    // rows appended
    int balances = 0;  // balance rows read and applied
    QString error;     // the client's message when Failed
};

// The first and last codes of a code list (Mas_Brand, Mas_Category, ...),
// where a range starts that covers the whole list. Throws DatabaseError.
CodeRange wholeCodeList(const QSqlDatabase &app, const QString &table);

// The statements as text, every value quoted.
QString deleteStoreRowsText(const QString &store);
QString masterQueryText(const QString &store, const StockBalanceRanges &ranges);
QString balanceQueryText(const QString &store);

class StockBalanceLoad {
public:
    StockBalanceLoad(Databases &databases, UserPort &port);

    // Where the run's progress shows (the port's, unless set): a stage per
    // phase, captioned with the phase text. The append steps once per item
    // with no total (it is not known until the last); the balance updates
    // step with their total and updateProgressText(n, total).
    void setProgress(Progress &progress) { m_progress = &progress; }

    // Asks "Are You Sure To Process ?" first; any answer but Yes changes
    // nothing. Errors are told to the user and returned, not thrown.
    LoadResult run(const QString &store, const StockBalanceRanges &ranges);

private:
    void phase(const QString &text);
    void endPhase();
    int appendMaster(const QString &store, const StockBalanceRanges &ranges);
    int applyBalances(const QString &store);

    Databases &m_databases;
    UserPort &m_port;
    Progress *m_progress;
    QString m_store;                           // of the run
    std::optional<ProgressStageScope> m_phase; // the phase shown
};

} // namespace brindler::handheld
