// Reports written to PDF and read back with poppler: pages, headings on
// every page, totals on the last, page numbers, pictures, hidden elements.

#include "HandheldLayouts.h"
#include "ReportExport.h"
#include "ReportTestSupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brindler::report;
using namespace brindler::report::test;

namespace {

// Fills the header texts and a fixed print time, so the text read back from the PDF can be matched
// exactly.
Report handheldReport(int rows)
{
    Report report(pdaPalmDataLayout(), handheldRows(rows));
    ReportLayout &layout = report.editLayout();
    layout.setText(pdadata::Company, QStringLiteral("Tavora Demo Shop 123-456"));
    layout.setText(pdadata::Store, QStringLiteral("001 (Main Street)"));
    layout.setText(pdadata::File, QStringLiteral("/site/Pda/001#A12.dbf"));
    layout.setText(pdadata::Shelf, QStringLiteral("A12"));
    layout.setText(pdadata::CodeType, QStringLiteral("Plu Code"));
    report.setPrintedAt(QDateTime(QDate(2009, 11, 30), QTime(17, 45)));
    return report;
}

// Rows of the detail band on a laid-out page.
int detailRowsOn(const RenderedPage &page)
{
    // Each detail row lays out one Code item, so counting them counts the rows.
    return int(std::count_if(page.items.begin(), page.items.end(),
                             [](const RenderedItem &i) { return i.element == QLatin1String("Code"); }));
}

} // namespace

// 300 rows must span more than two PDF pages, as many as pages() reports. Every page carries all
// headings and "Page : n of N", and only the last carries the total. The codes C0001 to C0300
// appear once each, in order, continuing across pages.
TEST(Render, AFewHundredRowsPaginateWithHeadingsOnEveryPageAndTheTotalOnTheLast)
{
    QTemporaryDir dir;
    const int rows = 300;
    const Report report = handheldReport(rows);
    const QString pdf = dir.filePath(QStringLiteral("listing.pdf"));
    writePdf(report, pdf);
    keepCopy(pdf);

    const int pages = pdfPageCount(pdf);
    ASSERT_GT(pages, 2);
    EXPECT_EQ(pages, int(report.pages().size()));

    int codesSeen = 0;
    for (int page = 1; page <= pages; ++page) {
        const QString text = pdfText(pdf, page);
        SCOPED_TRACE("page " + std::to_string(page));
        for (const char *heading : {"Tavora Demo Shop 123-456", "Pda Palm Data Report By Shelf", "STORE :",
                                    "001 (Main Street)", "FILE :", "/site/Pda/001#A12.dbf", "SHELF :", "CODE TYPE :",
                                    "Plu Code", "UNIT COST", "UNIT PRICE", "QUANTITY", "Physical Count By :",
                                    "Cross Checked By :"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;
        EXPECT_TRUE(text.contains(QStringLiteral("Page : %1 of %2").arg(page).arg(pages)));
        EXPECT_EQ(text.contains(QStringLiteral("TOTAL :")), page == pages);
        // Every row once, in order, continuing from the page before.
        const auto matches = QRegularExpression(QStringLiteral("\\bC(\\d{4})\\b")).globalMatch(text);
        for (auto it = matches; it.hasNext();) {
            const int code = it.next().captured(1).toInt();
            EXPECT_EQ(code, codesSeen + 1);
            codesSeen = code;
        }
    }
    EXPECT_EQ(codesSeen, rows);
    // Quantities 1..300 add up to 45150; the quantity picture has no decimals.
    EXPECT_TRUE(pdfText(pdf, pages).contains(QRegularExpression(QStringLiteral("TOTAL :\\s+45150\\b"))));
}

TEST(Render, ASummaryThatDoesNotFitGoesToAPageOfItsOwnWithHeadings)
{
    // The first page of a 500-row report shows how many rows a full page holds; that many rows
    // fill page 1 and leave no room for the summary, which must move to a second page of its own
    // that still has the page headings.
    const int perPage = detailRowsOn(handheldReport(500).pages().front());
    ASSERT_GT(perPage, 10);
    const auto pages = handheldReport(perPage).pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(detailRowsOn(pages[0]), perPage);
    EXPECT_EQ(detailRowsOn(pages[1]), 0);
    const auto hasElement = [](const RenderedPage &page, const char *name) {
        return std::any_of(page.items.begin(), page.items.end(),
                           [&](const RenderedItem &i) { return i.element == QLatin1String(name); });
    };
    EXPECT_TRUE(hasElement(pages[1], "Title"));
    EXPECT_TRUE(hasElement(pages[1], "Total Quantity"));
    EXPECT_FALSE(hasElement(pages[0], "Total Quantity"));
}

// Zero rows still give one page, headings and a total of 0.
TEST(Render, AnEmptyReportIsOnePageWithHeadingsAndAZeroTotal)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("empty.pdf"));
    writePdf(handheldReport(0), pdf);
    EXPECT_EQ(pdfPageCount(pdf), 1);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Page : 1 of 1")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("TOTAL :\\s+0\\b"))));
}

// Each picture is applied to its element before export; the total 1 + 2 + 3 = 6 goes through
// "#,##0.00".
TEST(Render, PicturesFormatTheNumbersOfFieldsAndTotals)
{
    QTemporaryDir dir;
    Report report = handheldReport(3);
    report.editLayout().setPicture(pdadata::UnitPrice, QStringLiteral("#,##0.00"));
    report.editLayout().setPicture(pdadata::UnitCost, QStringLiteral("0.000"));
    report.editLayout().setPicture(pdadata::Quantity, QStringLiteral("0.0"));
    report.editLayout().setPicture(pdadata::TotalQuantity, QStringLiteral("#,##0.00"));
    const QString pdf = dir.filePath(QStringLiteral("pictures.pdf"));
    writePdf(report, pdf);
    const QString text = pdfText(pdf);
    // Row 2: cost 0.5, price 1002.5, quantity 2.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("C0002\\s+Item 2\\s+0\\.500\\s+1,002\\.50\\s+2\\.0"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("TOTAL :\\s+6\\.00"))));
}

TEST(Render, HiddenElementsLeaveNoTrace)
{
    QTemporaryDir dir;
    Report report = handheldReport(5);
    // UnitPriceSwitch names a set of elements, its heading and its values, and every one of them
    // is hidden together.
    report.editLayout().setVisible(pdadata::UnitPriceSwitch, false);
    report.editLayout().setVisible(pdadata::CertifyLineSwitch, false);
    const QString pdf = dir.filePath(QStringLiteral("hidden.pdf"));
    writePdf(report, pdf);
    const QString text = pdfText(pdf);
    EXPECT_FALSE(text.contains(QStringLiteral("UNIT PRICE")));
    EXPECT_FALSE(text.contains(QStringLiteral("1001.50")));  // the price of row 1
    EXPECT_TRUE(text.contains(QStringLiteral("UNIT COST")));
    // Hidden elements must be absent from the laid-out pages, not just left blank in the PDF.
    for (const RenderedPage &page : report.pages())
        for (const RenderedItem &item : page.items)
            EXPECT_FALSE(pdadata::UnitPriceSwitch.contains(item.element) || item.element == pdadata::CertifyLine)
                << item.element.toStdString();
}

// The variance column is P_BALANCE minus S_BALANCE, e.g. 3 - 2 = 1 for row 2, and each column is
// summed for the total.
TEST(Render, StockBalanceReportComputesVarianceAndItsTotals)
{
    QTemporaryDir dir;
    Report report(pdaPalmStockBalanceLayout(), balanceRows(4));
    report.editLayout().setText(stockbalance::Store, QStringLiteral("002"));
    const QString pdf = dir.filePath(QStringLiteral("balance.pdf"));
    writePdf(report, pdf);
    keepCopy(pdf);
    const QString text = pdfText(pdf);
    // Rows: (1,1) (2,3) (3,2) (4,4): variances 0, 1, -1, 0; totals 10, 10, 0.
    EXPECT_TRUE(text.contains(QStringLiteral("Pda Palm Stock Balance Report")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("STORE :\\s+002"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("P0002\\s+Balance item 2\\s+RED\\s+XL\\s+2\\s+3\\s+1\\b"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("P0003.*\\s3\\s+2\\s+-1\\b"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("TOTAL :\\s+10\\s+10\\s+0\\b"))));
}

// With caching on, pages() keeps its result until the layout is edited through editLayout, which
// drops the cache; once caching is switched off, pages() stores nothing.
TEST(Render, CachedPagesAreKeptUntilTheLayoutChanges)
{
    Report report = handheldReport(40);
    report.setCachePages(true);
    EXPECT_FALSE(report.hasCachedPages());
    const auto first = report.pages();
    EXPECT_TRUE(report.hasCachedPages());
    report.editLayout().setText(QStringLiteral("Title"), QStringLiteral("Changed"));
    EXPECT_FALSE(report.hasCachedPages());
    const auto second = report.pages();
    // Returns the Title text on the first page, or an empty string if there is none.
    const auto title = [](const std::vector<RenderedPage> &pages) {
        for (const RenderedItem &item : pages.front().items)
            if (item.element == QLatin1String("Title"))
                return item.text;
        return QString();
    };
    EXPECT_EQ(title(first), QStringLiteral("Pda Palm Data Report By Shelf"));
    EXPECT_EQ(title(second), QStringLiteral("Changed"));

    report.setCachePages(false);
    report.pages();
    EXPECT_FALSE(report.hasCachedPages());
}
