#include "SalesUpdateLog.h"

#include "Sql.h"

namespace brindler::posting {

namespace {
QString codeText(UpdateStatus status)
{
    return QString::number(static_cast<int>(status));
}
} // namespace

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
    // the rest as the quoted literals of the short form. The empty memo of
    // a completion row is the literal '' (a bound empty text would be null).
    SqlQuery qryLog(m_his);
    if (memo.isEmpty()) {
        qryLog.exec(QStringLiteral("Insert Into Stk_SalesUpdate(S_Date, S_Store, S_Message, S_Memo, S_Status) Values (") +
                    q(QStringLiteral("now")) + QLatin1Char(',') + q(store) + QLatin1Char(',') + q(message) +
                    QLatin1Char(',') + q(QString()) + QLatin1Char(',') + codeText(status) + QLatin1Char(')'));
        return;
    }
    qryLog.prepare(QStringLiteral("Insert Into Stk_SalesUpdate(S_Date, S_Store, S_Message, S_Memo, S_Status) Values (") +
                   q(QStringLiteral("now")) + QLatin1Char(',') + q(store) + QLatin1Char(',') + q(message) +
                   QStringLiteral(",?,") + codeText(status) + QLatin1Char(')'));
    qryLog.bind(0, memo);
    qryLog.exec();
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
        const QVariant memo = qryLog.value(QStringLiteral("S_MEMO"));
        row.memoNull = memo.isNull();
        row.memo = memo.toString();
        rows.push_back(row);
    }
    return rows;
}

} // namespace brindler::posting
