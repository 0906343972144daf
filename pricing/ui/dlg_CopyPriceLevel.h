#pragma once
// The price level dialog in its two modes: "3" copies every price row of a
// source level to a new target level, "4" deletes every price row of a
// level. The main menu passes the pressed button; its visibility key gives
// the mode and its caption becomes the dialog's caption. The work itself is
// CopyPriceLevel's; the dialog collects the levels and puts the focus where
// a refused press points.

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace brindler {

class Databases;
class LookupBox;
class UserPort;

class TdlgCopyPriceLevel : public QDialog {
    Q_OBJECT
public:
    // Reads the price level list at once (throws DatabaseError).
    TdlgCopyPriceLevel(Databases &databases, UserPort &port, QWidget *parent = nullptr);

    // Takes mode and caption from the pressed menu button, then shows the
    // dialog modally.
    int openFor(const QPushButton &pressed);

    // "3" (copy) or "4" (delete): shows the controls of that mode.
    void setMode(const QString &mode);
    QString mode() const { return m_mode; }

    LookupBox &sourceBox() const { return *m_source; }
    LookupBox &targetBox() const { return *m_target; }
    LookupBox &deleteBox() const { return *m_delete; }
    QPlainTextEdit &copyNote() const { return *m_copyNote; }
    QPlainTextEdit &deleteNote() const { return *m_deleteNote; }
    QPushButton &okButton() const { return *m_ok; }
    QLabel &resultLine() const { return *m_result; }
    QPushButton &cancelButton() const { return *m_cancel; }
    // Opens the window of the job's runs; the menu connects it.
    QPushButton &runsButton() const { return *m_runs; }

private:
    void onOkClicked();
    LookupBox *levelBox(const QString &title, int top, QLabel *&label);

    Databases &m_databases;
    UserPort &m_port;
    QString m_mode = QStringLiteral("3");
    QPlainTextEdit *m_copyNote = nullptr;
    QPlainTextEdit *m_deleteNote = nullptr;
    QLabel *m_sourceLabel = nullptr;
    QLabel *m_targetLabel = nullptr;
    QLabel *m_deleteLabel = nullptr;
    QLabel *m_result = nullptr;
    LookupBox *m_source = nullptr;
    LookupBox *m_target = nullptr;
    LookupBox *m_delete = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_runs = nullptr;
};

} // namespace brindler
