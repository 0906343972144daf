#include "BarcodeSymbol.h"

#include <zint.h>

#include <algorithm>
#include <memory>

namespace brindler::report {

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};
using SymbolPointer = std::unique_ptr<zint_symbol, SymbolDeleter>;

// An encoded symbol with its vector output, or null when zint refuses the
// code in that symbology (a warning still gives a symbol).
SymbolPointer encode(int symbology, const QByteArray &utf8)
{
    SymbolPointer symbol(ZBarcode_Create());
    if (!symbol)
        return nullptr;
    symbol->symbology = symbology;
    symbol->input_mode = UNICODE_MODE;
    symbol->output_options |= BARCODE_QUIET_ZONES;
    symbol->show_hrt = 1;
    const auto *data = reinterpret_cast<const unsigned char *>(utf8.constData());
    if (ZBarcode_Encode(symbol.get(), data, int(utf8.size())) >= ZINT_ERROR)
        return nullptr;
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector)
        return nullptr;
    return symbol;
}

bool isThirteenDigits(const QString &code)
{
    return code.size() == 13 &&
           std::all_of(code.begin(), code.end(), [](QChar c) { return c.isDigit() && c < QChar(128); });
}

// zint checks the check digit of an EAN-13 and refuses a wrong one; such a
// code, like any other, goes to Code 128.
std::pair<Symbology, SymbolPointer> encodeCode(const QString &code)
{
    const QByteArray utf8 = code.toUtf8();
    if (isThirteenDigits(code))
        if (SymbolPointer symbol = encode(BARCODE_EANX, utf8))
            return {Symbology::Ean13, std::move(symbol)};
    return {Symbology::Code128, encode(BARCODE_CODE128, utf8)};
}

// Where a y of the symbol lands in the box: the bars stretch to fill the
// height the text leaves, the text band below them keeps the symbol's
// proportions.
struct VerticalMap {
    double top, barsBottom, barsScale, scale;
    double operator()(double y) const
    {
        return y <= barsBottom ? top + y * barsScale : top + barsBottom * barsScale + (y - barsBottom) * scale;
    }
};

constexpr double MillimetresPerPoint = 25.4 / 72;
// The widest bar module drawn (twice the EAN nominal); wider only looks odd.
constexpr double WidestModule = 0.66;

} // namespace

Symbology symbologyOf(const QString &code)
{
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        return Symbology::None;
    return encodeCode(trimmed).first;
}

std::vector<RenderedItem> barcodeItems(const QString &code, const QRectF &box, const Element &element)
{
    std::vector<RenderedItem> items;
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty() || box.width() <= 0 || box.height() <= 0)
        return items;
    const SymbolPointer symbol = encodeCode(trimmed).second;
    if (!symbol) {
        RenderedItem text;
        text.rect = box;
        text.text = trimmed;
        text.font = element.font;
        text.align = element.align;
        text.element = element.name;
        items.push_back(std::move(text));
        return items;
    }

    const zint_vector &vector = *symbol->vector;
    // The bottom of the shortest bars: the text band starts there (the
    // guard bars of an EAN reach down into it).
    double barsBottom = vector.height;
    double barsLeft = vector.width, barsRight = 0;
    for (const zint_vector_rect *r = vector.rectangles; r; r = r->next) {
        barsBottom = std::min<double>(barsBottom, r->y + r->height);
        barsLeft = std::min<double>(barsLeft, r->x);
        barsRight = std::max<double>(barsRight, r->x + r->width);
    }
    const double textBand = vector.height - barsBottom;
    // Across, the symbol fills the box: wide bars scan best. Down, the text
    // keeps the symbol's proportions and the bars take the height left.
    const double unitsPerModule = symbol->width > 0 ? (barsRight - barsLeft) / symbol->width : 1;
    const double scaleX = std::min(box.width() / vector.width, WidestModule / std::max(unitsPerModule, 1e-9));
    const double scale = std::min(scaleX, box.height() / vector.height);
    const double width = vector.width * scaleX;
    double left = box.left();
    if (element.align == Align::Center)
        left += (box.width() - width) / 2;
    else if (element.align == Align::Right)
        left += box.width() - width;
    const double barsHeight = box.height() - textBand * scale;
    const VerticalMap y{box.top(), barsBottom, barsBottom > 0 ? barsHeight / barsBottom : scale, scale};

    for (const zint_vector_rect *r = vector.rectangles; r; r = r->next) {
        RenderedItem bar;
        bar.kind = RenderedItem::Fill;
        const double top = y(r->y);
        bar.rect = QRectF(left + r->x * scaleX, top, r->width * scaleX, y(r->y + r->height) - top);
        bar.element = element.name;
        items.push_back(std::move(bar));
    }
    for (const zint_vector_string *s = vector.strings; s; s = s->next) {
        RenderedItem text;
        text.text = QString::fromUtf8(reinterpret_cast<const char *>(s->text), s->length);
        text.font.family = element.font.family;
        const double em = s->fsize * scale;
        text.font.size = em / MillimetresPerPoint;
        text.fit = TextFit::ShrinkOnly;
        // zint gives the baseline; the painter centres a line in its box,
        // which puts the baseline about three quarters of an em down.
        const double baseline = y(s->y);
        const double textWidth = (s->width > 0 ? s->width : vector.width) * scaleX;
        const double x = left + s->x * scaleX;
        switch (s->halign) {
        case 1:
            text.align = Align::Left;
            text.rect = QRectF(x, baseline - 0.75 * em, textWidth, em);
            break;
        case 2:
            text.align = Align::Right;
            text.rect = QRectF(x - textWidth, baseline - 0.75 * em, textWidth, em);
            break;
        default:
            text.align = Align::Center;
            text.rect = QRectF(x - textWidth / 2, baseline - 0.75 * em, textWidth, em);
        }
        text.element = element.name;
        items.push_back(std::move(text));
    }
    return items;
}

} // namespace brindler::report
