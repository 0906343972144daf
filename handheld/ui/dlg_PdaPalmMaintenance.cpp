/*
 * Builds the handheld maintenance menu as four stacked buttons. The first three each open a modal
 * file list in their own mode, with a caption taken from the button's text, and the fourth rejects
 * the dialog. Any std::exception thrown while a list is built or run is shown through the user
 * port, and the menu stays open.
 */
#include "dlg_PdaPalmMaintenance.h"

#include "ShellContext.h"

#include <QPushButton>

namespace brindler::handheld {

TdlgPdaPalmMaintenance::TdlgPdaPalmMaintenance(ShellContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("dlgPdaPalmMaintenance"));
    setWindowTitle(tr("7. Pda Palm Data Maintenance"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(300, 200);

    // The captions keep their trailing blanks: the file list's captions
    // are cut from them.
    const QString captions[] = {tr("&A. Synchronize"), tr("&B. Data Edit     "), tr("&C. New Data    "),
                                tr("&X. Close")};
    QPushButton *buttons[4];
    for (int i = 0; i < 4; ++i) {
        buttons[i] = new QPushButton(captions[i], this);
        // Rows are 44 px apart and 34 px tall, so the last button (i = 3) spans y 148 to 182
        // inside the fixed 200 px height.
        buttons[i]->setGeometry(40, 16 + i * 44, 220, 34);
        buttons[i]->setStyleSheet(QStringLiteral("text-align: left; padding-left: 24px"));
        // With auto-default off, a button does not become the default button when it takes focus.
        buttons[i]->setAutoDefault(false);
    }
    m_sync = buttons[0];
    m_edit = buttons[1];
    m_new = buttons[2];
    m_close = buttons[3];
    connect(m_sync, &QPushButton::clicked, this, [this] { openFileList(FileListMode::Sync, *m_sync); });
    connect(m_edit, &QPushButton::clicked, this, [this] { openFileList(FileListMode::Edit, *m_edit); });
    connect(m_new, &QPushButton::clicked, this, [this] { openFileList(FileListMode::New, *m_new); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

QString TdlgPdaPalmMaintenance::fileListCaption(const QPushButton &button) const
{
    QString caption = button.text();
    if (caption.startsWith(QLatin1Char('&')))
        caption.remove(0, 1);
    // With the untranslated captions, "&C. New Data    " has 16 characters, so every caption is
    // cut to 15. "A. Synchronize" (14) stays whole, "B. Data Edit     " (17) becomes "B. Data
    // Edit" plus three blanks, and "C. New Data    " (15) stays whole.
    return caption.left(m_new->text().size() - 1);
}

void TdlgPdaPalmMaintenance::openFileList(FileListMode mode, const QPushButton &button)
{
    try {
        // The list lives on the stack and runs modally, so it is destroyed before the menu takes
        // input again.
        TdlgPdaPalmFileList list(m_context, mode, fileListCaption(button), this);
        list.exec();
    } catch (const std::exception &error) {
        m_context.userPort.message(MessageKind::Error, QString::fromStdString(error.what()));
    }
}

} // namespace brindler::handheld
