// The handheld reports' built-in layouts hold what the two printed reports
// show, in order, and are registered for report-layout.

#include "BuiltInLayouts.h"
#include "HandheldLayouts.h"

#include <gtest/gtest.h>
#include <algorithm>

using namespace brindler::report;

namespace {

// A band's elements top to bottom, left to right, each as one word of what
// it prints: the text, "field:COLUMN", "sum:EXPR", "calc:EXPR", or its kind.
QStringList contentOf(const ReportLayout &layout, BandKind kind)
{
    // A missing band gives a single marker word, so the comparison fails with a readable
    // difference.
    const Band *band = layout.band(kind);
    if (!band)
        return {QStringLiteral("(no band)")};
    std::vector<const Element *> elements;
    for (const Element &e : band->elements)
        elements.push_back(&e);
    // Rows are ordered by y rounded to whole units, then by x: y values of 9.8 and 10.2 both round
    // to 10, so they sort by x as one line.
    std::stable_sort(elements.begin(), elements.end(), [](const Element *a, const Element *b) {
        return qRound(a->y) != qRound(b->y) ? a->y < b->y : a->x < b->x;
    });
    QStringList words;
    for (const Element *e : elements) {
        switch (e->kind) {
        // A text element with empty text is filled at run time, so it shows as its name in
        // brackets, such as "[Company]".
        case ElementKind::Text: words << (e->text.isEmpty() ? QStringLiteral("[%1]").arg(e->name) : e->text); break;
        case ElementKind::Field: words << QStringLiteral("field:") + e->field; break;
        case ElementKind::Computed: words << QStringLiteral("calc:") + e->expression; break;
        case ElementKind::Total: words << QStringLiteral("sum:") + e->expression; break;
        // A page number shows its template text, "Page : {page} of {pages}".
        case ElementKind::PageNumber: words << e->text; break;
        // Other kinds appear by kind name, such as "rule", "short-rule" or "running-number".
        default: words << elementKindName(e->kind);
        }
    }
    return words;
}

struct Expected {
    BandKind band;
    QStringList content;
};

// The footer both layouts share: two signature lines, the print date and time, and the page count.
const QStringList Footer{QStringLiteral("Physical Count By :"), QStringLiteral("short-rule"),
                         QStringLiteral("Cross Checked By :"), QStringLiteral("short-rule"),
                         QStringLiteral("print-date-time"), QStringLiteral("Page : {page} of {pages}")};

} // namespace

TEST(HandheldLayouts, HandheldListingShowsItsHeadingsColumnsTotalAndSignatures)
{
    const ReportLayout layout = pdaPalmDataLayout();
    const Expected expected[] = {
        {BandKind::PageHeader,
         {"[Company]", "Pda Palm Data Report By Shelf", "STORE :", "[Store]", "FILE :", "[File]", "SHELF :",
          "[Shelf]", "CODE TYPE :", "[Code Type]"}},
        {BandKind::ColumnHeader,
         {"rule", "NO", "CODE", "DESCRIPTION", "UNIT COST", "UNIT PRICE", "QUANTITY", "rule"}},
        {BandKind::Detail,
         {"running-number", "field:CODE", "field:DESCRIP", "field:COST", "field:PRICE", "field:QUANTITY",
          "short-rule"}},
        {BandKind::Summary, {"rule", "TOTAL :", "sum:QUANTITY", "double-rule"}},
        {BandKind::PageFooter, Footer},
    };
    // Each band is compared as a whole list, so a missing, extra or moved element fails.
    for (const Expected &e : expected)
        EXPECT_EQ(contentOf(layout, e.band), e.content) << bandKindName(e.band).toStdString();

    // The names the dialog switches exist and are what they say.
    for (const QStringList &names : {pdadata::UnitPriceSwitch, pdadata::UnitCostSwitch, pdadata::CertifyLineSwitch})
        for (const QString &name : names)
            EXPECT_NE(layout.element(name), nullptr) << name.toStdString();
    // The price and cost elements the switches hide are bound to the file's PRICE and COST fields.
    EXPECT_EQ(layout.element(pdadata::UnitPrice)->field, QStringLiteral("PRICE"));
    EXPECT_EQ(layout.element(pdadata::UnitCost)->field, QStringLiteral("COST"));
    EXPECT_EQ(layout.element(pdadata::CertifyLine)->kind, ElementKind::ShortRule);
    for (const QString &name : {pdadata::Company, pdadata::Store, pdadata::File, pdadata::Shelf, pdadata::CodeType,
                                pdadata::Quantity, pdadata::TotalQuantity})
        EXPECT_NE(layout.element(name), nullptr) << name.toStdString();
    // The company line is centred.
    EXPECT_EQ(layout.element(pdadata::Company)->align, Align::Center);
}

TEST(HandheldLayouts, StockBalanceReportShowsItsColumnsVarianceAndThreeTotals)
{
    const ReportLayout layout = pdaPalmStockBalanceLayout();
    // The variance is the per-row calculation P_BALANCE - S_BALANCE, summed again in the summary
    // as the third total.
    const Expected expected[] = {
        {BandKind::PageHeader, {"[Company]", "Pda Palm Stock Balance Report", "STORE :", "[Store]"}},
        {BandKind::ColumnHeader,
         {"rule", "NO", "PLU CODE", "DESCRIPTION", "PC QTY", "PDA QTY", "VARIANCE", "rule"}},
        {BandKind::Detail,
         {"running-number", "field:M_PLUCODE", "field:M_DESC", "field:M_COLOR", "field:M_SIZE", "field:S_BALANCE",
          "field:P_BALANCE", "calc:P_BALANCE - S_BALANCE"}},
        {BandKind::Summary,
         {"rule", "TOTAL :", "sum:S_BALANCE", "sum:P_BALANCE", "sum:P_BALANCE - S_BALANCE", "double-rule"}},
        {BandKind::PageFooter, Footer},
    };
    for (const Expected &e : expected)
        EXPECT_EQ(contentOf(layout, e.band), e.content) << bandKindName(e.band).toStdString();
    // Every element named in QuantityElements must exist in the layout.
    for (const QString &name : stockbalance::QuantityElements)
        EXPECT_NE(layout.element(name), nullptr) << name.toStdString();
    EXPECT_NE(layout.element(stockbalance::Store), nullptr);
}

TEST(HandheldLayouts, EveryElementLiesInsideThePageAndItsBand)
{
    for (const ReportLayout &layout : {pdaPalmDataLayout(), pdaPalmStockBalanceLayout()})
        for (const Band &band : layout.bands())
            for (const Element &e : band.elements) {
                EXPECT_GE(e.x, 0) << e.name.toStdString();
                // Each element must end within the page's content width; the 1e-9 allows for
                // floating-point sums of positions.
                EXPECT_LE(e.x + e.width, layout.page.contentWidth() + 1e-9) << e.name.toStdString();
                // y is measured from the band's top, so y + height must stay within the band.
                EXPECT_LE(e.y + e.height, band.height + 1e-9) << e.name.toStdString();
            }
}

TEST(HandheldLayouts, BothAreRegisteredOnceUnderTheirFileNames)
{
    registerHandheldLayouts();
    // Registering a second time must leave each layout listed once.
    registerHandheldLayouts(); // again: replaces, does not add
    QStringList names;
    for (const BuiltInLayout &layout : builtInLayouts())
        names << layout.fileName;
    // The order is the data listing first, then the stock balance report.
    EXPECT_EQ(names, (QStringList{pdadata::FileName, stockbalance::FileName}));
    // Entry 1's make builds the stock balance layout, shown by its title.
    EXPECT_EQ(builtInLayouts()[1].make().title, pdaPalmStockBalanceLayout().title);
}
