#pragma once
// Creating stock items from a customer's delimited text file (the "MERLE"
// layout, see ImportLine.h). Each line whose PLU code is new to Mas_Stock
// adds an item with the file's values and the Setup.ini defaults; a new
// category or department is added to its list once; the item can be linked
// to a supplier and given a zero unit price at a price level. Items already
// present are never changed, so running a file twice adds nothing twice.
//
// The rows of each line take effect as the run goes, with no transaction
// around the run: the inserts are committed every few hundred lines, each
// line's rows go in as a whole or not at all, and a line the database
// refuses (a key violation, a value too long for its column, a trigger's
// exception) ends the run there with the database client's message, nothing
// of that line kept and the lines before it kept. A check run reads the same
// file and tries every line with the same statements in a transaction it
// rolls back, so it tells line by line what an import would do (triggers and
// constraints included) and changes nothing.

#include "ImportLine.h"
#include "ItemDefaults.h"
#include "Progress.h"

#include <QString>
#include <functional>

namespace brindler {
class Databases;
class UserPort;
}

namespace brindler::import {

struct ImportRequest {
    QString customer;
    QString fileName;
    QString supplier;   // empty: no supplier links
    QString priceLevel; // empty: no price rows
    QString separator;  // as typed; trimmed before use
};

enum class ImportMode { Import, Check };

enum class LineOutcome {
    Created,          // a new item (with what else it adds)
    CodePresent,      // skipped: Mas_Stock has the code
    EmptyCode,        // skipped
    EmptyDescription, // skipped: no field 5, short lines included
    DuplicateInFile,  // skipped: an earlier line of the file created the code
    Refused,          // the database refuses (import) or would refuse (check)
};

struct LineReport {
    int line = 0; // from 1, as an editor counts
    QString code;
    LineOutcome outcome = LineOutcome::Created;
    // Created: the further rows ("new category C1, supplier link");
    // Refused: the reason or the client's message.
    QString detail;
};

// "line 3: created A1 (new category C1)", "line 4: skipped A1: code present".
QString describe(const LineReport &report);

enum class ImportStop {
    None,
    FileNotFound, // "File Not Found !" was shown; nothing read
    CustomerCode, // "Customer Code Empty !" was shown; nothing read
    LineRefused,  // the database refused a line; nothing of it stays, the lines before it do
    Busy,         // another process imports into this site; nothing read
};

struct ImportResult {
    ImportStop stop = ImportStop::None;
    int lines = 0;
    int created = 0; // items (check: items an import would create)
    int skipped = 0;
    int refused = 0; // check runs only: lines the database would refuse
    int categoriesAdded = 0;
    int departmentsAdded = 0;
    int supplierLinks = 0;
    int priceRows = 0;
    int failedLine = 0; // from 1; the line that ended an import
    QString error;      // the database client's message for that line

    bool failed() const { return stop != ImportStop::None; }
};

// The run's outcome in one line: "created 2 items (1 new categories, 2 new
// departments, 2 supplier links, 2 price rows); 3 of 5 lines skipped", a
// check's with "would create" and ", N would be refused".
QString resultLine(const ImportResult &result, ImportMode mode);

class StockImport {
public:
    StockImport(Databases &databases, UserPort &port, ItemDefaults defaults);

    // Where the run's progress shows (the port's, unless set): one stage of
    // the file's lines, a step as each line is looked at, with its PLU code.
    void setProgress(Progress &progress) { m_progress = &progress; }
    // Called with the outcome of each line.
    void setLineReported(std::function<void(const LineReport &)> callback) { m_lineReported = std::move(callback); }
    // Lines whose rows one commit carries (at least 1).
    void setChunkLines(int lines) { m_chunkLines = lines < 1 ? 1 : lines; }

    // Checks the file and the customer (showing their messages through the
    // UserPort), then imports or checks every line. A refused line is shown
    // as an error message naming the line. A file that cannot be read
    // throws ImportFileError; a table that cannot be read, DatabaseError.
    ImportResult run(const ImportRequest &request, ImportMode mode = ImportMode::Import);

private:
    Databases &m_databases;
    UserPort &m_port;
    ItemDefaults m_defaults;
    Progress *m_progress;
    std::function<void(const LineReport &)> m_lineReported;
    int m_chunkLines = 500;
};

} // namespace brindler::import
