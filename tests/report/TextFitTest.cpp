// Texts wider than their box: drawn smaller inside the box, figures whole
// whatever it takes, words cut only when a readable size is not enough;
// and the built-in layouts print long running numbers, descriptions and
// amounts whole.

#include "HandheldLayouts.h"
#include "PagePainter.h"
#include "ReportTestSupport.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brindler::report;
using namespace brindler::report::test;

namespace {

// U+2026, the single-character ellipsis that ends a cut text.
const QString Ellipsis = QString(QChar(0x2026));
// 40 characters, as long as a stock item's description may be.
const QString LongDescription = QStringLiteral("STAINLESS STEEL KITCHEN KNIFE SET 5 PCS");
// Forty W's, the case expected to be cut even at the smallest readable size.
const QString WidestDescription = QString(40, QLatin1Char('W'));

struct FitCase {
    const char *what;
    QString text;
    TextFit fit;
    double width;  // millimetres
    Align align;
    bool whole;    // printed in full, else cut with an ellipsis
};

// The first three cases are figures that must stay whole even in boxes far too narrow. Only the
// last case is expected to be cut, so the PDF should hold exactly one ellipsis.
const FitCase FitCases[] = {
    {"running number 10,000 in 9 mm", QStringLiteral("10000"), TextFit::ShrinkOnly, 9, Align::Right, true},
    {"amount in a narrow column", QStringLiteral("1,234,567.89"), TextFit::ShrinkOnly, 14, Align::Right, true},
    {"figure far too wide", QStringLiteral("-123,456,789,012.00"), TextFit::ShrinkOnly, 8, Align::Left, true},
    {"40-character description in 46 mm", LongDescription, TextFit::ShrinkThenCut, 46, Align::Left, true},
    {"short text at its size", QStringLiteral("Item 1"), TextFit::ShrinkThenCut, 30, Align::Center, true},
    {"widest 40 characters in 46 mm", WidestDescription, TextFit::ShrinkThenCut, 46, Align::Left, false},
};

// The box is 5 mm high at x = 20 mm. The element is named after the case, so failures can be
// traced to it.
RenderedItem itemOf(const FitCase &c, double top)
{
    RenderedItem item;
    item.rect = QRectF(20, top, c.width, 5);
    item.text = c.text;
    item.fit = c.fit;
    item.align = c.align;
    item.element = QString::fromLatin1(c.what);
    return item;
}

// Left and right edges (in dots) of the ink in an image, or -1, -1.
std::pair<int, int> inkColumns(const QImage &image)
{
    int left = -1, right = -1;
    // Columns are scanned left to right, and each column stops at its first dark pixel (gray below
    // 200). left ends as the first inked column and right as the last.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 200) {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
    return {left, right};
}

} // namespace

TEST(TextFit, TextsStayInsideTheirBoxAndOnlyWordsAreEverCut)
{
    constexpr int Dpi = 150;
    QTemporaryDir dir;
    RenderedPage all;
    double top = 20;
    for (const FitCase &c : FitCases) {
        SCOPED_TRACE(c.what);
        // Alone on an image: no ink left or right of the box.
        RenderedPage page;
        page.items.push_back(itemOf(c, 20));
        // An A4-wide strip 40 mm high at 150 dpi: 210 / 25.4 × 150 ≈ 1240 dots by 236.
        QImage image(qRound(210 / 25.4 * Dpi), qRound(40 / 25.4 * Dpi), QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(Dpi / 0.0254));
        image.setDotsPerMeterY(qRound(Dpi / 0.0254));
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            paintPage(painter, image, page);
        }
        const auto [left, right] = inkColumns(image);
        // About 5.906 dots per mm, so the box starts near dot 118. One dot of slack on each side
        // allows for anti-aliasing.
        const double dots = Dpi / 25.4;
        ASSERT_GE(left, 0);
        EXPECT_GE(left, qFloor(20 * dots) - 1);
        EXPECT_LE(right, qCeil((20 + c.width) * dots) + 1);
        // Each case is placed 10 mm below the last, so the six texts fall on separate lines of one
        // PDF page.
        all.items.push_back(itemOf(c, top));
        top += 10;
    }

    // On a PDF page: figures and words that fit at a readable size are
    // there in full; a text that does not is cut with an ellipsis.
    const QString pdf = dir.filePath(QStringLiteral("fit.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(1200);
        paintPages(writer, PageSetup(), {all});
    }
    keepCopy(pdf);
    const QString text = pdfText(pdf);
    for (const FitCase &c : FitCases) {
        SCOPED_TRACE(c.what);
        if (c.whole) {
            // Whole texts must appear character for character in pdftotext's output.
            EXPECT_TRUE(text.contains(c.text)) << text.toStdString();
        } else {
            EXPECT_FALSE(text.contains(c.text));
            // The cut text must be absent in full but still show its first 10 characters.
            EXPECT_TRUE(text.contains(c.text.left(10)));
        }
    }
    EXPECT_EQ(text.count(Ellipsis), 1) << text.toStdString();
}

TEST(TextFit, FiguresAreFiguresAndWordsAreWords)
{
    // COST is given as a padded string rather than a number. The expected fits below depend on the
    // element, not on the value's type.
    const Report report = [] {
        ReportData data({QStringLiteral("CODE"), QStringLiteral("DESCRIP"), QStringLiteral("COST"),
                         QStringLiteral("PRICE"), QStringLiteral("QUANTITY")});
        data.addRow({QStringLiteral("0042"), QStringLiteral("Item"), QStringLiteral(" 2.5 "), 3.0, 4.0});
        return Report(pdaPalmDataLayout(), data);
    }();
    const struct {
        const char *element;
        TextFit fit;
    } expected[] = {
        {"No", TextFit::ShrinkOnly},          {"Code", TextFit::ShrinkThenCut},
        {"Description", TextFit::ShrinkThenCut}, {"Unit Cost", TextFit::ShrinkOnly},
        {"Unit Price", TextFit::ShrinkOnly},  {"Total Quantity", TextFit::ShrinkOnly},
        {"Page Number", TextFit::ShrinkOnly}, {"Print Date Time", TextFit::ShrinkOnly},
        {"Title", TextFit::ShrinkThenCut},
    };
    // Only the first page is searched, so each listed element must be drawn on it.
    const RenderedPage page = report.pages().front();
    for (const auto &e : expected) {
        const auto it = std::find_if(page.items.begin(), page.items.end(),
                                     [&](const RenderedItem &i) { return i.element == QLatin1String(e.element); });
        ASSERT_NE(it, page.items.end()) << e.element;
        EXPECT_EQ(it->fit, e.fit) << e.element;
    }
}

// The built-in layouts from row 10,000 on, with descriptions of 40
// characters and amounts in the millions: every value printed in full.
TEST(TextFit, BuiltInLayoutsPrintLongNumbersDescriptionsAndAmountsWhole)
{
    constexpr int Rows = 10010;
    ReportData listing({QStringLiteral("CODE"), QStringLiteral("DESCRIP"), QStringLiteral("COST"),
                        QStringLiteral("PRICE"), QStringLiteral("QUANTITY")});
    ReportData balance({QStringLiteral("M_PLUCODE"), QStringLiteral("M_DESC"), QStringLiteral("M_COLOR"),
                        QStringLiteral("M_SIZE"), QStringLiteral("S_BALANCE"), QStringLiteral("P_BALANCE")});
    for (int n = 1; n <= Rows; ++n) {
        // Codes are n zero-padded to 13 digits, so n = 10000 gives "0000000010000". The balance
        // rows take the last 8 digits.
        const QString code = QStringLiteral("%1").arg(n, 13, 10, QLatin1Char('0'));
        listing.addRow({code, LongDescription, 1234567.89, 2345678.9, 12345.0});
        balance.addRow({code.right(8), LongDescription, QStringLiteral("NAVY BLUE"), QStringLiteral("XXL"),
                        -12345.0, 123456.0});
    }
    // The totals are 10010 rows times each value: 12345 × 10010 = 123573450; -12345 × 10010 =
    // -123573450; 123456 × 10010 = 1235794560; and the difference 135801 × 10010 = 1359368010.
    const struct {
        const char *what;
        Report report;
        QStringList rowValues;
        QString totals;
    } cases[] = {
        {"handheld listing", Report(pdaPalmDataLayout(), listing),
         {LongDescription, QStringLiteral("1234567.89"), QStringLiteral("2345678.90"), QStringLiteral("12345")},
         QStringLiteral("TOTAL :\\s+123573450\\b")},
        {"stock balance", Report(pdaPalmStockBalanceLayout(), balance),
         {LongDescription, QStringLiteral("NAVY BLUE"), QStringLiteral("-12345"), QStringLiteral("123456"),
          QStringLiteral("135801")},
         QStringLiteral("TOTAL :\\s+-123573450\\s+1235794560\\s+1359368010\\b")},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The last two pages: rows from about 9,950 to 10,010 and the totals.
        const auto pages = c.report.pages();
        const int last = int(pages.size());
        const QString pdf = dir.filePath(QString::fromLatin1(c.what) + QStringLiteral(".pdf"));
        {
            QPdfWriter writer(pdf);
            writer.setResolution(1200);
            // Only the last two pages are painted, so the running numbers have reached 10,000 and
            // more.
            paintPages(writer, c.report.layout().page, pages, {last - 1, last});
        }
        keepCopy(pdf);
        const QString text = pdfText(pdf);
        EXPECT_FALSE(text.contains(Ellipsis)) << text.toStdString();
        // The number must start a line, so it is matched in the running-number column and not
        // inside the zero-padded codes.
        for (const char *number : {"10000", "10010"})
            EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("^\\s*%1\\s").arg(QLatin1String(number)),
                                                         QRegularExpression::MultilineOption)))
                << number << "\n" << text.toStdString();
        for (const QString &value : c.rowValues)
            EXPECT_GE(text.count(value), 20) << value.toStdString() << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression(c.totals))) << text.toStdString();
    }
}
