#include "dlg_Note.h"

#include <QFontDatabase>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

namespace brindler {

const QStringList &TdlgNote::noteLines()
{
    static const QStringList lines{
        QStringLiteral("All Task Functions"),
        QStringLiteral("  - For qty [1] of qty [1] items only."),
        QString(),
        QStringLiteral("Set Unit Price By %"),
        QStringLiteral("  - Zero unit price will be ignore."),
        QString(),
        QStringLiteral("Set Mark-Up Margin %"),
        QStringLiteral("  - Zero unit cost will be ignore."),
        QString(),
        QStringLiteral("Set Fixed Unit Price"),
        QStringLiteral("  - None."),
        QString(),
        QStringLiteral("Set Offer Price By %"),
        QStringLiteral("  - Zero unit price will be ignore."),
        QString(),
        QStringLiteral("Set Offer Price By -"),
        QStringLiteral("  - Zero unit price will be ignore."),
        QString(),
        QStringLiteral("Set Fixed Offer Price"),
        QStringLiteral("  - Zero unit price will be ignore."),
    };
    return lines;
}

TdlgNote::TdlgNote(QWidget *parent) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Note"));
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
    m_text->setFont(courier.exactMatch() ? courier : QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setPlainText(noteLines().join(QLatin1Char('\n')));

    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setGeometry(279, 188, 75, 25);
    cancel->setDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TdlgNote::text() const
{
    return m_text->toPlainText();
}

} // namespace brindler
