/*
 * Lays out the progress dialog on fixed pixel positions inside a raised panel. Bold captions sit
 * on the left with underlined value labels beside them, and an item text, an "n of total" counter
 * and a 0 to 100 gauge sit at the bottom. setValues fills the three value labels, and showProgress
 * is called per record to update the lower row. showProgress shows and paints the dialog when it
 * is hidden; after that it repaints only when the RepaintThrottle says a repaint is due. The
 * getters read the texts and gauge back.
 */
#include "dlg_ProgressBar.h"

#include "UserPort.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>

namespace brindler {

namespace {

// Shared by both label kinds below; the label is a child of the given parent, which deletes it.
QLabel *label(QWidget *parent, const QString &text, const QRect &geometry)
{
    auto *created = new QLabel(text, parent);
    created->setGeometry(geometry);
    return created;
}

QLabel *captionLabel(QWidget *parent, const QString &text, const QPoint &at)
{
    QLabel *created = label(parent, text, QRect(at, QSize(72, 16)));
    QFont font = created->font();
    font.setBold(true);
    created->setFont(font);
    return created;
}

QLabel *valueLabel(QWidget *parent, const QRect &geometry)
{
    QLabel *created = label(parent, QString(), geometry);
    QFont font = created->font();
    font.setUnderline(true);
    created->setFont(font);
    created->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return created;
}

} // namespace

TdlgProgressBar::TdlgProgressBar(QWidget *parent)
    : JobProgressDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Progress Bar"));
    setFixedSize(438, 213);
    // The fixed positions are laid out for an 11-pixel font.
    QFont font = this->font();
    font.setPixelSize(11);
    setFont(font);

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setLineWidth(2);
    panel->setGeometry(6, 10, 425, 193);

    captionLabel(panel, tr("Store       : "), {16, 16});
    captionLabel(panel, tr("Status      : "), {16, 40});
    captionLabel(panel, tr("File Name : "), {16, 64});
    m_store = valueLabel(panel, QRect(88, 16, 321, 16));
    m_status = valueLabel(panel, QRect(88, 40, 321, 16));
    // The file name gets two lines of height and word wrap, so a long path breaks instead of
    // running past the panel; it is 8 pixels narrower than the other values.
    m_fileName = valueLabel(panel, QRect(88, 64, 313, 33));
    m_fileName->setWordWrap(true);
    QPalette purple = m_fileName->palette();
    purple.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x80));
    m_fileName->setPalette(purple);

    m_item = label(panel, QString(), QRect(16, 128, 250, 16));
    // Right-aligned so the counter ends at 409, the same right edge as the gauge (16 + 393).
    m_counter = label(panel, QString(), QRect(409 - 140, 128, 140, 16));
    m_counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_gauge = new QProgressBar(panel);
    m_gauge->setGeometry(16, 144, 393, 21);
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);
    m_gauge->setAlignment(Qt::AlignCenter);
    m_gauge->setStyleSheet(QStringLiteral(
        "QProgressBar { border: 1px solid #808080; background: white; text-align: center; }"
        "QProgressBar::chunk { background: #00a000; }"));
}

void TdlgProgressBar::setValues(const QString &store, const QString &status, const QString &fileName)
{
    m_store->setText(store);
    m_status->setText(status);
    m_fileName->setText(fileName);
}

void TdlgProgressBar::showProgress(const QString &itemText, int n, int total)
{
    m_item->setText(itemText);
    m_counter->setText(tr("%1 of %2").arg(n).arg(total));
    m_gauge->setValue(gaugePercent(n, total));
    // A hidden dialog is brought up and painted at once; later steps repaint only when the
    // throttle says one is due, so many quick records do not each cost a repaint.
    if (!isVisible())
        showPainted(*this);
    else if (m_repaint.due())
        repaintNow(*this);
}

QString TdlgProgressBar::storeText() const { return m_store->text(); }
QString TdlgProgressBar::statusText() const { return m_status->text(); }
QString TdlgProgressBar::fileNameText() const { return m_fileName->text(); }
QString TdlgProgressBar::itemText() const { return m_item->text(); }
QString TdlgProgressBar::counterText() const { return m_counter->text(); }
int TdlgProgressBar::gaugeValue() const { return m_gauge->value(); }

} // namespace brindler
