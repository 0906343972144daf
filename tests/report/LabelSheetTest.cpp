// Label sheets and barcode elements: where the labels land on the pages,
// and that the printed bars read back as the codes they carry.

#include "BarcodeReader.h"
#include "BarcodeSymbol.h"
#include "LayoutFile.h"
#include "ReportExport.h"
#include "ReportTestSupport.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace brindler::report;
using namespace brindler::report::test;


// Each case first checks the symbology picked for its code; then all codes print on one label
// sheet as a 300 dpi PNG, and the codes decoded from that image must match the printed codes once
// these are sorted.
TEST(LabelSheet, PrintedBarsReadBackAsTheirCodes)
{
    struct Case {
        const char *code;
        Symbology symbology;
    };
    // Only 13 digits with a matching check digit become Ean13; anything else, including 12 digits
    // or a wrong check digit, falls back to Code128.
    const Case cases[] = {
        {"4006381333931", Symbology::Ean13},
        {"5901234123457", Symbology::Ean13},
        {"2012345678903", Symbology::Ean13},
        {"ABC-123", Symbology::Code128},
        {"Shelf 42/b", Symbology::Code128},
        {"12345", Symbology::Code128},          // too short for an EAN
        {"4006381333932", Symbology::Code128},  // wrong check digit
        {"400638133393", Symbology::Code128},   // 12 digits are not taken as an EAN
        {"P0001", Symbology::Code128},
    };
    QStringList codes;
    for (const Case &c : cases) {
        codes << QString::fromLatin1(c.code);
        EXPECT_EQ(symbologyOf(codes.last()), c.symbology) << c.code;
    }
    // The last two arguments are the left and top offsets of the grid, as the placement test below
    // shows; codeRows gives one row per code.
    const Report report(labelLayout(LabelSheet{}, 0, 0.5), codeRows(codes));
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("labels.png"));
    // One page of labels yields exactly the file named, with no page suffix.
    ASSERT_EQ(writePng(report, png, {}, 300), QStringList{png});
    test::keepCopy(png);
    codes.sort();
    EXPECT_EQ(brindler::test::decodedCodes({png}), codes);
}

// Codes that cannot become bars: empty or blank codes yield no items at all, a character beyond
// Latin-1 yields the code as a single text item, while a control character still yields bars.
TEST(LabelSheet, CodesWithoutBarsPrintAsTextOrNothing)
{
    struct Case {
        const char *what;
        QString code;
        bool bars;
        QString text;  // the one text item when there are no bars
    };
    const Case cases[] = {
        {"empty", QString(), false, QString()},
        {"blanks", QStringLiteral("   "), false, QString()},
        {"beyond Latin-1", QStringLiteral("PRICE 5 €"), false, QStringLiteral("PRICE 5 €")},
        {"a control character", QStringLiteral("A\u0001B"), true, QString()},
    };
    Element element;
    element.name = QStringLiteral("Bars");
    element.kind = ElementKind::Barcode;
    const QRectF box(10, 10, 40, 15);
    for (const Case &c : cases) {
        const auto items = barcodeItems(c.code, box, element);
        // Bars are drawn as Fill items, so any Fill item means the code went out as bars.
        const bool bars = std::any_of(items.begin(), items.end(),
                                      [](const RenderedItem &item) { return item.kind == RenderedItem::Fill; });
        EXPECT_EQ(bars, c.bars) << c.what;
        for (const RenderedItem &item : items)
            EXPECT_TRUE(box.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(item.rect)) << c.what;
        if (!c.bars) {
            ASSERT_EQ(items.size(), c.text.isEmpty() ? 0u : 1u) << c.what;
            if (!c.text.isEmpty()) {
                EXPECT_EQ(items.front().text, c.text) << c.what;
            }
        }
    }
}

TEST(LabelSheet, LabelsFillTheSheetAcrossThenDownThenANewPage)
{
    // 3 x 8 labels of 66 x 35 mm with gaps of 2 mm across and 1 mm down,
    // inside 4 mm margins: the grid fills A4 exactly.
    const LabelSheet sheet{66, 35, 3, 8, 2, 1};
    // Fields run width, height, columns, rows, gap across and gap down, giving a pitch of 68 mm
    // across and 36 mm down; with left 4 and top 5, 4 + 3*66 + 2*2 = 206 and 5 + 8*35 + 7*1 = 292
    // mm.
    const ReportLayout layout = labelLayout(sheet, 4, 5);
    // The label layout has to survive a JSON round trip before its pages are checked.
    ASSERT_EQ(layoutFromJson(layoutToJson(layout)), layout);

    QStringList codes;
    for (int n = 1; n <= 25; ++n)
        codes << QStringLiteral("P%1").arg(n, 4, 10, QLatin1Char('0'));
    // 25 labels at 24 per sheet fill one page and spill one label onto a second.
    const auto pages = layOutPages(layout, codeRows(codes), QDateTime());
    ASSERT_EQ(pages.size(), 2u);

    struct Where {
        int page;
        QPointF topLeft;  // of the label's name field
    };
    std::map<QString, Where> names;
    // Keyed by the Name field's text, so each label's page number and top-left corner can be
    // looked up by "Label N".
    for (size_t p = 0; p < pages.size(); ++p)
        for (const RenderedItem &item : pages[p].items)
            if (item.element == QLatin1String("Name"))
                names[item.text] = {int(p) + 1, item.rect.topLeft()};
    ASSERT_EQ(names.size(), 25u);
    // The name field sits 2 mm right of and 1 mm below its label's corner; label 24 (column 3, row
    // 8) lands at 4 + 136 + 2, 5 + 7*36 + 1, and label 25 starts page 2 in the first slot.
    const struct {
        int label;
        int page;
        double x, y;
    } expected[] = {
        {1, 1, 4 + 2, 5 + 1},
        {2, 1, 4 + 68 + 2, 5 + 1},
        {3, 1, 4 + 136 + 2, 5 + 1},
        {4, 1, 4 + 2, 5 + 36 + 1},
        {24, 1, 4 + 136 + 2, 5 + 7 * 36 + 1},
        {25, 2, 4 + 2, 5 + 1},
    };
    for (const auto &e : expected) {
        const Where &where = names.at(QStringLiteral("Label %1").arg(e.label));
        EXPECT_EQ(where.page, e.page) << "label " << e.label;
        EXPECT_NEAR(where.topLeft.x(), e.x, 1e-9) << "label " << e.label;
        EXPECT_NEAR(where.topLeft.y(), e.y, 1e-9) << "label " << e.label;
    }
    // Every bar of a label stays inside its label.
    for (const RenderedPage &page : pages)
        for (const RenderedItem &item : page.items)
            if (item.kind == RenderedItem::Fill) {
                // The frame of a Fill item is the label it belongs to.
                EXPECT_TRUE(item.frame.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(item.rect));
            }
}
