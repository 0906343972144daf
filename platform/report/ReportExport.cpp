/*
 * Maps report formats to names, suffixes and dialog filters, picks a format from an explicit name
 * or a file suffix, suggests a file name from the report title, and writes the report out. PDF and
 * PNG take the laid-out pages of a checked page range and paint them; HTML, CSV and XLSX are
 * handed the whole report with no range. PNG writes one image per page and returns every file it
 * wrote, while the other formats return the single path.
 */
#include "ReportExport.h"

#include "PagePainter.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace brindler::report {

namespace {
struct FormatInfo {
    ExportFormat format;
    const char *name;
    const char *filter;
};
// One entry per format. The names serve both as file suffixes and as format names, matched without
// regard to case.
constexpr FormatInfo Formats[] = {
    {ExportFormat::Pdf, "pdf", "PDF file (*.pdf)"},
    {ExportFormat::Html, "html", "HTML file (*.html *.htm)"},
    {ExportFormat::Csv, "csv", "CSV text file (*.csv)"},
    {ExportFormat::Xlsx, "xlsx", "Excel workbook (*.xlsx)"},
    {ExportFormat::Png, "png", "PNG images (*.png)"},
};

const FormatInfo &infoOf(ExportFormat format)
{
    for (const FormatInfo &info : Formats)
        if (info.format == format)
            return info;
    // A format missing from the table falls back to the first entry, PDF.
    return Formats[0];
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}
} // namespace

std::optional<ExportFormat> exportFormatFromName(const QString &name)
{
    for (const FormatInfo &info : Formats)
        if (name.compare(QLatin1String(info.name), Qt::CaseInsensitive) == 0)
            return info.format;
    return std::nullopt;
}

std::optional<ExportFormat> exportFormatOfFile(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    // ".htm" is accepted alongside the table's "html"; any other suffix must equal a name, so
    // report.PDF gives Pdf.
    if (suffix.compare(QLatin1String("htm"), Qt::CaseInsensitive) == 0)
        return ExportFormat::Html;
    return exportFormatFromName(suffix);
}

QString exportFormatName(ExportFormat format)
{
    return QString::fromLatin1(infoOf(format).name);
}

QString exportFormatSuffix(ExportFormat format)
{
    return QLatin1Char('.') + exportFormatName(format);
}

QString exportFormatFilter(ExportFormat format)
{
    return QString::fromLatin1(infoOf(format).filter);
}

bool isPageFormat(ExportFormat format)
{
    return format == ExportFormat::Pdf || format == ExportFormat::Png;
}

const std::vector<ExportFormat> &allExportFormats()
{
    static const std::vector<ExportFormat> all{ExportFormat::Pdf, ExportFormat::Html, ExportFormat::Csv,
                                               ExportFormat::Xlsx, ExportFormat::Png};
    return all;
}

ExportFormat exportFormatFor(const QString &formatName, const QString &path)
{
    // A non-blank format name wins over the file's suffix; the suffix is used only when the name
    // is blank.
    const auto format = formatName.trimmed().isEmpty() ? exportFormatOfFile(path) : exportFormatFromName(formatName.trimmed());
    if (format)
        return *format;
    QStringList names;
    for (ExportFormat known : allExportFormats())
        names << exportFormatName(known);
    throw ExportError((formatName.trimmed().isEmpty()
                           ? QStringLiteral("The file name \"%1\" does not end in a report format").arg(path)
                           : QStringLiteral("\"%1\" is not a report format").arg(formatName))
                          .append(QStringLiteral(" (one of %1).").arg(names.join(QStringLiteral(", "))))
                          .toStdString());
}

// Example: "Sales: Q1/Q2?" becomes "Sales- Q1-Q2". Separators turn into dashes, wildcard, quote
// and control characters are dropped, and spaces are collapsed. Leading and trailing spaces, dots
// and dashes are then stripped, and a title left empty gives "Report".
QString fileNameOfTitle(const QString &title)
{
    QString name;
    for (const QChar c : title) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QLatin1Char('|'))
            name += QLatin1Char('-');
        else if (c.isSpace())
            name += QLatin1Char(' ');
        else if (c.category() != QChar::Other_Control && !QStringLiteral("*?\"<>").contains(c))
            name += c;
    }
    name = name.simplified();
    while (!name.isEmpty() && QStringLiteral(" .-").contains(name.front()))
        name.remove(0, 1);
    while (!name.isEmpty() && QStringLiteral(" .-").contains(name.back()))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Report") : name;
}

QString suggestedFilePath(const Report &report, const QString &folder, ExportFormat format)
{
    // A blank folder means the home folder.
    const QDir dir(folder.trimmed().isEmpty() ? QDir::homePath() : folder);
    return dir.filePath(fileNameOfTitle(report.layout().title) + exportFormatSuffix(format));
}

std::vector<RenderedPage> pagesInRange(const Report &report, PageRange range)
{
    // first is clamped to 1, and an open last means the page count. With 5 pages, range 7..0 gives
    // first 7 and last 5 and throws, since no page is selected.
    auto pages = report.pages(range);
    const int count = int(pages.size());
    const int first = std::max(1, range.first);
    const int last = range.last > 0 ? range.last : count;
    if (first > count || last < first)
        throw ExportError(QStringLiteral("The report has %1 pages, none from page %2 to page %3.")
                              .arg(count)
                              .arg(first)
                              .arg(last)
                              .toStdString());
    return pages;
}

QStringList exportReport(const Report &report, ExportFormat format, const QString &path, PageRange range,
                         const PagePainted &pagePainted)
{
    switch (format) {
    case ExportFormat::Pdf: writePdf(report, path, range, pagePainted); break;
    case ExportFormat::Html: writeHtml(report, path); break;
    case ExportFormat::Csv: writeCsv(report, path); break;
    case ExportFormat::Xlsx: writeXlsx(report, path); break;
    case ExportFormat::Png: return writePng(report, path, range, 150, pagePainted);
    }
    return {path};
}

void writePdf(const Report &report, const QString &path, PageRange range, const PagePainted &pagePainted)
{
    // The writer lives in its own scope, so its destructor finishes the file before its size is
    // checked.
    const auto pages = pagesInRange(report, range);
    {
        QPdfWriter writer(path);
        // 1200 dots per inch. paintPage converts millimetres using the device's logical
        // resolution, so the drawing scale follows this value.
        writer.setResolution(1200);
        writer.setTitle(report.layout().title);
        writer.setCreator(QStringLiteral("Brindler"));
        paintPages(writer, report.layout().page, pages, range, pagePainted);
    }
    // QPdfWriter reports no error of its own: a PDF that did not get
    // written shows as a missing or empty file.
    if (QFileInfo(path).size() <= 0)
        throw ExportError(QStringLiteral("The PDF file \"%1\" cannot be written.").arg(native(path)).toStdString());
}

QStringList writePng(const Report &report, const QString &path, PageRange range, int dotsPerInch,
                     const PagePainted &pagePainted)
{
    const auto pages = pagesInRange(report, range);
    const PageSetup &setup = report.layout().page;
    // Example: a 210 mm wide paper at 150 dpi is 1240 dots wide (210 / 25.4 × 150 = 1240.2).
    const QSize size(qRound(setup.paperWidth() / 25.4 * dotsPerInch), qRound(setup.paperHeight() / 25.4 * dotsPerInch));
    const QFileInfo info(path);
    const int first = std::max(1, range.first);
    // last is clamped to the page count, so an open or too large end stops at the final page.
    const int last = range.last > 0 ? std::min(range.last, int(pages.size())) : int(pages.size());
    // Page numbers are zero-padded to the digits of the page count, at least 2: with 120 pages,
    // page 7 of report.png is written as report-007.png.
    const int digits = std::max(2, int(QString::number(pages.size()).size()));
    QStringList written;
    for (int number = first; number <= last; ++number) {
        const size_t i = size_t(number - 1);
        // A single page keeps the given path; with several pages, each gets base-number.suffix in
        // the same folder.
        const QString file = first == last
            ? path
            : info.dir().filePath(QStringLiteral("%1-%2.%3")
                                      .arg(info.completeBaseName())
                                      .arg(number, digits, 10, QLatin1Char('0'))
                                      .arg(info.suffix()));
        QImage image(size, QImage::Format_RGB32);
        // The resolution is recorded in the image as dots per metre: 150 dpi gives 5906.
        image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
        image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
        image.fill(Qt::white);
        {
            // The painter ends with this scope, before the image is saved.
            QPainter painter(&image);
            paintPage(painter, image, pages[i]);
        }
        if (!image.save(file, "PNG"))
            throw ExportError(QStringLiteral("The image file \"%1\" cannot be written.").arg(native(file)).toStdString());
        written << file;
        // Progress counts the pages of this export, not report page numbers: range 3..5 reports 1
        // of 3 up to 3 of 3.
        if (pagePainted)
            pagePainted(number - first + 1, last - first + 1);
    }
    return written;
}

} // namespace brindler::report
