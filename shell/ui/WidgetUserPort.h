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

    void progressOpen(const QString &store, const QString &status, const QString &fileName) override;
    void progressStep(const QString &itemText, int n, int total) override;
    void progressClose() override;

    void updateOpen(const QString &caption) override;
    void updateGauges(int overall, int step) override;
    void updateClose() override;

    void keepResponsive() override;
    void waitingForOthers(bool waiting) override;

    // The open windows, or null.
    TdlgProgressBar *progressDialog() const { return m_progress; }
    TdlgUpdate *updateDialog() const { return m_update; }

private:
    QWidget *parentWindow() const;

    QPointer<QWidget> m_owner;
    QPointer<TdlgProgressBar> m_progress;
    QPointer<TdlgUpdate> m_update;
    QPointer<QWidget> m_waitingNotice;
};

} // namespace brindler
