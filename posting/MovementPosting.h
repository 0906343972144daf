#pragma once
// The receive phase of the normal PLU sales update for one store: the
// store's sales text file read back and every line added to Stk_Movement
// (the row of the store and link id updated, or created when there is
// none), with one log row on His.
//
// Lines go to the database in batches, one EXECUTE BLOCK each, inside one
// transaction per store. A failing statement leaves no trace, so a batch
// that fails is posted again line by line (look-up, then insert or update)
// up to the line that fails; what precedes that line is committed, the
// code-9 row names that line's statement, and nothing after it is posted.

#include "MovementStatements.h"
#include "RunPause.h"
#include "SalesUpdateLog.h"
#include "StoreList.h"

#include <QDate>
#include <QString>
#include <optional>

namespace brindler {
class Databases;
class UserPort;
}

namespace brindler::posting {

class MovementPosting {
public:
    MovementPosting(Databases &databases, UserPort &port, SalesUpdateLog &log, RunPause pause);

    // Posts one store's file. The month folder is made first (FolderError
    // ends the run); a missing file gives code 4; a line that fails, in the
    // database or because its numbers are not numbers, gives code 9 and
    // ends the store; otherwise code 0. A file that cannot be read throws.
    UpdateStatus receive(const StoreRow &store, const QDate &closingDate, const QString &salesFolder);

    // Lines posted by the last receive().
    int linesPosted() const { return m_linesPosted; }

    // Lines per EXECUTE BLOCK at most (the parameters of a batch must also
    // fit the server's message size). For benchmarks; the default suits.
    void setBatchLimit(int lines) { m_batchLimit = lines; }

private:
    struct Failure {
        QString store;
        QString memo;
    };
    class Batch;

    Databases &m_databases;
    UserPort &m_port;
    SalesUpdateLog &m_log;
    RunPause m_pause;
    std::optional<MovementWidths> m_widths;
    int m_batchLimit = 96;
    int m_linesPosted = 0;
};

} // namespace brindler::posting
