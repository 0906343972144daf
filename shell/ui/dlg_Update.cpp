/*
 * Draws the Updating window: a SearchAnimation on the left and two 241-pixel gauges stacked at
 * tops 6 and 32, blue for the whole job and aqua for the current step. showNow puts the window on
 * screen, painted. setGauges sets both values, but only when the RepaintThrottle reports a repaint
 * due does it advance the animation one frame and repaint. The animation's pace therefore follows
 * the repaints, not the calls.
 */
#include "dlg_Update.h"

#include <QPainter>
#include <QProgressBar>
#include <QtMath>

namespace brindler {

namespace {

// Twelve frames make one full circle of the glass, 30 degrees apart.
constexpr int FrameCount = 12;

QProgressBar *gauge(QWidget *parent, int top, const char *colour)
{
    auto *bar = new QProgressBar(parent);
    bar->setGeometry(64, top, 241, 25);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setAlignment(Qt::AlignCenter);
    bar->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid #808080; background: white;"
                                      " text-align: center; }"
                                      "QProgressBar::chunk { background: %1; }")
                           .arg(QLatin1String(colour)));
    return bar;
}

} // namespace

SearchAnimation::SearchAnimation(QWidget *parent) : QWidget(parent)
{
    setFixedSize(48, 50);
}

void SearchAnimation::advance()
{
    // Wraps back to frame 0 after frame 11; it schedules no paint, so the new frame appears at the
    // window's next repaint.
    m_frame = (m_frame + 1) % FrameCount;
}

void SearchAnimation::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The sheet.
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(8.5, 6.5, 26, 34));
    painter.setPen(QPen(QColor(0xa0, 0xa0, 0xc0), 1));
    for (int line = 0; line < 6; ++line)
        painter.drawLine(QPointF(12, 12.5 + line * 5), QPointF(31, 12.5 + line * 5));
    // The glass, moved round a small circle.
    const qreal angle = 2 * M_PI * m_frame / FrameCount;
    // The glass centre circles (24, 24) at radius 7: frame 0 puts it at (31, 24), frame 3 at (24,
    // 31).
    const QPointF centre(24 + 7 * qCos(angle), 24 + 7 * qSin(angle));
    painter.setPen(QPen(QColor(0x50, 0x38, 0x10), 4, Qt::SolidLine, Qt::RoundCap));
    // The handle points down and right, 6 to 13 pixels along each axis from the centre, and is
    // drawn before the lens so the half-transparent lens lies over its near end.
    painter.drawLine(centre + QPointF(6, 6), centre + QPointF(13, 13));
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
    painter.setBrush(QColor(0xc8, 0xe6, 0xff, 170));
    painter.drawEllipse(centre, 8, 8);
}

TdlgUpdate::TdlgUpdate(QWidget *parent)
    : JobProgressDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Updating"));
    setFixedSize(312, 63);
    m_animation = new SearchAnimation(this);
    m_animation->move(8, 6);
    m_overall = gauge(this, 6, "#0000ff");
    m_step = gauge(this, 32, "#00ffff");
}

void TdlgUpdate::showNow()
{
    showPainted(*this);
}

void TdlgUpdate::setGauges(int overall, int step)
{
    m_overall->setValue(overall);
    m_step->setValue(step);
    if (m_repaint.due()) {
        m_animation->advance();
        repaintNow(*this);
    }
}

int TdlgUpdate::overallValue() const { return m_overall->value(); }
int TdlgUpdate::stepValue() const { return m_step->value(); }

} // namespace brindler
