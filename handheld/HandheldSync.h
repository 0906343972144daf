#pragma once
// Running through handheld files record by record, in one of two modes:
//
// - Synchronise: each record's DESCRIP and COST are refreshed from the
//   stock item its CODE names, and PRICE from the item's single-unit price
//   row at the price level (kept when there is none);
// - Import: each record's QUANTITY is added to the handheld count
//   P_BALANCE of the store's comparison rows whose code matches.
//
// The work list is a list of files, each checked or not: only checked
// files are read, and each is unchecked once it is done, so a second run
// over the same list does nothing.
//
// Import adds a whole file in one transaction on Tmp: a file that fails
// half-way adds nothing and stays checked, so running again counts none of
// its records twice.

#include <QCoreApplication>
#include <QString>
#include <vector>

namespace brindler {
class Databases;
class UserPort;
}

namespace brindler::handheld {

// Which item codes a record's CODE is compared with (SOURCE_ITEMS_OUTPUT
// of PdaPalm.ini: "P", "B", "A", anything else all three).
enum class CodeMatch { PluCode, Barcode, Alu, AnyCode };
CodeMatch codeMatchFromSetting(const QString &setting);

enum class HandheldRunMode { Synchronise, Import };

struct HandheldRunEntry {
    QString path;
    bool checked = true;
};

// What a front end shows while the run goes on.
class HandheldRunObserver {
public:
    virtual ~HandheldRunObserver() = default;
    // `entry` indexes the work list; `records` is the file's record count.
    virtual void fileStarted(int entry, const QString &path, int records) {}
    // n counts from 1.
    virtual void recordStarted(int n, int total) {}
    // The entry has just been unchecked.
    virtual void fileFinished(int entry) {}
};

struct HandheldRunResult {
    int files = 0;       // files processed
    int records = 0;     // records read
    int matched = 0;     // synchronise: records refreshed; import: records that changed a row
    int rowsChanged = 0; // import: comparison rows increased (a shared barcode counts twice)
};

// The statements as text, values quoted (for messages and logs; the run
// binds the same values to prepared statements).
QString stockQueryText(CodeMatch match, const QString &code);
QString priceQueryText(const QString &priceLevel);
QString importStatementText(CodeMatch match, const QString &store, const QString &code, double quantity);
// A number in its shortest decimal form: 2, 1.5, -0.25.
QString shortestDecimal(double value);
// Unit cost as a currency value: rounded to four decimals.
double currencyValue(double value);

inline QString completedMessage()
{
    return QCoreApplication::translate("Handheld", "Processing Completed !\r\nAll records updated.");
}

class HandheldSync {
public:
    HandheldSync(Databases &databases, UserPort &port, HandheldRunMode mode, CodeMatch match, QString store,
                 QString priceLevel);

    void setObserver(HandheldRunObserver *observer) { m_observer = observer; }

    // Processes the checked entries in order and unchecks each when done,
    // then tells the user "Processing Completed !". Throws DatabaseError or
    // DbfError at the record where the run stopped: the entry in progress
    // stays checked and no completion message is shown.
    HandheldRunResult run(std::vector<HandheldRunEntry> &entries);

private:
    void synchroniseFile(int entry, const QString &path, HandheldRunResult &result);
    void importFile(int entry, const QString &path, HandheldRunResult &result);

    Databases &m_databases;
    UserPort &m_port;
    HandheldRunMode m_mode;
    CodeMatch m_match;
    QString m_store;
    QString m_priceLevel;
    HandheldRunObserver *m_observer = nullptr;
};

} // namespace brindler::handheld
