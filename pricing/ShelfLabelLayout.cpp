/*
 * Builds the built-in shelf-label layout and registers it. The layout is a borderless A4 label
 * sheet with one detail band, one label high, holding eight elements whose boxes are given in
 * millimetres inside the label. The helper add fills an Element from a box, font size, alignment
 * and weight, then appends it to a band. It returns the band's stored copy, so a caller can set
 * further fields on it.
 */
#include "ShelfLabelLayout.h"

#include "BuiltInLayouts.h"

#include <QRectF>

namespace brindler::report
{

namespace
{

Element &add(Band &band, const QString &name, ElementKind kind, const QString &column, QRectF box, double points,
             Align align = Align::Left, bool bold = false)
{
    Element e;
    e.name = name;
    e.kind = kind;
    e.field = column;
    e.x = box.x();
    e.y = box.y();
    e.width = box.width();
    e.height = box.height();
    e.font.size = points;
    e.font.bold = bold;
    e.align = align;
    band.elements.push_back(e);
    // Returns the element held by the band, not the local e, so a chained assignment such as the
    // PLU caption's text reaches the printed element.
    return band.elements.back();
}

} // namespace

ReportLayout shelfLabelLayout()
{
    using namespace shelflabels;
    ReportLayout layout;
    layout.title = QStringLiteral("Shelf Labels");
    // The sheet's labels run edge to edge across A4 (3 x 70 mm); half a
    // millimetre above and below the 8 x 37 mm rows.
    LabelSheet sheet;
    layout.labels = sheet;
    layout.page.marginLeft = layout.page.marginRight = 0;
    layout.page.marginTop = layout.page.marginBottom = 0.5;

    // Inside a label: 2 mm clear of its edges, where die-cut sheets shift.
    Band &label = layout.addBand(BandKind::Detail, sheet.labelHeight);
    // Boxes are {x, y, width, height}; on a 70 mm label, x 2 plus width 66 ends at 68, keeping the
    // 2 mm clearance on the right, as do Price (24 + 44) and the offer elements (43 + 25).
    add(label, QStringLiteral("Description"), ElementKind::Field, DescriptionColumn, {2, 1.5, 66, 6}, 11, Align::Left,
        true);
    add(label, QStringLiteral("Plu Label"), ElementKind::Text, {}, {2, 8, 9, 4}, 7).text = QStringLiteral("PLU");
    add(label, QStringLiteral("Plu Code"), ElementKind::Field, PluCodeColumn, {2, 12, 22, 4}, 8);
    add(label, QStringLiteral("Price"), ElementKind::Field, PriceColumn, {24, 7.5, 44, 11.5}, 28, Align::Right, true);
    add(label, QStringLiteral("Barcode"), ElementKind::Barcode, BarcodeColumn, {2, 19.5, 40, 16}, 8);
    add(label, QStringLiteral("Offer Caption"), ElementKind::Field, OfferCaptionColumn, {43, 20, 25, 4}, 8,
        Align::Center, true);
    add(label, QStringLiteral("Offer Price"), ElementKind::Field, OfferPriceColumn, {43, 24, 25, 7}, 16, Align::Center,
        true);
    add(label, QStringLiteral("Offer Dates"), ElementKind::Field, OfferDatesColumn, {43, 31, 25, 4}, 6.5,
        Align::Center);
    return layout;
}

void registerPricingLayouts()
{
    // Registers the builder function itself under the shelf-label file name, not a layout built
    // here.
    registerBuiltInLayout({shelflabels::FileName, shelfLabelLayout});
}

} // namespace brindler::report
