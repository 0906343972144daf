/*
 * Writes and reads the rows of Stk_SalesUpdate on the His connection that SalesUpdateLog holds.
 * The insert statements are built from q()-quoted literals, with the status as its integer code
 * and the text now as S_Date; only a non-empty memo is bound. phasesDone and pendingPostings read
 * back the code-0 rows whose messages start with the send or receive texts, so the log itself
 * shows which phases of a store and closing date committed. The free functions read one day's rows
 * for the viewer and turn an exception into memo text.
 */
#include "SalesUpdateLog.h"

#include "Sql.h"
#include "TwoPhaseTransaction.h"

#include <map>

namespace brindler::posting {

namespace {
QString codeText(UpdateStatus status)
{
    // The enumerator's integer value goes into S_Status, so NormalEnd must stay the 0 that
    // phasesDone and pendingPostings filter on.
    return QString::number(static_cast<int>(status));
}

// The column order here must match the order in which completionRow and writeLong append their
// values.
const QString LongForm =
    QStringLiteral("Insert Into Stk_SalesUpdate(S_Date, S_Store, S_Message, S_Memo, S_Status) Values (");

// The long-form row with the empty memo: the literal '' (a bound empty
// text would be null).
QString completionRow(const QString &store, const QString &message, UpdateStatus status)
{
    return LongForm + q(QStringLiteral("now")) + QLatin1Char(',') + q(store) + QLatin1Char(',') + q(message) +
           QLatin1Char(',') + q(QString()) + QLatin1Char(',') + codeText(status) + QLatin1Char(')');
}
} // namespace

// Executes at once on m_his, outside any transaction of the caller's; S_Memo is left out of the
// column list.
void SalesUpdateLog::writeShort(const QString &store, const QString &message, UpdateStatus status)
{
    SqlQuery qryLog(m_his);
    qryLog.exec(QStringLiteral("Insert Into Stk_SalesUpdate(S_Date, S_Store, S_Message, S_Status) Values (") +
                q(QStringLiteral("now")) + QLatin1Char(',') + q(store) + QLatin1Char(',') + q(message) +
                QLatin1Char(',') + codeText(status) + QLatin1Char(')'));
}

void SalesUpdateLog::writeLong(const QString &store, const QString &message, const QString &memo,
                               UpdateStatus status)
{
    // The memo can be long (a message and a statement): it travels bound,
    // the rest as the quoted literals of the short form.
    SqlQuery qryLog(m_his);
    // An empty memo goes through completionRow, so a long row without a memo is exactly the
    // statement that writeCompletion writes.
    if (memo.isEmpty()) {
        qryLog.exec(completionRow(store, message, status));
        return;
    }
    // The memo is the only placeholder, so the bind below uses index 0.
    qryLog.prepare(LongForm + q(QStringLiteral("now")) + QLatin1Char(',') + q(store) + QLatin1Char(',') +
                   q(message) + QStringLiteral(",?,") + codeText(status) + QLatin1Char(')'));
    qryLog.bind(0, memo);
    qryLog.exec();
}

void SalesUpdateLog::writeCompletion(TwoPhaseTransaction &transaction, int hisIndex, const QString &store,
                                     const QString &message)
{
    // Runs on the His part of the caller's two-phase transaction (hisIndex selects it), so this
    // code-0 row commits or rolls back together with the work it records.
    transaction.execute(hisIndex, completionRow(store, message, UpdateStatus::NormalEnd));
}

// Only status-0 rows count, so a store and date with only error rows gives both flags false;
// Distinct folds repeated rows of the same message.
LoggedPhases SalesUpdateLog::phasesDone(const QString &store, const QDate &closingDate)
{
    SqlQuery query(m_his);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("Select Distinct S_Message From Stk_SalesUpdate Where S_Store=? And S_Status=0 "
                                 "And S_Message In (?, ?)"));
    query.bind(0, store).bind(1, sendMessage(closingDate)).bind(2, receiveMessage(closingDate)).exec();
    LoggedPhases done;
    while (query.next()) {
        const QString message = query.text(0);
        // The flags are or-ed, so the order of the rows does not matter.
        done.sent = done.sent || message == sendMessage(closingDate);
        done.received = done.received || message == receiveMessage(closingDate);
    }
    return done;
}

// The date sits inside the message text, so the range test runs here rather than in SQL.
std::vector<SalesUpdateLog::Pending> SalesUpdateLog::pendingPostings(const QDate &from, const QDate &to)
{
    SqlQuery query(m_his);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("Select S_Store, S_Message From Stk_SalesUpdate Where S_Status=0 And "
                                 "(S_Message Starting With ? Or S_Message Starting With ?)"));
    query.bind(0, SendMessagePrefix).bind(1, ReceiveMessagePrefix).exec();
    // Keyed by store and date, so each pair appears once and the result comes out sorted by store,
    // then date.
    std::map<std::pair<QString, QDate>, LoggedPhases> days;
    while (query.next()) {
        const QString message = query.text(1);
        const bool sent = message.startsWith(SendMessagePrefix);
        // The text after the prefix is parsed as MM/dd/yyyy; a rest that does not parse gives an
        // invalid date and the row is skipped.
        const QDate date = QDate::fromString(message.mid((sent ? SendMessagePrefix : ReceiveMessagePrefix).size()),
                                             QStringLiteral("MM/dd/yyyy"));
        if (!date.isValid() || date < from || date > to)
            continue;
        LoggedPhases &day = days[{query.text(0), date}];
        (sent ? day.sent : day.received) = true;
    }
    std::vector<Pending> pending;
    // Only a day that was sent and not received is pending; a day with both phases done, or only a
    // receive, is left out.
    for (const auto &[key, day] : days)
        if (day.sent && !day.received)
            pending.push_back({key.first, key.second});
    return pending;
}

QString memoOf(const std::exception &error)
{
    // A DatabaseError gives its own message; any other exception's what() is read in the local
    // 8-bit encoding.
    if (const auto *database = dynamic_cast<const DatabaseError *>(&error))
        return database->message();
    return QString::fromLocal8Bit(error.what());
}

QString dayLogStatement(const QDate &day)
{
    const QString date = sqlDateText(day);
    return QStringLiteral("Select * From Stk_SalesUpdate  Where S_Date>=") + q(date + QStringLiteral(" 00:00")) +
           QStringLiteral(" And S_Date<=") + q(date + QStringLiteral(" 23:59")) +
           QStringLiteral(" Order by S_date, S_Store");
}

std::vector<LogRow> readDayLog(const QSqlDatabase &his, const QDate &day)
{
    SqlQuery qryLog(his);
    qryLog.setForwardOnly(true);
    qryLog.exec(dayLogStatement(day));
    std::vector<LogRow> rows;
    while (qryLog.next()) {
        LogRow row;
        row.date = qryLog.value(QStringLiteral("S_DATE")).toDateTime();
        row.store = qryLog.text(QStringLiteral("S_STORE"));
        row.message = qryLog.text(QStringLiteral("S_MESSAGE"));
        row.status = qryLog.value(QStringLiteral("S_STATUS")).toInt();
        // Whether S_MEMO is null is kept apart, since toString() gives an empty text for null as
        // well, and the viewer can then tell the two apart.
        const QVariant memo = qryLog.value(QStringLiteral("S_MEMO"));
        row.memoNull = memo.isNull();
        row.memo = memo.toString();
        rows.push_back(row);
    }
    return rows;
}

} // namespace brindler::posting
