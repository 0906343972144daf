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

#include <QSqlDatabase>
#include <QString>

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

// What a front end shows of the run: the phase texts and the progress of
// the balance updates.
class StockBalanceProgress {
public:
    virtual ~StockBalanceProgress() = default;
    virtual void phaseStarted(const QString &text) {}
    virtual void phaseEnded() {}
    // Before each balance update, n counting from 1; the label reads
    // updateProgressText(n, total).
    virtual void balanceStep(int n, int total) {}
    // After each item appended to the comparison rows, n counting from 1
    // (the number of items is not known until the last).
    virtual void masterRowAppended(int n) {}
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
QString balanceUpdateText(const QString &store, const QString &pluLinkId, double balance, double averageCost);

class StockBalanceLoad {
public:
    StockBalanceLoad(Databases &databases, UserPort &port);

    void setProgress(StockBalanceProgress *progress) { m_progress = progress; }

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
    StockBalanceProgress *m_progress = nullptr;
};

} // namespace brindler::handheld
