#pragma once
// The Access Dialog: the first access code unlocks the update scripts of
// the Level 1 page; the second opens, in place of the password panel, the
// list of functions the Level 2 page shows, and a second OK with it saves
// that list.

#include "AccessCodes.h"

#include <QDialog>

class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace brindler {

class TfrmMain;
class UserPort;

class TdlgAccess : public QDialog {
    Q_OBJECT
public:
    TdlgAccess(TfrmMain &mainWindow, AccessCodes codes, UserPort &user, QWidget *parent = nullptr);

    QLineEdit &passwordEdit() const { return *m_password; }
    QListWidget &functionList() const { return *m_functions; }
    QPushButton &okButton() const { return *m_ok; }
    QPushButton &cancelButton() const { return *m_cancel; }
    bool functionListShowing() const;

private:
    void onOkClicked();
    void showFunctionList();
    void saveFunctionList();

    TfrmMain &m_main;
    AccessCodes m_codes;
    UserPort &m_user;
    QFrame *m_panel = nullptr;
    QLineEdit *m_password = nullptr;
    QListWidget *m_functions = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace brindler
