#include "SalesUpdateTexts.h"

#include "Sql.h"

namespace brindler::posting {

QString sendMessage(const QDate &closingDate)
{
    return SendMessagePrefix + sqlDateText(closingDate);
}

QString receiveMessage(const QDate &closingDate)
{
    return ReceiveMessagePrefix + sqlDateText(closingDate);
}

QString statusDescription(int status)
{
    switch (status) {
    case 0:
        return QStringLiteral("Normal End");
    case 1:
        return QStringLiteral("File Exists");
    case 2:
        return QStringLiteral("0 Record Found");
    case 4:
        return QStringLiteral("File Not Found");
    default:
        return QStringLiteral("Error End (Read Memo)");
    }
}

} // namespace brindler::posting
