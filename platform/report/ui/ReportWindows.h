#pragma once
// What a dialog does with a report: preview it, print it (on a printer or
// to a file), or open the designer on its layout.

#include "PagePainter.h"
#include "Report.h"

#include <QString>

class QPrinter;
class QWidget;

namespace brindler::report {

// Where a report goes: the printer by name (see choosePrinterName) and the
// folder in which the print dialog suggests its file.
struct PrintTarget {
    QString printerName;
    QString fileFolder;
};

// The printer a report goes to: the one named (blanks around the name do
// not count), else the system default printer. Empty when the machine
// has no printer at all.
QString choosePrinterName(const QString &wanted);

// Prepares a printer for a report's pages: the chosen printer, the
// report's paper, the whole sheet as the drawing area.
void setUpPrinter(QPrinter &printer, const Report &report, const QString &printerName);

// Prints the pages of `range` on a prepared printer. Throws ExportError
// when the printer cannot be opened or the range holds no page.
void printPages(const Report &report, QPrinter &printer, PageRange range = {}, const PagePainted &pagePainted = {});

// The pages a print dialog chose on a printer: all, or its from..to.
PageRange chosenPages(const QPrinter &printer);

// The preview window, maximised and zoomed to the page width, with the
// print button of the preview and a "Print to File" button.
void previewReport(const Report &report, const PrintTarget &target, QWidget *parent);

// The print dialog (printer, copies, pages, print to file in PDF, HTML,
// CSV, XLSX or PNG; the file suggested is the report's title in the
// target's folder), then the printing. Errors are shown in a message box.
void printReport(const Report &report, const PrintTarget &target, QWidget *parent);

// The designer on a report's layout; saves to `layoutPath`. Returns true
// when the layout was saved; `report` then holds the saved layout.
bool designReport(Report &report, const QString &layoutPath, QWidget *parent);

} // namespace brindler::report
