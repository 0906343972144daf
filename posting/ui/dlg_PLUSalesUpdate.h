#pragma once
// "Normal PLU Sales Update": the stores with their ticks, the closing date,
// "Error Log", "&OK" (one run of the sales update) and "&Cancel". While a
// run goes on the buttons are disabled and the dialog refuses to close.

#include "StoreTickList.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;

namespace brindler {
class Databases;
class UserPort;
}

namespace brindler::posting {

class TdlgPLUSalesUpdate : public QDialog {
    Q_OBJECT
public:
    // Makes the sales folder first: FolderError ("Cannot Create ...") when
    // it cannot be made, and the dialog is not created. Reads the stores.
    TdlgPLUSalesUpdate(Databases &databases, UserPort &port, const QString &programFolder,
                       QWidget *parent = nullptr);

    StoreTickList &storeList() { return *m_stores; }
    QDateEdit &closingDate() { return *m_date; }
    QPushButton &okButton() { return *m_ok; }
    QPushButton &cancelButton() { return *m_cancel; }
    QPushButton &errorLogButton() { return *m_errorLog; }
    // The result of the last run, in one line.
    QLabel &resultLine() { return *m_result; }
    bool running() const { return m_running; }

    // The pause before and after log rows; tests leave it out.
    void setPause(RunPause pause) { m_pause = std::move(pause); }

    void onOkClicked();
    void onErrorLogClicked();

    // "&Cancel" and Escape: refused while a run goes on.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setRunning(bool running);

    Databases &m_databases;
    UserPort &m_port;
    QString m_programFolder;
    RunPause m_pause;
    bool m_running = false;
    StoreTickList *m_stores;
    QDateEdit *m_date;
    QPushButton *m_errorLog;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QLabel *m_result;
};

} // namespace brindler::posting
