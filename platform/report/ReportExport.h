#pragma once
// Printing a report to a file: PDF and PNG carry the pages as printed;
// CSV, HTML and XLSX carry the report as a table (TabularView.h).

#include "PagePainter.h"
#include "Report.h"

#include <QStringList>
#include <optional>
#include <stdexcept>

namespace brindler::report {

enum class ExportFormat { Pdf, Html, Csv, Xlsx, Png };

class ExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "pdf", "html", "csv", "xlsx", "png" (any case); nullopt for others.
std::optional<ExportFormat> exportFormatFromName(const QString &name);
// The format a file name's suffix names (".htm" counts as HTML).
std::optional<ExportFormat> exportFormatOfFile(const QString &path);
QString exportFormatName(ExportFormat format);   // "pdf", ...
QString exportFormatSuffix(ExportFormat format); // ".pdf", ...
// For file dialogs: "PDF file (*.pdf)", ...
QString exportFormatFilter(ExportFormat format);
const std::vector<ExportFormat> &allExportFormats();
// PDF and PNG carry the pages as printed, so a page range applies to them;
// the table formats carry the whole report.
bool isPageFormat(ExportFormat format);

// Writes the report, or the pages of `range` in a page format; returns the
// files written. A PNG of several pages is one file per page, named with
// its page number before the suffix, zero-padded to the digits of the
// page count and at least two ("-01", "-02"... or "-001" from 100 pages
// on) so that the files sort in page order; a PNG of one page is the path
// itself. Throws ExportError naming the file, or saying the range holds no
// page.
QStringList exportReport(const Report &report, ExportFormat format, const QString &path, PageRange range = {},
                         const PagePainted &pagePainted = {});

// A report's title as a file name: the characters that file systems
// refuse become "-" (path separators, colons, bars) or are left out (* ? "
// < > and control characters), blanks are kept single, and blanks, dots
// and dashes are trimmed off the ends; "Report" when nothing is left.
QString fileNameOfTitle(const QString &title);
// The file the print dialog suggests for a report: its title as a file
// name with the format's suffix, in `folder` (the home folder when empty).
QString suggestedFilePath(const Report &report, const QString &folder, ExportFormat format);

// For command lines: the format named by `formatName` (pdf, html, csv,
// xlsx, png), or when that is empty the one the file's suffix names.
// Throws ExportError saying which names are known.
ExportFormat exportFormatFor(const QString &formatName, const QString &path);

// The report's pages with those of `range` laid out (Report::pages), for
// the page formats and the printer. Throws ExportError when the range
// holds no page of the report.
std::vector<RenderedPage> pagesInRange(const Report &report, PageRange range);

// The single formats, for callers that want one directly.
void writePdf(const Report &report, const QString &path, PageRange range = {}, const PagePainted &pagePainted = {});
QStringList writePng(const Report &report, const QString &path, PageRange range = {}, int dotsPerInch = 150,
                     const PagePainted &pagePainted = {});
void writeCsv(const Report &report, const QString &path);
void writeHtml(const Report &report, const QString &path);
void writeXlsx(const Report &report, const QString &path);

} // namespace brindler::report
