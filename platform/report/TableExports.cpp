// The table formats of ReportExport.h: CSV, HTML and XLSX.

#include "ReportExport.h"
#include "TabularView.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QTextStream>

#include <cerrno>
#include <csv.h>
#include <cstring>
#include <cstdio>
#include <memory>
#include <xlsxwriter.h>

namespace brindler::report {

namespace {

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Every write failure of the table formats ends here as an ExportError. The message names the
// format and the path in native separators. It ends with ": " and the reason when one is given,
// else with a full stop, e.g. The CSV file "C:\out.csv" cannot be written: Permission denied
[[noreturn]] void cannotWrite(const QString &kind, const QString &path, const QString &why = {})
{
    throw ExportError(QStringLiteral("The %1 file \"%2\" cannot be written%3")
                          .arg(kind, native(path), why.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + why)
                          .toStdString());
}

// CSV: every field quoted by libcsv; UTF-8 with CR LF line ends.
void csvLine(std::FILE *file, const QStringList &fields)
{
    // Commas go between fields, never after the last. csv_fwrite quotes each field itself, so
    // commas, quotes and line breaks inside a field stay in one field. The write results are not
    // checked here; failures show only in the stream's error flag, which writeCsv tests at the
    // end.
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            std::fputc(',', file);
        const QByteArray bytes = fields[i].toUtf8();
        csv_fwrite(file, bytes.constData(), size_t(bytes.size()));
    }
    std::fputs("\r\n", file);
}

// A cell for a program to read: a number in full, with a dot and no
// grouping (7.5, not the printed "8"); anything else as printed.
QString csvField(const TabularCell &cell)
{
    // A null number means the cell is text, and it goes out exactly as printed.
    if (!cell.number.isValid())
        return cell.text;
    const double value = cell.number.toDouble();
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    // Fixed notation with the fewest digits that read back to the same double: 7.5 stays 7.5 and
    // 1e6 becomes 1000000, never an exponent and never locale separators.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QStringList csvFields(const std::vector<TabularCell> &cells)
{
    QStringList fields;
    for (const TabularCell &cell : cells)
        fields << csvField(cell);
    return fields;
}

QString htmlAlign(Align align)
{
    switch (align) {
    case Align::Left: return QStringLiteral("left");
    case Align::Center: return QStringLiteral("center");
    case Align::Right: return QStringLiteral("right");
    }
    return {};
}

} // namespace

// The report as the spreadsheet export lays it out: the page header's
// lines (company, title, store...) one field each, an empty line, the
// column headings, one line per data row, the totals line, an empty line
// and the page footer's lines.
void writeCsv(const Report &report, const QString &path)
{
    // Uses C stdio because csv_fwrite writes to a FILE. The unique_ptr closes the file on any path
    // that leaves the function early.
    const TabularView view = tabularView(report);
    const QByteArray name = QFile::encodeName(path);
    // Binary mode keeps the CR LF line ends exactly as written, with no second translation on
    // Windows.
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::fopen(name.constData(), "wb"), &std::fclose);
    if (!file)
        cannotWrite(QStringLiteral("CSV"), path, QString::fromLocal8Bit(std::strerror(errno)));
    for (const QString &line : view.headerLines)
        csvLine(file.get(), {line});
    // The blank line after the header block is written only when there is a header, so a report
    // without one starts directly with the headings.
    if (!view.headerLines.isEmpty())
        std::fputs("\r\n", file.get());
    QStringList headings;
    for (const TabularColumn &column : view.columns)
        headings << column.heading;
    csvLine(file.get(), headings);
    for (const auto &row : view.rows)
        csvLine(file.get(), csvFields(row));
    // Empty only when the layout has no summary band, in which case no totals line is written.
    if (!view.summary.empty())
        csvLine(file.get(), csvFields(view.summary));
    if (!view.footerLines.isEmpty())
        std::fputs("\r\n", file.get());
    for (const QString &line : view.footerLines)
        csvLine(file.get(), {line});
    // ferror catches any failed write so far. release hands the FILE to fclose so it is not closed
    // a second time. A failing fclose, such as a full disk on the final flush, also counts as a
    // failure.
    if (std::ferror(file.get()) || std::fclose(file.release()) != 0)
        cannotWrite(QStringLiteral("CSV"), path);
}

void writeHtml(const Report &report, const QString &path)
{
    const TabularView view = tabularView(report);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves any earlier file at the path unchanged.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        cannotWrite(QStringLiteral("HTML"), path, file.errorString());
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    // Every heading and data cell carries its column's alignment inline and has its text
    // HTML-escaped, so a value like a<b shows literally.
    const auto cellTag = [&](const char *tag, const TabularColumn &column, const QString &text) {
        out << "<" << tag << " style=\"text-align:" << htmlAlign(column.align) << "\">" << text.toHtmlEscaped()
            << "</" << tag << ">";
    };
    // The stylesheet centres and bolds the first two header lines, rules the headings above and
    // below, and gives the totals row a double bottom rule like the printed total.
    out << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" << view.title.toHtmlEscaped()
        << "</title>\n<style>\n"
           "body { font-family: 'DejaVu Sans', Arial, sans-serif; font-size: 10pt; }\n"
           ".header p { margin: 2px 0; }\n"
           ".header p:first-child, .header p:nth-child(2) { text-align: center; font-weight: bold; }\n"
           "table { border-collapse: collapse; margin: 8px 0; }\n"
           "th { border-top: 1px solid black; border-bottom: 1px solid black; padding: 2px 6px; }\n"
           "td { padding: 1px 6px; }\n"
           "tfoot td { font-weight: bold; border-top: 1px solid black; border-bottom: 3px double black; }\n"
           ".footer p { margin: 12px 0 2px 0; }\n"
           "</style>\n</head>\n<body>\n<div class=\"header\">\n";
    for (const QString &line : view.headerLines)
        out << "<p>" << line.toHtmlEscaped() << "</p>\n";
    out << "</div>\n<table>\n<thead><tr>";
    for (const TabularColumn &column : view.columns)
        cellTag("th", column, column.heading);
    out << "</tr></thead>\n<tbody>\n";
    for (const auto &row : view.rows) {
        out << "<tr>";
        // Cells are matched to view.columns by position; tabularView builds each row with exactly
        // one cell per column.
        for (size_t i = 0; i < row.size(); ++i)
            cellTag("td", view.columns[i], row[i].text);
        out << "</tr>\n";
    }
    out << "</tbody>\n";
    if (!view.summary.empty()) {
        out << "<tfoot><tr>";
        for (size_t i = 0; i < view.summary.size(); ++i)
            cellTag("td", view.columns[i], view.summary[i].text);
        out << "</tr></tfoot>\n";
    }
    out << "</table>\n<div class=\"footer\">\n";
    for (const QString &line : view.footerLines)
        out << "<p>" << line.toHtmlEscaped() << "</p>\n";
    out << "</div>\n</body>\n</html>\n";
    // The stream buffers its output; flushing before commit puts all the text into the file that
    // commit publishes.
    out.flush();
    if (!file.commit())
        cannotWrite(QStringLiteral("HTML"), path, file.errorString());
}

void writeXlsx(const Report &report, const QString &path)
{
    const TabularView view = tabularView(report);
    const QByteArray name = QFile::encodeName(path);
    // Only failure to create the workbook object shows here; errors writing the file itself come
    // back from workbook_close at the end.
    lxw_workbook *workbook = workbook_new(name.constData());
    if (!workbook)
        cannotWrite(QStringLiteral("Excel"), path);
    // Sheet names may hold at most 31 characters and none of [ ] : * ? / \, so the title is cut
    // and those characters become blanks. An empty title passes nullptr, which leaves the
    // library's default sheet name.
    QByteArray sheetName = view.title.left(31).toUtf8();
    for (char &c : sheetName)
        if (std::strchr("[]:*?/\\", c))
            c = ' ';
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, sheetName.isEmpty() ? nullptr : sheetName.constData());

    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_format *heading = workbook_add_format(workbook);
    format_set_bold(heading);
    format_set_top(heading, LXW_BORDER_THIN);
    format_set_bottom(heading, LXW_BORDER_THIN);
    // Each column gets three formats: data cells, the totals row (bold, thin top and double bottom
    // border) and headings (bold, thin rules). Data and total cells take the column's picture,
    // unchanged, as the Excel number format.
    std::vector<lxw_format *> columnFormats, totalFormats, headingFormats;
    for (const TabularColumn &column : view.columns) {
        lxw_format *f = workbook_add_format(workbook);
        lxw_format *t = workbook_add_format(workbook);
        lxw_format *h = workbook_add_format(workbook);
        format_set_bold(t);
        format_set_top(t, LXW_BORDER_THIN);
        format_set_bottom(t, LXW_BORDER_DOUBLE);
        format_set_bold(h);
        format_set_top(h, LXW_BORDER_THIN);
        format_set_bottom(h, LXW_BORDER_THIN);
        if (!column.picture.isEmpty()) {
            const QByteArray picture = column.picture.toUtf8();
            format_set_num_format(f, picture.constData());
            format_set_num_format(t, picture.constData());
        }
        const uint8_t align = column.align == Align::Right ? LXW_ALIGN_RIGHT
                              : column.align == Align::Center ? LXW_ALIGN_CENTER
                                                              : LXW_ALIGN_LEFT;
        format_set_align(f, align);
        format_set_align(t, align);
        format_set_align(h, align);
        columnFormats.push_back(f);
        totalFormats.push_back(t);
        headingFormats.push_back(h);
    }

    lxw_row_t row = 0;
    // Numbers go in as numeric cells so the sheet can compute with them, and text goes in as
    // strings. An empty text cell is written blank only to carry its format, such as the totals
    // row's borders under a column with no total.
    const auto writeCell = [&](lxw_row_t r, lxw_col_t c, const TabularCell &cell, lxw_format *format) {
        if (cell.number.isValid())
            worksheet_write_number(sheet, r, c, cell.number.toDouble(), format);
        else if (!cell.text.isEmpty())
            worksheet_write_string(sheet, r, c, cell.text.toUtf8().constData(), format);
        else if (format)
            worksheet_write_blank(sheet, r, c, format);
    };
    for (int i = 0; i < view.headerLines.size(); ++i)
        worksheet_write_string(sheet, row++, 0, view.headerLines[i].toUtf8().constData(), i < 2 ? bold : nullptr);
    if (!view.headerLines.isEmpty())
        ++row;
    for (size_t c = 0; c < view.columns.size(); ++c) {
        // Converts the element's millimetre width to Excel character units by dividing by 2.2,
        // with a floor of 4. A 20 mm column becomes about 9.1 characters wide, and a 5 mm column
        // gets 4.
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::max(4.0, view.columns[c].width / 2.2), nullptr);
        worksheet_write_string(sheet, row, lxw_col_t(c), view.columns[c].heading.toUtf8().constData(), headingFormats[c]);
    }
    ++row;
    for (const auto &cells : view.rows) {
        for (size_t c = 0; c < cells.size(); ++c)
            writeCell(row, lxw_col_t(c), cells[c], columnFormats[c]);
        ++row;
    }
    if (!view.summary.empty()) {
        for (size_t c = 0; c < view.summary.size(); ++c)
            writeCell(row, lxw_col_t(c), view.summary[c], totalFormats[c]);
        ++row;
    }
    // One empty row always separates the table from the footer lines, even when there are none.
    ++row;
    for (const QString &line : view.footerLines)
        worksheet_write_string(sheet, row++, 0, line.toUtf8().constData(), nullptr);

    // workbook_close writes the file and frees the workbook with all its sheets and formats. Its
    // error code becomes the reason in the message.
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR)
        cannotWrite(QStringLiteral("Excel"), path, QString::fromUtf8(lxw_strerror(error)));
}

} // namespace brindler::report
