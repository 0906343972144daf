#pragma once
// The send phase of the normal PLU sales update for one store: the day's
// unposted sales lines summed per PLU on Stk, written to the store's sales
// text file, then marked as sent, with one log row on His.
//
// The marking and its log row commit together (two-phase commit over Stk
// and His), in a group with other stores' (StoreGroup). The file is
// written under a hidden name before that commit and named after it, so a
// send row always has its file, and a file left hidden beside no send row
// is a send that never happened.

#include "RunPause.h"
#include "SalesUpdateLog.h"
#include "StoreGroup.h"
#include "StoreList.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace brindler {
class Databases;
class UserPort;
}

namespace brindler::posting {

class SalesExport {
public:
    SalesExport(Databases &databases, UserPort &port, SalesUpdateLog &log, RunPause pause);

    // Sends one store in the open group (opening one): code 0 once
    // commitGroup() has committed. An existing file gives code 1 (the
    // caller unticks the store), no sales code 2; a database error, a month
    // folder that cannot be made or a file that cannot be written code 9
    // with its message as memo, leaving no file behind. A store that an
    // earlier run sent without posting writes no row (nothing is sent
    // again): the result has no status and the receive phase posts its
    // file. Throws when not even a log row can be written, and GroupLost
    // when the group's transaction went with its connection.
    std::optional<UpdateStatus> send(const StoreRow &store, const QDate &closingDate, const QString &salesFolder);

    // Commits the open group and gives its files their names; returns the
    // stores whose file could not be named, with the reason (the next run
    // names it). Throws when the commit fails: cut short, its outcome is
    // settled by the next run, which also names or removes the files.
    struct Unnamed {
        QString store;
        QString reason;
    };
    std::vector<Unnamed> commitGroup();
    bool groupDue() const { return m_group.due(); }
    void setGroupMilliseconds(int milliseconds) { m_group.setMilliseconds(milliseconds); }
    void abandonGroup();

    // Lines written by the last send().
    int linesWritten() const { return m_linesWritten; }
    // The memo of the code-9 row of the last send(), empty after any other.
    const QString &errorMemo() const { return m_errorMemo; }

    // The grouped sales query and the marking statement of a store and date.
    static QString salesQuery(const QString &store, const QDate &closingDate);
    static QString markingStatement(const QString &store, const QDate &closingDate);

private:
    Databases &m_databases;
    UserPort &m_port;
    SalesUpdateLog &m_log;
    RunPause m_pause;
    int m_linesWritten = 0;
    QString m_errorMemo;
    StoreGroup m_group;
    struct SentFile {
        QString store;
        QString pending;
        QString path;
    };
    std::vector<SentFile> m_groupFiles;
};

} // namespace brindler::posting
