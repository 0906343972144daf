#pragma once
// The stock balance comparison's own texts: captions, notes, progress and
// messages the users know.

#include <QString>

namespace brindler::handheld {

// Menu
inline const QString StockBalanceMenuCaption = QStringLiteral("8. Pda Stock Balance Comparison");
inline const QString ImportPcButton = QStringLiteral("&A. Import PC Stock Balance  ");
inline const QString ImportPdaButton = QStringLiteral("&B. Import Pda Stock Balance");
inline const QString ReportButton = QStringLiteral("&C. Pda Stock Balance Report");
inline const QString CloseButton = QStringLiteral("&X. Close");

// Import of the PC balances (step A)
inline const QString ImportNote =
    QStringLiteral("This will capture the latest stock balance. Previous imported \r\ndata will be cleared.");
inline const QString ReportNote = QStringLiteral("Preview / Print Pda Stock Balance Report.");
// Followed by the store code.
inline const QString ProcessQuestion = QStringLiteral("Are You Sure To Process ?\r\n\r\nStore : ");
inline const QString DeletePhase = QStringLiteral("...Delete Previous Records...");
inline const QString OpenPhase = QStringLiteral("...Open Database...");
inline const QString MasterPhase = QStringLiteral("...Import Master Data...");
inline const QString BalancePhase = QStringLiteral("...Import PC Stock Balance...");
inline const QString FinishedPhase = QStringLiteral("...Finished...");
inline const QString ImportCompletedMessage = QStringLiteral("Import Completed !");
inline const QString ImportErrorMessage = QStringLiteral("Import Error !");
// "...Update n/m..."
QString updateProgressText(int n, int total);

// Report
inline const QString StockBalanceReportTitle = QStringLiteral("Pda Palm Stock Balance Report");

} // namespace brindler::handheld
