/*
 * Builds the stock balance comparison menu: four buttons whose captions come from the shared text
 * helpers. The first and third open the working import dialog with their own text, the second
 * opens the handheld file list in Imp mode, and the fourth rejects. A std::exception from either
 * dialog is shown through the user port, with its text decoded from the local 8-bit encoding.
 */
#include "dlg_PdaStockBalance.h"

#include "ShellContext.h"
#include "StockBalanceTexts.h"
#include "dlg_ImportPcStkBal.h"
#include "dlg_PdaPalmFileList.h"

#include <QPushButton>

namespace brindler::handheld {

TdlgPdaStockBalance::TdlgPdaStockBalance(ShellContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("dlgPdaStockBalance"));
    setWindowTitle(stockBalanceMenuCaption());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(320, 200);

    const QString captions[] = {importPcCaption(), importPdaCaption(), reportCaption(), closeCaption()};
    QPushButton *buttons[4];
    for (int i = 0; i < 4; ++i) {
        buttons[i] = new QPushButton(captions[i], this);
        // Each button is 240 px wide in the 320 px dialog, leaving 40 px on each side.
        buttons[i]->setGeometry(40, 16 + i * 44, 240, 34);
        buttons[i]->setStyleSheet(QStringLiteral("text-align: left; padding-left: 24px"));
        buttons[i]->setAutoDefault(false);
    }
    m_importPc = buttons[0];
    m_importPda = buttons[1];
    m_report = buttons[2];
    m_close = buttons[3];
    connect(m_importPc, &QPushButton::clicked, this, [this] { openWorkingDialog(*m_importPc); });
    connect(m_importPda, &QPushButton::clicked, this, &TdlgPdaStockBalance::openFileList);
    connect(m_report, &QPushButton::clicked, this, [this] { openWorkingDialog(*m_report); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

void TdlgPdaStockBalance::openWorkingDialog(const QPushButton &button)
{
    try {
        TdlgImportPcStkBal dialog(m_context, this);
        // The working dialog receives the button text as it is, "&" included.
        dialog.Open(button.text());
    } catch (const std::exception &error) {
        m_context.userPort.message(MessageKind::Error, QString::fromLocal8Bit(error.what()));
    }
}

void TdlgPdaStockBalance::openFileList()
{
    QString caption = m_importPda->text();
    // Unlike the maintenance menu, the caption is not cut to a length after the first character is
    // removed.
    caption.remove(0, 1);  // the "&"
    try {
        TdlgPdaPalmFileList list(m_context, FileListMode::Imp, caption, this);
        list.exec();
    } catch (const std::exception &error) {
        m_context.userPort.message(MessageKind::Error, QString::fromLocal8Bit(error.what()));
    }
}

} // namespace brindler::handheld
