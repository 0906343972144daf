#pragma once
// The sales-update log, Stk_SalesUpdate on His: the rows the send and
// receive phases write (short form for codes 1, 2 and 4; long form with a
// memo for codes 0 and 9), and the day's rows the log viewer lists.

#include "SalesUpdateTexts.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <exception>
#include <vector>

namespace brindler {
class TwoPhaseTransaction;
}

namespace brindler::posting {

// What the log holds of one store's sales of a closing date: whether a
// send and a receive ended normally (code 0). Those rows commit together
// with the work they record, so they are the truth of what was done.
struct LoggedPhases {
    bool sent = false;
    bool received = false;
};

class SalesUpdateLog {
public:
    explicit SalesUpdateLog(QSqlDatabase his) : m_his(std::move(his)) {}

    // "Insert Into Stk_SalesUpdate(S_Date, S_Store, S_Message, S_Status)
    // Values ('now',store,message,code)". Throws DatabaseError.
    void writeShort(const QString &store, const QString &message, UpdateStatus status);
    // The same with S_Memo; a completion row has the empty memo.
    void writeLong(const QString &store, const QString &message, const QString &memo, UpdateStatus status);
    // The completion row (code 0) of a phase, written on His inside the
    // transaction whose work it records.
    static void writeCompletion(TwoPhaseTransaction &transaction, int hisIndex, const QString &store,
                                const QString &message);

    LoggedPhases phasesDone(const QString &store, const QDate &closingDate);

    // The stores and closing dates from `from` to `to` that the log shows
    // sent and not yet posted: the next sales update posts them.
    struct Pending {
        QString store;
        QDate closingDate;
    };
    std::vector<Pending> pendingPostings(const QDate &from, const QDate &to);

private:
    QSqlDatabase m_his;
};

// The memo of a code-9 row: a database error's own message, or the text of
// a file or folder error.
QString memoOf(const std::exception &error);

struct LogRow {
    QDateTime date;
    QString store;
    QString message;
    int status = 0;
    QString memo;
    bool memoNull = true;
};

// "Select * From Stk_SalesUpdate  Where S_Date>='mm/dd/yyyy 00:00' And
// S_Date<='mm/dd/yyyy 23:59' Order by S_date, S_Store".
QString dayLogStatement(const QDate &day);
// The rows of that statement, in its order. Throws DatabaseError.
std::vector<LogRow> readDayLog(const QSqlDatabase &his, const QDate &day);

} // namespace brindler::posting
