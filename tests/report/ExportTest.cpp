// Every file format written and read back the way another program would.

#include "HandheldLayouts.h"
#include "ReportExport.h"
#include "ReportTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brindler::report;
using namespace brindler::report::test;

namespace {

// A listing whose texts need quoting and escaping in every format.
Report awkwardListing(int rows)
{
    // The added row follows the rows handheldRows gives, so a listing asked for n rows holds n +
    // 1.
    ReportData data = handheldRows(rows);
    // The fields are code, description, quantity, unit price and unit cost, in the order the CSV
    // test reads them back.
    data.addRow({QStringLiteral("Q\"1"), QStringLiteral("Shirt, \"big\" <b>&</b> Ünïcode"), 2.0, 10.0, 5.25, QString()});
    Report report(pdaPalmDataLayout(), data);
    // The company and store texts carry an ampersand and brackets into the heading lines.
    report.editLayout().setText(pdadata::Company, QStringLiteral("Tavora & Sons"));
    report.editLayout().setText(pdadata::Store, QStringLiteral("001 (Main)"));
    return report;
}

} // namespace

TEST(Export, FormatsAreKnownByNameAndSuffix)
{
    // Each format round-trips through its upper-cased name and through a path ending in its
    // suffix, so name lookup ignores case.
    for (ExportFormat format : allExportFormats()) {
        EXPECT_EQ(exportFormatFromName(exportFormatName(format).toUpper()), format);
        EXPECT_EQ(exportFormatOfFile(QStringLiteral("/tmp/a/report") + exportFormatSuffix(format)), format);
    }
    // Suffixes match without regard to case, and .htm is also taken as HTML.
    EXPECT_EQ(exportFormatOfFile(QStringLiteral("x.HTM")), ExportFormat::Html);
    EXPECT_FALSE(exportFormatFromName(QStringLiteral("rtf")).has_value());
    // A path with no suffix gives no format rather than a default.
    EXPECT_FALSE(exportFormatOfFile(QStringLiteral("report")).has_value());

    // Command lines: a format name wins over the suffix; without either, an error.
    EXPECT_EQ(exportFormatFor(QStringLiteral("xlsx"), QStringLiteral("out.pdf")), ExportFormat::Xlsx);
    // With no name the suffix decides; an unknown name, or a path with no suffix, throws
    // ExportError.
    EXPECT_EQ(exportFormatFor(QString(), QStringLiteral("out.csv")), ExportFormat::Csv);
    EXPECT_THROW(exportFormatFor(QStringLiteral("rtf"), QStringLiteral("out.rtf")), ExportError);
    EXPECT_THROW(exportFormatFor(QString(), QStringLiteral("out")), ExportError);
}

TEST(Export, TitlesBecomeFileNamesThatEveryFileSystemTakes)
{
    const struct {
        const char *title;
        const char *fileName;
    } cases[] = {
        {"Pda Palm Stock Balance Report", "Pda Palm Stock Balance Report"},
        {"Pda Palm Data Report By Shelf", "Pda Palm Data Report By Shelf"},
        {"Stock: A/B \\ C|D", "Stock- A-B - C-D"},
        {"What \"is\" <this>?*", "What is this"},
        {"  Tabs\tand\nlines   ", "Tabs and lines"},
        {"Count sheet...", "Count sheet"},
        {"Ünïcode Bestand", "Ünïcode Bestand"},
        {"", "Report"},
        {" ?*./ ", "Report"},
    };
    // Slashes, backslash, colon and bar become dashes, quotes, angle brackets, ? and * are
    // dropped, runs of white space become one space, the ends and trailing dots are trimmed,
    // non-ASCII letters stay, and a title with nothing usable left becomes Report.
    for (const auto &c : cases)
        EXPECT_EQ(fileNameOfTitle(QString::fromUtf8(c.title)), QString::fromUtf8(c.fileName)) << c.title;

    // The file name comes from the report's title, here the data layout's.
    Report report(pdaPalmDataLayout(), handheldRows(1));
    EXPECT_EQ(suggestedFilePath(report, QStringLiteral("/site/Reports"), ExportFormat::Xlsx),
              QStringLiteral("/site/Reports/Pda Palm Data Report By Shelf.xlsx"));
    // With no folder given, the file goes to the home directory.
    EXPECT_EQ(suggestedFilePath(report, QString(), ExportFormat::Pdf),
              QDir::home().filePath(QStringLiteral("Pda Palm Data Report By Shelf.pdf")));
}

// The CSV is laid out as the spreadsheet: the heading lines, the table with
// full values (not the printed, rounded text), the totals and the footer.
TEST(Export, CsvCarriesHeadingsFullValuesAndTotals)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("listing.csv"));
    ReportData data = handheldRows(2);
    data.addRow({QStringLiteral("Q\"1"), QStringLiteral("Shirt, \"big\" <b>&</b> Ünïcode"), 7.5, 1234.5678, 5.25, QString()});
    data.addRow({QStringLiteral("NEG"), QStringLiteral("Returned"), -70.5, 0.0, 0.125, QString()});
    Report report(pdaPalmDataLayout(), data);
    report.editLayout().setText(pdadata::Company, QStringLiteral("Tavora & Sons"));
    report.editLayout().setText(pdadata::Store, QStringLiteral("001 (Main)"));
    EXPECT_EQ(exportReport(report, ExportFormat::Csv, path), QStringList{path});
    // Lines end in CR LF, so splitting on it leaves one empty string after the last line end.
    QStringList lines = readText(path).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.takeLast(), QString());  // the file ends with a line end
    // The table starts at its quoted heading line; everything above it is the header block.
    const qsizetype table = lines.indexOf(QStringLiteral(R"("NO","CODE","DESCRIPTION","UNIT COST","UNIT PRICE","QUANTITY")"));
    ASSERT_GT(table, 0) << lines.join(QLatin1Char('\n')).toStdString();
    const QStringList header = lines.mid(0, table);
    EXPECT_EQ(header.first(), QStringLiteral(R"("Tavora & Sons")"));
    EXPECT_TRUE(header.contains(QStringLiteral(R"x("STORE : 001 (Main)")x"))) << header.join(QLatin1Char('\n')).toStdString();
    // A blank line separates the header block from the table.
    EXPECT_EQ(header.last(), QString());
    // First handheld row: every field is quoted and the numbers are written as full values.
    EXPECT_EQ(lines[table + 1], QStringLiteral(R"("1","C0001","Item 1","0.25","1001.5","1")"));
    // The third table line is the added row: embedded quotes are doubled, the comma and markup
    // stay inside the quotes, and 1234.5678 keeps all its decimals.
    EXPECT_EQ(lines[table + 3], QStringLiteral(R"("3","Q""1","Shirt, ""big"" <b>&</b> Ünïcode","5.25","1234.5678","7.5")"));
    // A negative quantity and a zero price are written plainly.
    EXPECT_EQ(lines[table + 4], QStringLiteral(R"("4","NEG","Returned","0.125","0","-70.5")"));
    // The totals line under the rows: 1 + 2 + 7.5 - 70.5.
    EXPECT_TRUE(lines[table + 5].endsWith(QStringLiteral(R"(,"-60")"))) << lines[table + 5].toStdString();
    // A blank line, then the footer.
    EXPECT_EQ(lines[table + 6], QString());
    EXPECT_TRUE(lines[table + 7].startsWith(QStringLiteral(R"("Physical Count By :)"))) << lines[table + 7].toStdString();
}

TEST(Export, CsvLeavesOutHiddenColumns)
{
    QTemporaryDir dir;
    Report report = awkwardListing(2);
    // Hiding the unit cost switch drops the UNIT COST column from the table.
    report.editLayout().setVisible(pdadata::UnitCostSwitch, false);
    const QString path = dir.filePath(QStringLiteral("listing.csv"));
    writeCsv(report, path);
    // The heading line, framed by line ends, now has five columns.
    EXPECT_TRUE(readText(path).contains(QStringLiteral("\r\n" R"("NO","CODE","DESCRIPTION","UNIT PRICE","QUANTITY")" "\r\n")));
}

TEST(Export, HtmlIsOneEscapedTableWithHeadingsRowsAndTotal)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("listing.html"));
    // Thirty handheld rows plus the added one make 31 table rows.
    writeHtml(awkwardListing(30), path);
    const QString html = readText(path);
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<p>Tavora &amp; Sons</p>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<p>Pda Palm Data Report By Shelf</p>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<p>STORE : 001 (Main)</p>")));
    EXPECT_TRUE(html.contains(QStringLiteral(">UNIT PRICE</th>")));
    // Quotes, angle brackets and ampersands in cell text are escaped, so the markup shows as text.
    EXPECT_TRUE(html.contains(QStringLiteral(">Shirt, &quot;big&quot; &lt;b&gt;&amp;&lt;/b&gt; Ünïcode</td>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>&</b>")));
    // One heading row, 31 data rows and one total row.
    EXPECT_EQ(html.count(QStringLiteral("<tr>")), 1 + 31 + 1);  // headings, rows, total
    // Quantities 1..30 and 2 more.
    EXPECT_TRUE(html.contains(QStringLiteral("<td style=\"text-align:right\">467</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<p>Physical Count By :")));
}

TEST(Export, XlsxIsAWorkbookWithNumbersAsNumbers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("balance.xlsx"));
    Report report(pdaPalmStockBalanceLayout(), balanceRows(20));
    report.editLayout().setText(stockbalance::Store, QStringLiteral("002"));
    writeXlsx(report, path);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The first four bytes are the ZIP local file header signature that an xlsx package starts
    // with.
    EXPECT_EQ(file.read(4), QByteArray("PK\x03\x04", 4));
    file.close();
    // The unzip tool lists the package parts, then tests the archive.
    const QString listing = runTool(QStringLiteral("unzip"), {QStringLiteral("-l"), path});
    for (const char *part : {"[Content_Types].xml", "xl/workbook.xml", "xl/worksheets/sheet1.xml", "xl/styles.xml"})
        EXPECT_TRUE(listing.contains(QString::fromLatin1(part))) << part;
    runTool(QStringLiteral("unzip"), {QStringLiteral("-tq"), path});

    // The texts, heading lines and product codes among them, sit in the shared strings part.
    const QString strings = runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")});
    for (const char *text : {"Pda Palm Stock Balance Report", "STORE : 002", "PC QTY", "VARIANCE", "P0020", "TOTAL :"})
        EXPECT_TRUE(strings.contains(QString::fromLatin1(text))) << text;
    const QString sheet = runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
    // The variance total (0) and the PC total (210) are number cells.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>210</v>"))) << sheet.left(2000).toStdString();
    const QString workbook = runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/workbook.xml")});
    // The sheet is named after the report title.
    EXPECT_TRUE(workbook.contains(QStringLiteral("name=\"Pda Palm Stock Balance Report\"")));
}

TEST(Export, PngIsOneImagePerPageNumberedToSortInPageOrder)
{
    QTemporaryDir dir;
    const Report longReport = awkwardListing(80);
    // Between 2 and 9 pages, so one digit would do, yet the names still use two.
    const size_t pages = longReport.pages().size();
    ASSERT_GT(pages, 1u);
    ASSERT_LT(pages, 10u);
    const QStringList files = exportReport(longReport, ExportFormat::Png, dir.filePath(QStringLiteral("listing.png")));
    ASSERT_EQ(size_t(files.size()), pages);
    // The page number goes between the stem and the suffix of the given path.
    EXPECT_EQ(QFileInfo(files.first()).fileName(), QStringLiteral("listing-01.png"));
    EXPECT_EQ(QFileInfo(files.last()).fileName(), QStringLiteral("listing-0%1.png").arg(pages));
    for (const QString &file : files) {
        const QImage image(file);
        ASSERT_FALSE(image.isNull()) << file.toStdString();
        EXPECT_EQ(image.size(), QSize(1240, 1754));  // A4 at 150 dots per inch
    }

    const QString single = dir.filePath(QStringLiteral("short.png"));
    // A one-page export keeps the path as given, with no number.
    EXPECT_EQ(exportReport(awkwardListing(2), ExportFormat::Png, single), QStringList{single});
    EXPECT_FALSE(QImage(single).isNull());

    // As many digits as the page count has: pages 9 to 10 of 10 or more
    // pages, 99 to 100 of 100 or more. Names in page order sort in page order.
    const struct {
        int rows;
        PageRange range;
        QStringList names;
    } cases[] = {
        {500, {9, 10}, {"long-09.png", "long-10.png"}},
        {4000, {99, 100}, {"long-099.png", "long-100.png"}},
    };
    for (const auto &c : cases) {
        QTemporaryDir folder;
        const Report report = awkwardListing(c.rows);
        // The report has enough pages to hold the range.
        ASSERT_GE(int(report.pages().size()), c.range.last);
        QStringList names;
        // Only the pages in the range are written, each named by its page number in the report.
        for (const QString &file : exportReport(report, ExportFormat::Png, folder.filePath(QStringLiteral("long.png")), c.range))
            names << QFileInfo(file).fileName();
        EXPECT_EQ(names, c.names);
        QStringList sorted = names;
        sorted.sort();
        // Sorting the names as text keeps them in page order.
        EXPECT_EQ(sorted, names);
    }
}

TEST(Export, AFileThatCannotBeWrittenGivesAnErrorNamingIt)
{
    QTemporaryDir dir;
    // The folder is never created, so each write fails.
    const QString folder = dir.filePath(QStringLiteral("no such folder"));
    for (ExportFormat format : allExportFormats()) {
        const QString path = folder + QStringLiteral("/report") + exportFormatSuffix(format);
        try {
            exportReport(awkwardListing(2), format, path);
            // Reached only if no ExportError was thrown.
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const ExportError &error) {
            // The message names the path that could not be written.
            EXPECT_TRUE(QString::fromStdString(error.what()).contains(path)) << error.what();
        }
    }
}

// A front end follows the painting page by page: every page of the range
// is told once, counted against the range.
TEST(Export, PagedFormatsTellEachPagePainted)
{
    QTemporaryDir dir;
    const Report report = awkwardListing(250);
    const int pages = int(report.pages().size());
    // More than three pages, so pages 2 to 3 are only part of the report.
    ASSERT_GT(pages, 3);
    for (ExportFormat format : {ExportFormat::Pdf, ExportFormat::Png}) {
        SCOPED_TRACE(exportFormatName(format).toStdString());
        std::vector<std::pair<int, int>> told;
        exportReport(report, format, dir.filePath(QStringLiteral("out") + exportFormatSuffix(format)), {2, 3},
                     [&](int painted, int total) { told.emplace_back(painted, total); });
        // The counts run within the range, 1 and 2 of 2, not the page numbers 2 and 3.
        EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    }
}
