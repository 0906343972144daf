#pragma once
// "7. Pda Palm Data Maintenance": the handheld menu. Each button opens a
// new file list in its mode, modally, with the menu behind it.

#include "dlg_PdaPalmFileList.h"

#include <QDialog>

class QPushButton;

namespace brindler {
struct ShellContext;
}

namespace brindler::handheld {

class TdlgPdaPalmMaintenance : public QDialog {
    Q_OBJECT
public:
    explicit TdlgPdaPalmMaintenance(ShellContext &context, QWidget *parent = nullptr);

    QPushButton &synchronizeButton() const { return *m_sync; }
    QPushButton &dataEditButton() const { return *m_edit; }
    QPushButton &newDataButton() const { return *m_new; }
    QPushButton &closeButton() const { return *m_close; }

    // The file list's caption for a button: its caption without the "&",
    // cut to the length of the "New Data" button's caption less one.
    QString fileListCaption(const QPushButton &button) const;

private:
    void openFileList(FileListMode mode, const QPushButton &button);

    ShellContext &m_context;
    QPushButton *m_sync;
    QPushButton *m_edit;
    QPushButton *m_new;
    QPushButton *m_close;
};

} // namespace brindler::handheld
