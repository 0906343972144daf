/*
 * Declares the SQL Editor dialog. It owns a ScriptRegistry built from the program folder and
 * section, and it keeps a UserPort reference for save errors, so that object must outlive the
 * dialog. The public accessors hand out its child widgets and the current edit kind, which is
 * empty until New or Rename sets "N" or "R". editing() is true while the caption field replaces
 * the selector.
 */
#pragma once
// The SQL Editor: browse the registered update scripts, add a new one or
// change the caption, target and text of the selected one.

#include "UpdateScripts.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace brindler {

class UserPort;

class TdlgAddSql : public QDialog {
    Q_OBJECT
public:
    TdlgAddSql(const QString &programFolder, const QString &section, UserPort &user, QWidget *parent = nullptr);

    QComboBox &selector() const { return *m_selector; }
    QLineEdit &captionEdit() const { return *m_caption; }
    QPlainTextEdit &scriptText() const { return *m_text; }
    QButtonGroup &targetGroup() const { return *m_targets; }
    QToolButton &saveButton() const { return *m_save; }
    QToolButton &cancelButton() const { return *m_cancel; }
    QToolButton &renameButton() const { return *m_rename; }
    QToolButton &newButton() const { return *m_new; }
    const QString &editKind() const { return m_editKind; }
    bool editing() const;

private:
    void onShown();
    void fillSelector();
    void showScript(int position);
    void setEditing(bool editing);
    void onNewClicked();
    void onRenameClicked();
    void onSaveClicked();
    void onCancelClicked();

    // Built in the constructor from the folder and section; every script read and write goes
    // through it.
    ScriptRegistry m_registry;
    UserPort &m_user;
    QString m_editKind;
    QComboBox *m_selector = nullptr;
    QLineEdit *m_caption = nullptr;
    QToolButton *m_save = nullptr;
    QToolButton *m_cancel = nullptr;
    QToolButton *m_rename = nullptr;
    QToolButton *m_new = nullptr;
    QButtonGroup *m_targets = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace brindler
