/*
 * Every function returns its English text through QCoreApplication::translate in the
 * "StockBalance" context, so a loaded translation replaces it each time it is called. Qt looks a
 * translation up by the exact source text, so spacing, trailing blanks and the \r\n breaks here
 * must stay as they are or the lookup misses.
 */
#pragma once
// The stock balance comparison's own texts: captions, notes, progress and
// messages the users know.

#include <QCoreApplication>
#include <QString>

namespace brindler::handheld {

// Menu
inline QString stockBalanceMenuCaption()
{
    // The leading "8." is the same key under which registerStockBalanceFunctions installs the
    // comparison on the main menu.
    return QCoreApplication::translate("StockBalance", "8. Pda Stock Balance Comparison");
}
inline QString importPcCaption()
{
    // "&" makes the following letter the button's keyboard mnemonic.
    return QCoreApplication::translate("StockBalance", "&A. Import PC Stock Balance  ");
}
inline QString importPdaCaption()
{
    return QCoreApplication::translate("StockBalance", "&B. Import Pda Stock Balance");
}
inline QString reportCaption()
{
    // TdlgImportPcStkBal::prepare drops the first character of the caption it gets and picks
    // report mode when the rest starts with "C", so a translation has to keep "&C" at the front.
    return QCoreApplication::translate("StockBalance", "&C. Pda Stock Balance Report");
}
inline QString closeCaption()
{
    return QCoreApplication::translate("StockBalance", "&X. Close");
}

// Import of the PC balances (step A)
inline QString importNote()
{
    // The \r\n gives a line break inside the dialog's read-only note box.
    return QCoreApplication::translate(
        "StockBalance", "This will capture the latest stock balance. Previous imported \r\ndata will be cleared.");
}
inline QString reportNote()
{
    return QCoreApplication::translate("StockBalance", "Preview / Print Pda Stock Balance Report.");
}
// Followed by the store code.
inline QString processQuestion()
{
    return QCoreApplication::translate("StockBalance", "Are You Sure To Process ?\r\n\r\nStore : ");
}
inline QString deletePhase()
{
    return QCoreApplication::translate("StockBalance", "...Delete Previous Records...");
}
inline QString openPhase()
{
    return QCoreApplication::translate("StockBalance", "...Open Database...");
}
inline QString masterPhase()
{
    return QCoreApplication::translate("StockBalance", "...Import Master Data...");
}
inline QString balancePhase()
{
    return QCoreApplication::translate("StockBalance", "...Import PC Stock Balance...");
}
inline QString finishedPhase()
{
    return QCoreApplication::translate("StockBalance", "...Finished...");
}
inline QString importCompletedMessage()
{
    return QCoreApplication::translate("StockBalance", "Import Completed !");
}
inline QString importErrorMessage()
{
    return QCoreApplication::translate("StockBalance", "Import Error !");
}
// "...Update n/m..."
QString updateProgressText(int n, int total);

// Report
inline QString stockBalanceReportTitle()
{
    return QCoreApplication::translate("StockBalance", "Pda Palm Stock Balance Report");
}

} // namespace brindler::handheld
