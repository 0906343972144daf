#pragma once
// The closing repair dialog: mode "1" deletes a terminal's closing that did
// not complete, mode "2" moves a closing to another date. The dialog stays
// open after OK so that another closing can be repaired.

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;

namespace brindler {

class LookupBox;
struct ShellContext;

class TdlgZClosing : public QDialog {
    Q_OBJECT
public:
    TdlgZClosing(ShellContext &context, QWidget *parent = nullptr);

    // Sets the mode from the menu button that was pressed and shows the
    // dialog modally.
    int execFor(const QString &mode);
    void setMode(const QString &mode);
    const QString &mode() const { return m_mode; }

    QDateEdit &closingDate() const { return *m_closingDate; }
    QDateEdit &changeTo() const { return *m_changeTo; }
    QLabel &changeToLabel() const { return *m_changeToLabel; }
    LookupBox &storeBox() const { return *m_store; }
    LookupBox &terminalBox() const { return *m_terminal; }
    QPushButton &okButton() const { return *m_ok; }

    void onOkClicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onShown();

    ShellContext &m_context;
    QString m_mode = QStringLiteral("1");
    QDateEdit *m_closingDate = nullptr;
    LookupBox *m_store = nullptr;
    LookupBox *m_terminal = nullptr;
    QLabel *m_changeToLabel = nullptr;
    QDateEdit *m_changeTo = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

// Installs the dialog for the menu keys "1." and "2.".
class FunctionRegistry;
void registerClosingRepair(FunctionRegistry &registry);

} // namespace brindler
