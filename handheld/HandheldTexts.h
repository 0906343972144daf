#pragma once
// The handheld functions' own texts: messages and captions the users know.

#include <QString>

namespace brindler::handheld {

// File list
inline const QString SelectOneMessage = QStringLiteral("Please Select One From The List !");
inline const QString NoShelfMessage = QStringLiteral("No Shelf !\r\nPlease define the shelf.");
// Followed by the directory, a separator and the file name.
inline const QString FileExistsMessage = QStringLiteral("File Exists ! \r\nPlease define other name.\r\n");
inline const QString FileNotCreatedMessage =
    QStringLiteral("File Not Exists ! \r\nPlease check, file not able to create.\r\n");
inline const QString FileCountLabel = QStringLiteral("# File(s) :");
inline const QString PathPanelPrefix = QStringLiteral("Path : ");

// Data entry
inline const QString CodeNotFoundMessage = QStringLiteral("Code Not Found !");
inline const QString NotPreparedMessage = QStringLiteral("Not A Prepared Item !");
inline const QString CloseWord = QStringLiteral("CLOSE");
inline const QString RecordCountLabel = QStringLiteral("# Record :");
inline const QString RecordCountPicture = QStringLiteral("#,###,##0");
inline const QString SearchCaption = QStringLiteral("Trimming Search Record");

// Report
inline const QString ReportTitle = QStringLiteral("Pda Palm Data Report By Shelf");

} // namespace brindler::handheld
