#pragma once
// The UserPort of the window program: message boxes with their icon, the
// progress dialog and the update progress window. One instance of each
// window at a time; each frees itself when closed.

#include "UserPort.h"
#include "dlg_ProgressBar.h"
#include "dlg_Update.h"

#include <QPointer>
#include <QWidget>

namespace brindler {


class WidgetUserPort : public UserPort {
public:
    explicit WidgetUserPort(QWidget *owner = nullptr) : m_owner(owner) {}

    // The window the message boxes and progress windows belong to.
    void setOwner(QWidget *owner) { m_owner = owner; }

    void message(MessageKind kind, const QString &text) override;
    bool confirm(const QString &question) override;

    void stageStarted(const ProgressStage &stage) override;
    void stepped(qint64 n, qint64 total, const QString &item) override;
    void partDone(int percent) override;
    void stageEnded() override;

    void keepResponsive() override;
    void waitingForOthers(bool waiting) override;

    // The open windows, or null.
    TdlgProgressBar *progressDialog() const { return m_progress; }
    TdlgUpdate *updateDialog() const { return m_update; }

private:
    QWidget *parentWindow() const;
    void closeWindows();

    QPointer<QWidget> m_owner;
    QPointer<TdlgProgressBar> m_progress;
    QPointer<TdlgUpdate> m_update;
    QPointer<QWidget> m_waitingNotice;
    int m_overall = 0; // the update window's overall gauge
};

} // namespace brindler
