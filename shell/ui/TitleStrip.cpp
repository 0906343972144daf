#include "TitleStrip.h"

#include <QLinearGradient>
#include <QPainter>

namespace brindler {

namespace {
constexpr int StripWidth = 25;
}

TitleStrip::TitleStrip(const QString &title, QWidget *parent) : QWidget(parent), m_title(title)
{
    setFixedWidth(StripWidth);
}

void TitleStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Shaded from a dark blue at the foot to black at the top, with a
    // lighter edge on the left so the strip reads as raised.
    QLinearGradient shade(0, height(), 0, 0);
    shade.setColorAt(0, QColor(0x1c, 0x3a, 0x78));
    shade.setColorAt(1, QColor(0x02, 0x04, 0x10));
    painter.fillRect(rect(), shade);
    QLinearGradient edge(0, 0, width(), 0);
    edge.setColorAt(0, QColor(255, 255, 255, 60));
    edge.setColorAt(0.3, QColor(255, 255, 255, 0));
    edge.setColorAt(0.8, QColor(0, 0, 0, 0));
    edge.setColorAt(1, QColor(0, 0, 0, 90));
    painter.fillRect(rect(), edge);

    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(15);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Written upwards, starting a little above the foot of the strip.
    painter.translate(0, height());
    painter.rotate(-90);
    const QRect upright(8, 0, height() - 16, width());
    painter.drawText(upright, Qt::AlignLeft | Qt::AlignVCenter, m_title);
}

} // namespace brindler
