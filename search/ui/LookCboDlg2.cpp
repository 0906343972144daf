/*
 * An edit box whose trailing action opens the search dialog over the lookup dataset instead of
 * dropping a list. DropDown() checks that a dataset and field are set, emits dropDown, and marks
 * the box as dropped down, which paintEvent shows as a highlight frame. It then runs
 * ExecuteLookupDialog with the lists of the last pick, writes the lookup field's picked value, and
 * reports through closeUp whether a pick happened. The button and the drop keys go through
 * buttonClick(), which turns errors into messages via the user port or a message box.
 */
#include "LookCboDlg2.h"

#include "ColumnList.h"
#include "LookupDataset.h"
#include "WidgetUserPort.h"

#include <QAction>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>

namespace brindler {

namespace {

// The arrow of a combo box, drawn by the style in use.
QIcon dropDownArrow(const QWidget *box)
{
    const int side = 16;
    QPixmap pixmap(side * 2, side * 2);
    // A 32-pixel pixmap at ratio 2 is 16 logical pixels; the arrow rect (3, 4, 10, 8) is in those
    // logical units.
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOption option;
    option.initFrom(box);
    option.rect = QRect(3, 4, side - 6, side - 8);
    box->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, box);
    return QIcon(pixmap);
}

} // namespace

TLookupComboDg::TLookupComboDg(QWidget *parent) : QLineEdit(parent)
{
    m_button = addAction(dropDownArrow(this), QLineEdit::TrailingPosition);
    m_button->setToolTip(tr("Search"));
    connect(m_button, &QAction::triggered, this, &TLookupComboDg::buttonClick);
    // Typing marks the text as typed; a pick or setText clears the mark.
    connect(this, &QLineEdit::textChanged, this, [this] { m_typed = isModified(); });
    // Sets the button's first visibility from the read-only state.
    updateButton();
}

TLookupComboDg::~TLookupComboDg() = default;

void TLookupComboDg::setLookupTable(LookupDataset *table)
{
    m_lookupTable = table;
}

void TLookupComboDg::setSelected(const QStringList &lines)
{
    m_selected.clear();
    for (const QString &line : lines)
        m_selected << normaliseColumnLine(line);
}

bool TLookupComboDg::lookupGiven() const
{
    // The QPointer turns null when the dataset is destroyed, so a deleted dataset counts as none
    // given.
    return m_lookupTable && !m_lookupField.isEmpty();
}

void TLookupComboDg::DropDown()
{
    if (!lookupGiven()) {
        showMessage(noLookupMessage());
        return;
    }
    // The missing-lookup check comes first, so even a read-only box reports a missing dataset or
    // field.
    if (isReadOnly())
        return;
    Q_EMIT dropDown(this);
    m_droppedDown = true;
    update();

    bool picked = false;
    try {
        picked = ExecuteLookupDialog(*m_lookupTable, m_selected, m_caption, m_pickValues, m_pickFields, m_onClose,
                                     m_onInit, m_onUserButton2, m_onUserButton1, m_userButton2Caption,
                                     m_userButton1Caption, m_defaultMatch, window(), m_userPort);
    } catch (...) {
        // The frame and flag are reset before rethrowing, so a failed search never leaves the box
        // framed.
        m_droppedDown = false;
        update();
        throw;
    }
    if (picked) {
        // Pick field names are upper-case, so the lookup field is upper-cased to match. A pick
        // without that field empties the box.
        const int at = m_pickFields.indexOf(m_lookupField.toUpper());
        // setText raises the change notification and clears the typed mark.
        setText(at >= 0 ? m_pickValues.value(at).toString() : QString());
    }
    // A cancelled search clears the modified mark even after typing, so closeUp's flag equals
    // whether a record was picked.
    setModified(picked);
    Q_EMIT closeUp(this, nullptr, isModified());
    m_droppedDown = false;
    update();
    // Puts the cursor after the value's length without surrounding blanks.
    setCursorPosition(int(text().trimmed().size()));
}

void TLookupComboDg::buttonClick()
{
    // Errors of the search end here, as the program's error messages do.
    try {
        DropDown();
    } catch (const std::exception &error) {
        showMessage(QString::fromStdString(error.what()));
    }
}

void TLookupComboDg::keyPressEvent(QKeyEvent *event)
{
    const bool dropKey = event->key() == Qt::Key_F4
        || (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier));
    if (dropKey) {
        buttonClick();
        return;
    }
    // Escape drops the typed mark, so leaving the box afterwards shows no missing-lookup message.
    if (event->key() == Qt::Key_Escape)
        m_typed = false;
    QLineEdit::keyPressEvent(event);
}

void TLookupComboDg::focusInEvent(QFocusEvent *event)
{
    // A box without a limit of its own takes the lookup field's size.
    if (m_lookupTable && m_lookupTable->isOpen() && !m_lookupField.isEmpty() && maxLength() == 32767) {
        const std::optional<FieldDef> field = m_lookupTable->field(m_lookupField);
        if (field && field->size > 0)
            setMaxLength(field->size);
    }
    QLineEdit::focusInEvent(event);
}

void TLookupComboDg::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // While the dialog holds focus, leaving the box does nothing more.
    if (m_droppedDown)
        return;
    if (m_typed && !lookupGiven()) {
        showMessage(noLookupMessage());
        return;
    }
    // A picked value is selected on leaving, so typing next replaces it.
    if (isModified())
        selectAll();
}

void TLookupComboDg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ReadOnlyChange)
        updateButton();
    QLineEdit::changeEvent(event);
}

void TLookupComboDg::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (!m_droppedDown)
        return;
    // While the search is open the box shows it is the one searching.
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight));
    pen.setWidth(2);
    painter.setPen(pen);
    // The rect is pulled in by one pixel so the 2-pixel pen stays inside the widget.
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

void TLookupComboDg::updateButton()
{
    m_button->setVisible(!isReadOnly());
}

void TLookupComboDg::showMessage(const QString &text)
{
    if (m_userPort) {
        m_userPort->message(MessageKind::Error, text);
        return;
    }
    // With no port set, a port on this widget shows the message.
    WidgetUserPort(this).message(MessageKind::Error, text);
}

} // namespace brindler
