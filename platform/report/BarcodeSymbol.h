#pragma once
// Barcode elements: libzint encodes the code and hands back its symbol as
// rectangles and strings, which become rendered items in millimetres, so
// the bars print the same in the preview, on paper, in a PDF and a PNG.

#include "Report.h"

#include <QRectF>
#include <QString>
#include <vector>

namespace brindler::report {

enum class Symbology {
    None,    // an empty code: nothing is drawn
    Ean13,   // 13 digits whose last is their valid check digit
    Code128, // every other code
};

// The symbology a code prints in. Blanks around the code do not count.
Symbology symbologyOf(const QString &code);

// The items that draw `code` in `box` (millimetres on the page): bars as
// filled rectangles, scaled to fit the box with their quiet zones, and the
// human-readable text under them. A code that Code 128 cannot carry (a
// character outside Latin-1) prints as plain text in the box instead.
// `element` gives the font of such a text, the alignment of the symbol in
// a wider box, and the element name of every item.
std::vector<RenderedItem> barcodeItems(const QString &code, const QRectF &box, const Element &element);

} // namespace brindler::report
