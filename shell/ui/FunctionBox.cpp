/*
 * Builds one FunctionButton per menu function and lays them out in rows ButtonHeight pixels high
 * across the box's width. Every button starts hidden and still keeps its own row, so a hidden
 * button leaves a gap. A click on a button is sent on as functionClicked with that button. Mouse
 * moves reach highlight in two ways: through the event filter on each button, and through the
 * box's own mouseMoveEvent. highlight sets the ButtonText colour, and FunctionButton::paintEvent
 * draws the caption in that colour.
 */
#include "FunctionBox.h"

#include "FunctionRegistry.h"
#include "FunctionVisibility.h"

#include <QEvent>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace brindler {

namespace {
// Pixels from the button's left edge to its caption; paintEvent uses this in place of the style's
// content margin.
constexpr int TextIndent = 6;
}

FunctionButton::FunctionButton(const QString &key, const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    // The key is stored as a dynamic property, so functionKeyOf can read it from any QPushButton.
    setProperty(FunctionKeyProperty, key);
    setObjectName(QStringLiteral("function ") + key);
    // Needed so that moves without a pressed mouse button still produce the MouseMove events that
    // the box's filter sees.
    setMouseTracking(true);
    setAutoDefault(false);
}

QString FunctionButton::key() const
{
    return property(FunctionKeyProperty).toString();
}

void FunctionButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // The text is taken out of the option, so the style draws only the button face and the caption
    // is drawn once, left-aligned, below.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    QRect textRect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // Only the left edge moves; the top and bottom of the content rectangle still centre the text
    // vertically.
    textRect.setLeft(rect().left() + TextIndent);
    // A pressed button shifts its caption by the style's push offsets, as a normal button does.
    if (isDown())
        textRect.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                           style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    // isEnabled() decides which colour group is used, so a disabled button does not draw its
    // caption in the colour that highlight set.
    painter.drawItemText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                         isEnabled(), caption, QPalette::ButtonText);
}

FunctionBox::FunctionBox(QWidget *parent) : QWidget(parent)
{
    // Mouse moves over a disabled button reach the box, so the colour rule
    // holds for every button.
    setMouseTracking(true);
    for (const MenuFunction &function : menuFunctions()) {
        auto *button = new FunctionButton(
            function.key, QCoreApplication::translate("MenuFunction", qUtf8Printable(function.caption)), this);
        button->installEventFilter(this);
        button->hide();
        // The lambda captures the button, so the receiver learns which function was chosen.
        connect(button, &QPushButton::clicked, this, [this, button] { Q_EMIT functionClicked(button); });
        m_buttons.push_back(button);
    }
    // Null turns every caption black, so all palettes start in a known colour.
    highlight(nullptr);
    placeButtons();
}

FunctionButton *FunctionBox::button(const QString &key) const
{
    // A linear search by key; an unknown key gives null.
    for (FunctionButton *button : m_buttons)
        if (button->key() == key)
            return button;
    return nullptr;
}

void FunctionBox::highlight(const QPushButton *hovered)
{
    for (FunctionButton *button : m_buttons) {
        QPalette palette = button->palette();
        const QColor colour = button == hovered ? QColor(Qt::blue) : QColor(Qt::black);
        // A button already in the wanted colour is skipped, so repeated moves over one button do
        // not set any palette.
        if (palette.color(QPalette::Active, QPalette::ButtonText) == colour)
            continue;
        palette.setColor(QPalette::Active, QPalette::ButtonText, colour);
        // The Inactive group is set too, so the colour stays the same when the window loses focus.
        palette.setColor(QPalette::Inactive, QPalette::ButtonText, colour);
        button->setPalette(palette);
    }
}

bool FunctionBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove)
        highlight(qobject_cast<QPushButton *>(watched));
    // The event is never consumed, so the buttons still get their mouse moves.
    return QWidget::eventFilter(watched, event);
}

void FunctionBox::mouseMoveEvent(QMouseEvent *event)
{
    // A point over a gap or outside every button finds no button, so the last blue caption stays
    // blue.
    if (auto *button = qobject_cast<QPushButton *>(childAt(event->position().toPoint())))
        highlight(button);
    QWidget::mouseMoveEvent(event);
}

QSize FunctionBox::sizeHint() const
{
    // Ten buttons ask for 200 by 250.
    return {200, int(m_buttons.size()) * ButtonHeight};
}

void FunctionBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeButtons();
}

void FunctionBox::placeButtons()
{
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setGeometry(0, int(i) * ButtonHeight, width(), ButtonHeight);
}

} // namespace brindler
