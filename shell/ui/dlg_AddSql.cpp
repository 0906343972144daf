/*
 * Builds the SQL Editor on a fixed 502 by 206 layout and keeps it in one of two states. In
 * browsing, the combo box lists the captions the ScriptRegistry returns, and choosing one loads
 * that script's target and text. In editing, a caption field takes the combo box's place at the
 * same spot. New and Rename enter editing and record the kind in m_editKind. Save writes through
 * the registry, refills the list and reselects the entry, while Cancel drops the edit and reloads
 * the selected script. Registry errors on save reach the user through UserPort as an error
 * message.
 */
#include "dlg_AddSql.h"

#include "UserPort.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace brindler {

namespace {

// Makes one of the 23 by 22 icon-only buttons of the top row at the given left edge; the hint
// serves as both tooltip and accessible name. The four callers place them 24 pixels apart, from
// 402 to 474.
QToolButton *smallButton(QWidget *parent, QStyle::StandardPixmap icon, const QString &hint, int left)
{
    auto *button = new QToolButton(parent);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setGeometry(left, 6, 23, 22);
    return button;
}

} // namespace

TdlgAddSql::TdlgAddSql(const QString &programFolder, const QString &section, UserPort &user, QWidget *parent)
    : QDialog(parent), m_registry(programFolder, section), m_user(user)
{
    setWindowTitle(tr("SQL Editor"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(502, 206);

    m_selector = new QComboBox(this);
    m_selector->setEditable(false);
    // The pale yellow is the box's own; its list keeps the system's colours
    // for the highlighted entry. A styled box draws its list through the
    // style sheet only with a styled delegate; without one the entry under
    // the pointer came out white on pale yellow.
    m_selector->setItemDelegate(new QStyledItemDelegate(m_selector));
    m_selector->setStyleSheet(QStringLiteral(
        "QComboBox { background: #ffffe1; }"
        "QComboBox QAbstractItemView { background: #ffffe1; color: black; }"
        "QComboBox QAbstractItemView::item:selected { background: palette(highlight);"
        " color: palette(highlighted-text); }"));
    m_selector->setGeometry(6, 6, 392, 22);
    // The combo box and the caption edit share one geometry; setEditing shows exactly one of them,
    // and editing() reads the state from the combo box being hidden.
    m_caption = new QLineEdit(this);
    m_caption->setGeometry(6, 6, 392, 22);

    m_save = smallButton(this, QStyle::SP_DialogSaveButton, tr("Save"), 402);
    m_cancel = smallButton(this, QStyle::SP_DialogCancelButton, tr("Cancel"), 426);
    m_rename = smallButton(this, QStyle::SP_FileDialogDetailedView, tr("Rename"), 450);
    m_new = smallButton(this, QStyle::SP_FileIcon, tr("New"), 474);

    auto *gdb = new QGroupBox(tr("GDB"), this);
    gdb->setGeometry(6, 32, 490, 42);
    auto *row = new QHBoxLayout(gdb);
    row->setContentsMargins(8, 2, 8, 2);
    m_targets = new QButtonGroup(this);
    const QString targetNames[] = {tr("System"), tr("Application"), tr("Stock"), tr("History")};
    // Button ids 0 to 3 follow the order of the names, so an id is the target number saved to and
    // read back from the registry; System, id 0, starts checked.
    for (int i = 0; i < 4; ++i) {
        auto *radio = new QRadioButton(targetNames[i], gdb);
        m_targets->addButton(radio, i);
        row->addWidget(radio);
    }
    m_targets->button(0)->setChecked(true);

    m_text = new QPlainTextEdit(this);
    m_text->setGeometry(6, 78, 490, 90);

    auto *note =
        new QLabel(tr("Note : If you would like to cancel the SQL script, just type '#' in front of the title."), this);
    note->setGeometry(6, 174, 400, 26);
    note->setWordWrap(true);
    m_close = new QPushButton(tr("Close"), this);
    m_close->setGeometry(421, 176, 75, 25);

    connect(m_selector, &QComboBox::activated, this, &TdlgAddSql::showScript);
    connect(m_new, &QToolButton::clicked, this, &TdlgAddSql::onNewClicked);
    connect(m_rename, &QToolButton::clicked, this, &TdlgAddSql::onRenameClicked);
    connect(m_save, &QToolButton::clicked, this, &TdlgAddSql::onSaveClicked);
    connect(m_cancel, &QToolButton::clicked, this, &TdlgAddSql::onCancelClicked);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    // Starts in browsing mode and loads the first registered script before the dialog is shown.
    setEditing(false);
    onShown();
}

bool TdlgAddSql::editing() const
{
    return m_selector->isHidden();
}

void TdlgAddSql::onShown()
{
    fillSelector();
    // Selects the first caption, or none when the registry returns no captions.
    m_selector->setCurrentIndex(m_selector->count() > 0 ? 0 : -1);
    showScript(0);
}

void TdlgAddSql::fillSelector()
{
    m_selector->clear();
    m_selector->addItems(m_registry.captions());
}

void TdlgAddSql::showScript(int position)
{
    m_text->clear();
    if (position < 0)
        return;
    // Combo positions count from 0 and registry entries from 1, so position 2 is entry 3.
    const int n = position + 1;
    const int target = m_registry.target(n);
    // A target outside 0 to 3 has no button, so the previous radio choice stays checked.
    if (QAbstractButton *radio = m_targets->button(target))
        radio->setChecked(true);
    // Text is loaded only when the entry's file exists; otherwise the cleared box stays empty.
    if (m_registry.existingFile(n))
        m_text->setPlainText(m_registry.text(n));
}

void TdlgAddSql::setEditing(bool editing)
{
    m_selector->setVisible(!editing);
    m_caption->setVisible(editing);
    m_new->setEnabled(!editing);
    m_rename->setEnabled(!editing);
    m_save->setEnabled(editing);
    m_cancel->setEnabled(editing);
    m_text->setEnabled(editing);
}

void TdlgAddSql::onNewClicked()
{
    m_caption->clear();
    m_editKind = QStringLiteral("N");
    setEditing(true);
    m_text->clear();
    m_caption->setFocus();
}

void TdlgAddSql::onRenameClicked()
{
    if (m_selector->currentIndex() < 0)
        return; // nothing registered yet to rename
    m_caption->setText(m_selector->currentText());
    m_editKind = QStringLiteral("R");
    setEditing(true);
    m_caption->setFocus();
}

void TdlgAddSql::onSaveClicked()
{
    // Editing ends before the write, so a failed save still leaves the dialog in browsing mode,
    // with its error shown.
    setEditing(false);
    m_selector->setFocus();
    // checkedId() is -1 when no radio is checked, and that case is saved as target 0.
    const int target = std::max(0, m_targets->checkedId());
    try {
        if (m_editKind == QLatin1String("N")) {
            m_registry.saveNew(m_caption->text(), target, m_text->toPlainText());
            fillSelector();
            // A new script is appended, so after the refill it is selected as the last entry.
            m_selector->setCurrentIndex(m_selector->count() - 1);
        } else if (m_editKind == QLatin1String("R")) {
            const int position = m_selector->currentIndex();
            // Rename rewrites the selected entry in place, using the 1-based registry number of
            // the combo position, then reselects the same position.
            m_registry.save(position + 1, m_caption->text(), target, m_text->toPlainText());
            fillSelector();
            m_selector->setCurrentIndex(position);
        }
    } catch (const std::exception &e) {
        m_user.message(MessageKind::Error, QString::fromUtf8(e.what()));
    }
}

void TdlgAddSql::onCancelClicked()
{
    m_caption->clear();
    m_editKind.clear();
    setEditing(false);
    // The abandoned text must not stay on show: a Rename and Save of the
    // selected script would write it into that script's file.
    showScript(m_selector->currentIndex());
    m_selector->setFocus();
}

} // namespace brindler
