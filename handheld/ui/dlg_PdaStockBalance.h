#pragma once
// "8. Pda Stock Balance Comparison": the menu of the three steps. A and C
// open the working dialog with their caption (import or report mode); B
// opens the handheld file list in its import mode, which opens the import
// of handheld counts.

#include <QDialog>

class QPushButton;

namespace brindler {
struct ShellContext;
}

namespace brindler::handheld {

class TdlgPdaStockBalance : public QDialog {
    Q_OBJECT
public:
    explicit TdlgPdaStockBalance(ShellContext &context, QWidget *parent = nullptr);

    QPushButton &importPcButton() const { return *m_importPc; }
    QPushButton &importPdaButton() const { return *m_importPda; }
    QPushButton &reportButton() const { return *m_report; }
    QPushButton &closeButton() const { return *m_close; }

private:
    void openWorkingDialog(const QPushButton &button);
    void openFileList();

    ShellContext &m_context;
    QPushButton *m_importPc;
    QPushButton *m_importPda;
    QPushButton *m_report;
    QPushButton *m_close;
};

} // namespace brindler::handheld
