/*
 * Shows the fixed note of price presetting in a read-only, unfocusable, unwrapped text box inside
 * a boxed frame. A Cancel button rejects the dialog, and the dialog deletes itself on close. The
 * text is the translated noteLines() joined with newlines: each task title is followed by an
 * indented rule, and an empty string makes the blank line between tasks.
 */
#include "dlg_Note.h"

#include <QFontDatabase>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

namespace brindler {

// Static, so the lines can be read without building the window; text() returns them joined as
// shown.
QStringList TdlgNote::noteLines()
{
    return {
        tr("All Task Functions"),
        tr("  - For qty [1] of qty [1] items only."),
        QString(),
        tr("Set Unit Price By %"),
        tr("  - Zero unit price will be ignore."),
        QString(),
        tr("Set Mark-Up Margin %"),
        tr("  - Zero unit cost will be ignore."),
        QString(),
        tr("Set Fixed Unit Price"),
        tr("  - None."),
        QString(),
        tr("Set Offer Price By %"),
        tr("  - Zero unit price will be ignore."),
        QString(),
        tr("Set Offer Price By -"),
        tr("  - Zero unit price will be ignore."),
        QString(),
        tr("Set Fixed Offer Price"),
        tr("  - Zero unit price will be ignore."),
    };
}

TdlgNote::TdlgNote(QWidget *parent) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Note"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(360, 219);

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(6, 6, 348, 174);
    m_text = new QPlainTextEdit(frame);
    m_text->setGeometry(4, 4, 340, 166);
    m_text->setReadOnly(true);
    m_text->setFocusPolicy(Qt::NoFocus);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    // Courier New is used only when the font system matches it exactly; otherwise the system's
    // fixed-width font keeps the indented rules aligned.
    m_text->setFont(courier.exactMatch() ? courier : QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setPlainText(noteLines().join(QLatin1Char('\n')));

    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setGeometry(279, 188, 75, 25);
    cancel->setDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TdlgNote::text() const
{
    return m_text->toPlainText();
}

} // namespace brindler
