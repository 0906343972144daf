/*
 * Draws the program icon in code. programPixmap paints a diagonally shaded, rounded tile with a
 * bold white letter, all scaled to the size it is given. programIcon adds four such pixmaps, 16 to
 * 64 pixels, so Qt can choose the nearest size.
 */
#include "ProgramIcon.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace brindler {

QPixmap programPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, size, size);
    shade.setColorAt(0, QColor(0x2f, 0x5d, 0xa8));
    shade.setColorAt(1, QColor(0x0b, 0x1f, 0x4a));
    painter.setBrush(shade);
    // The pen width grows with the size: 16 pixels gives a 1.0 pen and 64 pixels gives 2.5.
    painter.setPen(QPen(QColor(0x08, 0x14, 0x30), size / 32.0 + 0.5));
    const qreal inset = size / 16.0;
    painter.drawRoundedRect(QRectF(inset, inset, size - 2 * inset, size - 2 * inset), size / 6.0, size / 6.0);
    QFont font(QStringLiteral("Sans Serif"));
    font.setBold(true);
    // This is integer arithmetic: a 16-pixel icon gets a 10-pixel letter and a 48-pixel icon gets
    // a 30-pixel letter.
    font.setPixelSize(size * 5 / 8);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("B"));
    return pixmap;
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(programPixmap(size));
    return icon;
}

} // namespace brindler
