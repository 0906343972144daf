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

Qt::Alignment alignmentOf(Align align)
{
    switch (align) {
    case Align::Left: return Qt::AlignLeft;
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    }
    return Qt::AlignLeft;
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
        if (item.text.isEmpty())
            continue;
        painter.setPen(Qt::black);
        painter.setFont(fontOf(item.font));
        // A text longer than its box is cut with an ellipsis, never spilled
        // over its neighbour.
        const QString text = painter.fontMetrics().elidedText(item.text, Qt::ElideRight, int(rect.width()));
        painter.drawText(rect, int(alignmentOf(item.align) | Qt::AlignVCenter | Qt::TextSingleLine), text);
    }
    painter.restore();
}

void paintPages(QPagedPaintDevice &device, const PageSetup &setup, const std::vector<RenderedPage> &pages,
                int first, int last)
{
    const QPageLayout layout(QPageSize(QSizeF(setup.landscape ? setup.paperHeight() : setup.paperWidth(),
                                              setup.landscape ? setup.paperWidth() : setup.paperHeight()),
                                       QPageSize::Millimeter, QString(), QPageSize::FuzzyOrientationMatch),
                             setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
    device.setPageLayout(layout);
    QPainter painter(&device);
    bool started = false;
    for (size_t i = 0; i < pages.size(); ++i) {
        const int number = int(i) + 1;
        if ((first > 0 && number < first) || (last > 0 && number > last))
            continue;
        if (started)
            device.newPage();
        started = true;
        paintPage(painter, device, pages[i]);
    }
    painter.end();
}

} // namespace brindler::report
