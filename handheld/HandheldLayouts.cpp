/*
 * Builds the two handheld report layouts in code, band by band, in millimetres on a 190 mm wide
 * page. BandBuilder appends elements to one band and hands each new element back for further
 * settings. heading(), labelledValue() and signatureFooter() add the parts both reports share. The
 * element names given here are the ones the dialogs and the listing address by name to set text,
 * pictures and visibility, so a renamed element is no longer reached. registerHandheldLayouts()
 * gives both builders to the built-in layout registry under their file names.
 */
#include "HandheldLayouts.h"

#include "BuiltInLayouts.h"

namespace brindler::report {

namespace {

constexpr double Width = 190;  // A4 portrait less 10 mm margins

// Small builders so that each layout reads like the page it draws.
struct BandBuilder {
    // Each builder here wraps the band that addBand() has just returned.
    Band &band;

    // Returns the element stored in the band, not the local copy. Every caller here finishes
    // changing it before adding the next element.
    Element &add(const QString &name, ElementKind kind, double x, double y, double w, double h)
    {
        Element e;
        e.name = name;
        e.kind = kind;
        e.x = x;
        e.y = y;
        e.width = w;
        e.height = h;
        band.elements.push_back(e);
        return band.elements.back();
    }
    Element &text(const QString &name, const QString &text, double x, double y, double w, double h = 5,
                  Align align = Align::Left, bool bold = false)
    {
        Element &e = add(name, ElementKind::Text, x, y, w, h);
        e.text = text;
        e.align = align;
        e.font.bold = bold;
        return e;
    }
    // Data fields sit 0.5 mm into the band and are 5 mm tall, which fits the 6 mm detail bands
    // below.
    Element &field(const QString &name, const QString &column, double x, double w, Align align = Align::Left,
                   const QString &picture = {})
    {
        Element &e = add(name, ElementKind::Field, x, 0.5, w, 5);
        e.field = column;
        e.align = align;
        e.picture = picture;
        return e;
    }
    // Numbers default to the picture "0" and right alignment; a later setPicture() on the
    // element's name replaces the picture.
    Element &number(const QString &name, ElementKind kind, const QString &expression, double x, double y, double w,
                    bool bold = false)
    {
        Element &e = add(name, kind, x, y, w, 5);
        e.expression = expression;
        e.picture = QStringLiteral("0");
        e.align = Align::Right;
        e.font.bold = bold;
        return e;
    }
    // A double rule gets 2 mm of height, a single rule 1 mm.
    void rule(const QString &name, double x, double y, double w, ElementKind kind = ElementKind::Rule)
    {
        add(name, kind, x, y, w, kind == ElementKind::DoubleRule ? 2 : 1);
    }
};

void heading(BandBuilder &b, const QString &company, const QString &title)
{
    // Both layouts pass an empty company, and the Company element is filled in later by name. The
    // title runs from 7 to 13 mm, clear of the first labelled row at 15.
    Element &c = b.text(QStringLiteral("Company"), company, 0, 0, Width, 7, Align::Center, true);
    c.font.size = 12;
    Element &t = b.text(QStringLiteral("Title"), title, 0, 7, Width, 6, Align::Center, true);
    t.font.size = 11;
}

void labelledValue(BandBuilder &b, const QString &name, const QString &label, double y)
{
    // The label takes the first 26 mm. The value element takes the plain name with empty text, so
    // setText() on that name fills it, as fillHeading() does with Store, File, Shelf and Code
    // Type.
    b.text(name + QStringLiteral(" Label"), label, 0, y, 26, 5, Align::Left, true);
    b.text(name, QString(), 26, y, Width - 26);
}

void signatureFooter(ReportLayout &layout)
{
    // A 20 mm footer: the signature lines share the row at 3 mm, and the print time and page
    // number follow in 8-point type at 13 mm.
    BandBuilder f{layout.addBand(BandKind::PageFooter, 20)};
    f.text(QStringLiteral("Physical Count Label"), QStringLiteral("Physical Count By :"), 0, 3, 34);
    f.add(QStringLiteral("Physical Count Line"), ElementKind::ShortRule, 35, 3, 55, 5);
    f.text(QStringLiteral("Cross Checked Label"), QStringLiteral("Cross Checked By :"), 100, 3, 34);
    f.add(QStringLiteral("Cross Checked Line"), ElementKind::ShortRule, 135, 3, 55, 5);
    Element &printed = f.add(QStringLiteral("Print Date Time"), ElementKind::PrintDateTime, 0, 13, 80, 5);
    printed.font.size = 8;
    Element &page = f.add(QStringLiteral("Page Number"), ElementKind::PageNumber, 110, 13, 80, 5);
    page.text = QStringLiteral("Page : {page} of {pages}");
    page.align = Align::Right;
    page.font.size = 8;
}

} // namespace

ReportLayout pdaPalmDataLayout()
{
    using namespace pdadata;
    ReportLayout layout;
    layout.title = QStringLiteral("Pda Palm Data Report By Shelf");

    // A 37 mm header: the heading reaches 13 mm, then four labelled rows follow 5 mm apart, from
    // 15 to 35 mm.
    BandBuilder h{layout.addBand(BandKind::PageHeader, 37)};
    heading(h, QString(), QStringLiteral("Pda Palm Data Report By Shelf"));
    labelledValue(h, Store, QStringLiteral("STORE :"), 15);
    labelledValue(h, File, QStringLiteral("FILE :"), 20);
    labelledValue(h, Shelf, QStringLiteral("SHELF :"), 25);
    labelledValue(h, CodeType, QStringLiteral("CODE TYPE :"), 30);

    BandBuilder c{layout.addBand(BandKind::ColumnHeader, 8)};
    c.rule(QStringLiteral("Heading Rule Top"), 0, 0, Width);
    // Heading positions and widths match the detail fields below, so each heading stands over its
    // column; for example CODE sits at 13 mm for 28 mm, as the Code field does.
    c.text(QStringLiteral("No Heading"), QStringLiteral("NO"), 0, 1.5, 11, 5, Align::Right, true);
    c.text(QStringLiteral("Code Heading"), QStringLiteral("CODE"), 13, 1.5, 28, 5, Align::Left, true);
    c.text(QStringLiteral("Description Heading"), QStringLiteral("DESCRIPTION"), 43, 1.5, 60, 5, Align::Left, true);
    // The price and cost headings use the header's named constants, so UnitCostSwitch and
    // UnitPriceSwitch hide each heading together with its column.
    c.text(UnitCostHeading, QStringLiteral("UNIT COST"), 105, 1.5, 21, 5, Align::Right, true);
    c.text(UnitPriceHeading, QStringLiteral("UNIT PRICE"), 128, 1.5, 21, 5, Align::Right, true);
    c.text(QStringLiteral("Quantity Heading"), QStringLiteral("QUANTITY"), 151, 1.5, 22, 5, Align::Right, true);
    c.rule(QStringLiteral("Heading Rule Bottom"), 0, 7, Width);

    BandBuilder d{layout.addBand(BandKind::Detail, 6)};
    Element &no = d.add(QStringLiteral("No"), ElementKind::RunningNumber, 0, 0.5, 11, 5);
    no.align = Align::Right;
    d.field(QStringLiteral("Code"), QStringLiteral("CODE"), 13, 28);
    d.field(QStringLiteral("Description"), QStringLiteral("DESCRIP"), 43, 60);
    d.field(UnitCost, QStringLiteral("COST"), 105, 21, Align::Right, QStringLiteral("0.00"));
    d.field(UnitPrice, QStringLiteral("PRICE"), 128, 21, Align::Right, QStringLiteral("0.00"));
    d.field(Quantity, QStringLiteral("QUANTITY"), 151, 22, Align::Right, QStringLiteral("0"));
    // The certify line fills 177 to 190 mm and has no heading; CertifyLineSwitch hides it.
    d.add(CertifyLine, ElementKind::ShortRule, 177, 0.5, 13, 5);

    BandBuilder s{layout.addBand(BandKind::Summary, 10)};
    s.rule(QStringLiteral("Total Rule"), 151, 0, 22);
    // The label ends at 149 mm (99 + 50), just left of the quantity column at 151 mm where the
    // total sits.
    s.text(QStringLiteral("Total Label"), QStringLiteral("TOTAL :"), 99, 1.5, 50, 5, Align::Right, true);
    s.number(TotalQuantity, ElementKind::Total, QStringLiteral("QUANTITY"), 151, 1.5, 22, true);
    s.rule(QStringLiteral("Total Double Rule"), 151, 7, 22, ElementKind::DoubleRule);

    signatureFooter(layout);
    return layout;
}

ReportLayout pdaPalmStockBalanceLayout()
{
    ReportLayout layout;
    layout.title = QStringLiteral("Pda Palm Stock Balance Report");

    // A 22 mm header: the heading and one STORE row at 15 mm.
    BandBuilder h{layout.addBand(BandKind::PageHeader, 22)};
    heading(h, QString(), QStringLiteral("Pda Palm Stock Balance Report"));
    labelledValue(h, stockbalance::Store, QStringLiteral("STORE :"), 15);

    BandBuilder c{layout.addBand(BandKind::ColumnHeader, 8)};
    c.rule(QStringLiteral("Heading Rule Top"), 0, 0, Width);
    c.text(QStringLiteral("No Heading"), QStringLiteral("NO"), 0, 1.5, 11, 5, Align::Right, true);
    c.text(QStringLiteral("Plu Code Heading"), QStringLiteral("PLU CODE"), 13, 1.5, 27, 5, Align::Left, true);
    // DESCRIPTION spans 42 to 130 mm, over the description, colour and size fields, which have no
    // headings of their own.
    c.text(QStringLiteral("Description Heading"), QStringLiteral("DESCRIPTION"), 42, 1.5, 88, 5, Align::Left, true);
    c.text(QStringLiteral("PC Qty Heading"), QStringLiteral("PC QTY"), 131, 1.5, 19, 5, Align::Right, true);
    c.text(QStringLiteral("PDA Qty Heading"), QStringLiteral("PDA QTY"), 151, 1.5, 19, 5, Align::Right, true);
    c.text(QStringLiteral("Variance Heading"), QStringLiteral("VARIANCE"), 171, 1.5, 19, 5, Align::Right, true);
    c.rule(QStringLiteral("Heading Rule Bottom"), 0, 7, Width);

    BandBuilder d{layout.addBand(BandKind::Detail, 6)};
    Element &no = d.add(QStringLiteral("No"), ElementKind::RunningNumber, 0, 0.5, 11, 5);
    no.align = Align::Right;
    d.field(QStringLiteral("Plu Code"), QStringLiteral("M_PLUCODE"), 13, 27);
    d.field(QStringLiteral("Description"), QStringLiteral("M_DESC"), 42, 58);
    d.field(QStringLiteral("Colour"), QStringLiteral("M_COLOR"), 101, 16);
    d.field(QStringLiteral("Size"), QStringLiteral("M_SIZE"), 118, 12);
    d.field(QStringLiteral("PC Qty"), QStringLiteral("S_BALANCE"), 131, 19, Align::Right, QStringLiteral("0"));
    d.field(QStringLiteral("PDA Qty"), QStringLiteral("P_BALANCE"), 151, 19, Align::Right, QStringLiteral("0"));
    // The variance is worked out per row from the data: PDA 8 and PC 10 give -2.
    Element &variance = d.number(QStringLiteral("Variance"), ElementKind::Computed,
                                 QStringLiteral("P_BALANCE - S_BALANCE"), 171, 0.5, 19);
    variance.y = 0.5;

    BandBuilder s{layout.addBand(BandKind::Summary, 10)};
    // One rule from 131 to 190 mm runs above all three total columns.
    s.rule(QStringLiteral("Total Rule"), 131, 0, 59);
    s.text(QStringLiteral("Total Label"), QStringLiteral("TOTAL :"), 81, 1.5, 48, 5, Align::Right, true);
    // These three total names, together with PC Qty, PDA Qty and Variance, are the names
    // stockbalance::QuantityElements lists, so the two must change together.
    s.number(QStringLiteral("Total PC Qty"), ElementKind::Total, QStringLiteral("S_BALANCE"), 131, 1.5, 19, true);
    s.number(QStringLiteral("Total PDA Qty"), ElementKind::Total, QStringLiteral("P_BALANCE"), 151, 1.5, 19, true);
    s.number(QStringLiteral("Total Variance"), ElementKind::Total, QStringLiteral("P_BALANCE - S_BALANCE"), 171, 1.5,
             19, true);
    s.rule(QStringLiteral("Total Double Rule"), 131, 7, 59, ElementKind::DoubleRule);

    signatureFooter(layout);
    return layout;
}

void registerHandheldLayouts()
{
    // Each file name is paired with its builder function rather than with a layout already built.
    registerBuiltInLayout({pdadata::FileName, pdaPalmDataLayout});
    registerBuiltInLayout({stockbalance::FileName, pdaPalmStockBalanceLayout});
}

} // namespace brindler::report
