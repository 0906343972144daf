#pragma once
// The send phase of the normal PLU sales update for one store: the day's
// unposted sales lines summed per PLU on Stk, written to the store's sales
// text file, then marked as sent, with one log row on His.

#include "RunPause.h"
#include "SalesUpdateLog.h"
#include "StoreList.h"

#include <QDate>
#include <QString>

namespace brindler {
class Databases;
class UserPort;
}

namespace brindler::posting {

class SalesExport {
public:
    SalesExport(Databases &databases, UserPort &port, SalesUpdateLog &log, RunPause pause);

    // Sends one store. The month folder is made first (FolderError ends the
    // run). An existing file gives code 1 (the caller unticks the store), no
    // sales code 2, a database error code 9 with its message as memo; a file
    // that cannot be written throws and leaves no file behind.
    UpdateStatus send(const StoreRow &store, const QDate &closingDate, const QString &salesFolder);

    // Lines written by the last send().
    int linesWritten() const { return m_linesWritten; }

    // The grouped sales query and the marking statement of a store and date.
    static QString salesQuery(const QString &store, const QDate &closingDate);
    static QString markingStatement(const QString &store, const QDate &closingDate);

private:
    Databases &m_databases;
    UserPort &m_port;
    SalesUpdateLog &m_log;
    RunPause m_pause;
    int m_linesWritten = 0;
};

} // namespace brindler::posting
