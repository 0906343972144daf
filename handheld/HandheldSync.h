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

#include "Progress.h"

#include <QCoreApplication>
#include <QString>
#include <optional>
#include <vector>

namespace brindler {
class Databases;
class UserPort;
class NativeBlocks;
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

struct HandheldRunResult {
    int files = 0;       // files processed
    int records = 0;     // records read
    int matched = 0;     // synchronise: records refreshed; import: records that changed a row
    int rowsChanged = 0; // import: comparison rows increased (a shared barcode counts twice)
};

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

    // Where the run's progress shows (the port's, unless set): a stage per
    // file with its store, path and record count, a step per record. The
    // file's entry is unchecked before its stage ends; an entry whose
    // stage ends with the entry still checked is the one the run stopped at.
    void setProgress(Progress &progress) { m_progress = &progress; }

    // Processes the checked entries in order and unchecks each when done,
    // then tells the user "Processing Completed !". Throws DatabaseError or
    // DbfError at the record where the run stopped: the entry in progress
    // stays checked and no completion message is shown. An import commits
    // its files together at the end (the files before the one that stopped
    // it included); should that commit fail, their entries are checked again.
    HandheldRunResult run(std::vector<HandheldRunEntry> &entries);

private:
    void synchroniseFile(const QString &path, HandheldRunResult &result);
    void importFile(const QString &path, NativeBlocks &countBlocks, HandheldRunResult &result);
    void fileStarted(const QString &path, int records);

    Databases &m_databases;
    UserPort &m_port;
    HandheldRunMode m_mode;
    CodeMatch m_match;
    QString m_store;
    QString m_priceLevel;
    Progress *m_progress;
    std::optional<ProgressStageScope> m_fileStage;
};

} // namespace brindler::handheld
