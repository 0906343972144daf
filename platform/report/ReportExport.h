#pragma once
// Printing a report to a file: PDF and PNG carry the pages as printed;
// CSV, HTML and XLSX carry the report as a table (TabularView.h).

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

// Writes the report; returns the files written. A PNG of a report of
// several pages is one file per page, named with "-1", "-2"... before the
// suffix; of one page, the path itself. Throws ExportError naming the file.
QStringList exportReport(const Report &report, ExportFormat format, const QString &path);

// For command lines: the format named by `formatName` (pdf, html, csv,
// xlsx, png), or when that is empty the one the file's suffix names.
// Throws ExportError saying which names are known.
ExportFormat exportFormatFor(const QString &formatName, const QString &path);

// The single formats, for callers that want one directly.
void writePdf(const Report &report, const QString &path);
QStringList writePng(const Report &report, const QString &path, int dotsPerInch = 150);
void writeCsv(const Report &report, const QString &path);
void writeHtml(const Report &report, const QString &path);
void writeXlsx(const Report &report, const QString &path);

} // namespace brindler::report
