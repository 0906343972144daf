/*
 * Texts of the handheld screens and count report, each looked up under the "Handheld" translation
 * context so a translation can replace the English shown; the two constants are not translated.
 */
#pragma once
// The handheld functions' own texts: messages and captions the users know.

#include <QCoreApplication>
#include <QString>

namespace brindler::handheld {

// File list
inline QString selectOneMessage()
{
    return QCoreApplication::translate("Handheld", "Please Select One From The List !");
}
inline QString noShelfMessage()
{
    // The \r\n splits the message into two lines.
    return QCoreApplication::translate("Handheld", "No Shelf !\r\nPlease define the shelf.");
}
// Followed by the directory, a separator and the file name.
inline QString fileExistsMessage()
{
    // The text already ends with \r\n, so what the caller appends starts on a line of its own.
    return QCoreApplication::translate("Handheld", "File Exists ! \r\nPlease define other name.\r\n");
}
inline QString fileNotCreatedMessage()
{
    // Ends with \r\n like fileExistsMessage, so an appended path starts on a new line.
    return QCoreApplication::translate("Handheld", "File Not Exists ! \r\nPlease check, file not able to create.\r\n");
}
inline QString fileCountCaption()
{
    return QCoreApplication::translate("Handheld", "# File(s) :");
}
inline QString pathPanelPrefix()
{
    return QCoreApplication::translate("Handheld", "Path : ");
}

// Data entry
inline QString codeNotFoundMessage()
{
    return QCoreApplication::translate("Handheld", "Code Not Found !");
}
inline QString notPreparedMessage()
{
    return QCoreApplication::translate("Handheld", "Not A Prepared Item !");
}
// A fixed word, kept out of translation.
inline const QString CloseWord = QStringLiteral("CLOSE");
inline QString recordCountCaption()
{
    return QCoreApplication::translate("Handheld", "# Record :");
}
// A number picture, not a user text, so it is not translated.
inline const QString RecordCountPicture = QStringLiteral("#,###,##0");
inline QString searchCaption()
{
    return QCoreApplication::translate("Handheld", "Trimming Search Record");
}

// Report
inline QString reportTitle()
{
    return QCoreApplication::translate("Handheld", "Pda Palm Data Report By Shelf");
}

} // namespace brindler::handheld
