#include "PagePainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

namespace brindler::report {

namespace {
QFont fontOf(const FontStyle &style)
{
    QFont font(style.family);
    font.setPointSizeF(style.size);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    return font;
}

// Words shrink to this share of their size at most, so they stay readable;
// past it they are cut.
constexpr double SmallestWordScale = 0.6;
// Figures shrink further, down to a size that still draws.
constexpr double SmallestFigurePoints = 1;

// The item's font, or a smaller one when the text is wider than `width`
// (dots on `device`). A shrunk size is measured again, since hinting
// does not scale widths exactly with the size.
QFont fittedFont(const RenderedItem &item, double width, const QPaintDevice &device)
{
    QFont font = fontOf(item.font);
    const double natural = QFontMetricsF(font, &device).horizontalAdvance(item.text);
    if (natural <= width)
        return font;
    const double smallest = item.fit == TextFit::ShrinkOnly ? SmallestFigurePoints : item.font.size * SmallestWordScale;
    double size = item.font.size * width / natural;
    while (size > smallest) {
        font.setPointSizeF(size);
        if (QFontMetricsF(font, &device).horizontalAdvance(item.text) <= width)
            return font;
        size *= 0.97;
    }
    font.setPointSizeF(smallest);
    return font;
}

// Draws a text item in its box (dots). A text longer than its box is drawn
// smaller, never spilled over its neighbour; words too long even then are
// cut with an ellipsis. A smaller text keeps the baseline of the item's
// own size, so it lines up with the other texts of its row.
void drawText(QPainter &painter, const QPaintDevice &device, const RenderedItem &item, const QRectF &box)
{
    const QFontMetricsF natural(fontOf(item.font), &device);
    const QFont font = fittedFont(item, box.width(), device);
    const QFontMetricsF fitted(font, &device);
    const QString text =
        item.fit == TextFit::ShrinkOnly ? item.text : fitted.elidedText(item.text, Qt::ElideRight, box.width());
    const double width = fitted.horizontalAdvance(text);
    double x = box.left();
    if (item.align == Align::Right)
        x = box.right() - width;
    else if (item.align == Align::Center)
        x = box.center().x() - width / 2;
    const double baseline = box.center().y() + (natural.ascent() - natural.descent()) / 2;
    painter.setPen(Qt::black);
    painter.setFont(font);
    painter.drawText(QPointF(x, baseline), text);
}

} // namespace

void paintPage(QPainter &painter, const QPaintDevice &device, const RenderedPage &page)
{
    const double dotsX = device.logicalDpiX() / 25.4;
    const double dotsY = device.logicalDpiY() / 25.4;
    const auto toDots = [&](const QRectF &mm) {
        return QRectF(mm.x() * dotsX, mm.y() * dotsY, mm.width() * dotsX, mm.height() * dotsY);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const RenderedItem &item : page.items) {
        const QRectF rect = toDots(item.rect);
        if (item.kind == RenderedItem::Line) {
            QPen pen(Qt::black);
            pen.setWidthF(std::max(1.0, item.lineWidth * dotsY));
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(QPointF(rect.left(), rect.top()), QPointF(rect.right(), rect.top()));
            continue;
        }
        if (item.kind == RenderedItem::Fill) {
            painter.fillRect(rect, Qt::black);
            continue;
        }
        if (!item.text.isEmpty())
            drawText(painter, device, item, rect);
    }
    painter.restore();
}

void paintPages(QPagedPaintDevice &device, const PageSetup &setup, const std::vector<RenderedPage> &pages,
                PageRange range, const PagePainted &pagePainted)
{
    int total = 0;
    for (size_t i = 0; i < pages.size(); ++i)
        total += range.contains(int(i) + 1) ? 1 : 0;
    int painted = 0;
    const QPageLayout layout(QPageSize(QSizeF(setup.landscape ? setup.paperHeight() : setup.paperWidth(),
                                              setup.landscape ? setup.paperWidth() : setup.paperHeight()),
                                       QPageSize::Millimeter, QString(), QPageSize::FuzzyOrientationMatch),
                             setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
    device.setPageLayout(layout);
    QPainter painter(&device);
    bool started = false;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (!range.contains(int(i) + 1))
            continue;
        if (started)
            device.newPage();
        started = true;
        paintPage(painter, device, pages[i]);
        if (pagePainted)
            pagePainted(++painted, total);
    }
    painter.end();
}

} // namespace brindler::report
