/*
 * Gives each message of the price level copy and delete through Qt's translation under the one
 * context "CopyPriceLevel", so a translation file carries them together; level names and database
 * errors are put in after translation.
 */
#pragma once
// The texts the copy and delete of a price level show, as the users know them.

#include <QCoreApplication>
#include <QString>

namespace brindler::pricing::texts {

inline QString noPriceLevel()
{
    return QCoreApplication::translate("CopyPriceLevel", "No Price Level !\r\nPlease define the price level.");
}
inline QString recordsFound(const QString &target)
{
    // %1 is filled after translate(), so a translation must keep the placeholder and the level
    // name itself is never translated.
    return QCoreApplication::translate("CopyPriceLevel", "Records Found in %1 Price Level !").arg(target);
}
inline QString noRecordsFound(const QString &source)
{
    return QCoreApplication::translate("CopyPriceLevel", "No Records Found in %1 Price Level !").arg(source);
}
inline QString updatingCaption()
{
    return QCoreApplication::translate("CopyPriceLevel", "Updating [3]");
}
inline QString deletingCompleted()
{
    return QCoreApplication::translate("CopyPriceLevel", "Deleting Completed !");
}
inline QString rolledBack(const QString &error)
{
    // The database's text comes first, untranslated, then the translated note on its own line.
    return error + QStringLiteral("\r\n") +
           QCoreApplication::translate("CopyPriceLevel", "The database will be roll back.");
}

// The notes of the dialog, one entry per line.
inline QString copyNote()
{
    // The line breaks belong to the translated text and break the note where the dialog shows it,
    // so a translation sets its own breaks.
    return QCoreApplication::translate("CopyPriceLevel", "To do a Copy Price Level, you must follow the condition as \n"
                                                         "below :-\n"
                                                         "\n"
                                                         "1)  The Target Price Level must be a New Price Level.\n"
                                                         "2)  No Stock Item is using the Target Price Level.");
}
inline QString deleteNote()
{
    return QCoreApplication::translate("CopyPriceLevel", "Please remember ( / keep in mind ) that once the selected \n"
                                                         "price level is deleted, it cannot be recovered.");
}

} // namespace brindler::pricing::texts
