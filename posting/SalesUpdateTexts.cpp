/*
 * Builds the send and receive log messages for one closing date, and turns a sales-update status
 * code into the translated description that the log viewer shows.
 */
#include "SalesUpdateTexts.h"

#include "Sql.h"
#include <QCoreApplication>

namespace brindler::posting {

QString sendMessage(const QDate &closingDate)
{
    // The prefix already ends in a space, so the date text from sqlDateText follows it directly.
    return SendMessagePrefix + sqlDateText(closingDate);
}

QString receiveMessage(const QDate &closingDate)
{
    return ReceiveMessagePrefix + sqlDateText(closingDate);
}

QString statusDescription(int status)
{
    // Any code other than 0, 1, 2 and 4, including ErrorEnd's 9, gets the error description.
    switch (status) {
    case 0: return QCoreApplication::translate("SalesUpdateLog", "Normal End");
    case 1: return QCoreApplication::translate("SalesUpdateLog", "File Exists");
    case 2: return QCoreApplication::translate("SalesUpdateLog", "0 Record Found");
    case 4: return QCoreApplication::translate("SalesUpdateLog", "File Not Found");
    default: return QCoreApplication::translate("SalesUpdateLog", "Error End (Read Memo)");
    }
}

} // namespace brindler::posting
