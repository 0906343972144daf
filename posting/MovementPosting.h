#pragma once
// The receive phase of the normal PLU sales update for one store: the
// store's sales text file read back and every line added to Stk_Movement
// (the row of the store and link id updated, or created when there is
// none), with one log row on His.
//
// Lines go to the database in batches, one EXECUTE BLOCK each. Stores are
// posted in groups: one transaction over Stk and His (two-phase commit)
// for as many stores as fit in a couple of seconds, each store behind a
// savepoint of its own with its completion row on His. A store's file is
// so posted whole together with its code-0 row, or not at all, and a
// commit writes the pages that the stores share once for the group. A
// failing statement leaves no trace, so a batch that fails is posted again
// line by line (look-up, then insert or update) up to the line that fails,
// whose statement the code-9 row names; then the store's part is rolled
// back to its savepoint, and the next run posts it again.

#include "MovementStatements.h"
#include "RunPause.h"
#include "SalesUpdateLog.h"
#include "StoreGroup.h"
#include "StoreList.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

namespace brindler {
class Databases;
class UserPort;
}

namespace brindler::posting {

class MovementPosting {
public:
    MovementPosting(Databases &databases, UserPort &port, SalesUpdateLog &log, RunPause pause);
    ~MovementPosting();

    // Posts one store's file in the open group (opening one): code 0 when
    // posted whole, which holds once commitGroup() has committed; code 4
    // when there is no file; code 9, with nothing of the store kept, when a
    // line fails (in the database, or because its numbers are not numbers)
    // or the month folder or the file cannot be used. Throws when not even
    // a log row can be written, and GroupLost when the group's transaction
    // is lost with its connection (none of the group's stores is posted).
    UpdateStatus receive(const StoreRow &store, const QDate &closingDate, const QString &salesFolder);

    // The open group has run long enough to be committed now.
    bool groupDue() const;
    // Commits the open group; returns the lines it posted. Throws when the
    // commit fails (cut short, its outcome is settled by the next run).
    int commitGroup();
    // Rolls the open group back.
    void abandonGroup();
    // How long a group may hold its rows before it is committed (benchmarks).
    void setGroupMilliseconds(int milliseconds) { m_group.setMilliseconds(milliseconds); }


    // Lines posted by the last receive().
    int linesPosted() const { return m_linesPosted; }
    // The memo of the code-9 row of the last receive(), empty after any other.
    const QString &errorMemo() const { return m_errorMemo; }

    // Lines per EXECUTE BLOCK at most (the parameters of a batch must also
    // fit the server's message size). For benchmarks; the default suits.
    void setBatchLimit(int lines) { m_batchLimit = lines; }

private:
    struct Failure {
        QString store;
        QString memo;
    };
    class Statements;
    class Batch;

    Databases &m_databases;
    UserPort &m_port;
    SalesUpdateLog &m_log;
    RunPause m_pause;
    std::optional<MovementWidths> m_widths;
    std::unique_ptr<Statements> m_statements;
    StoreGroup m_group;
    int m_groupLines = 0;
    void openGroup(const QDate &closingDate, const QString &journalFolder);
    int m_batchLimit = 96;
    int m_linesPosted = 0;
    QString m_errorMemo;
};

} // namespace brindler::posting
