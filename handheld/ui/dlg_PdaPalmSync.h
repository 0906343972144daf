#pragma once
// The synchronise and import dialog: the files selected in the file list
// beneath, as a check list; "&OK" runs through every file still checked,
// record by record, refreshing the records from the stock master
// ("A. Synchronize") or adding their quantities to the store's handheld
// counts of the stock balance comparison ("B. Import Pda Stock Balance").
// Each file is unchecked when done, so OK again does nothing more.

#include "HandheldSync.h"
#include "dlg_PdaPalmFileList.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace brindler::handheld {

class TdlgPdaPalmSync : public QDialog {
    Q_OBJECT
public:
    // `fileList` is the list beneath, whose selected files are taken when
    // the dialog opens; null gives an empty check list.
    TdlgPdaPalmSync(ShellContext &context, TdlgPdaPalmFileList *fileList, QWidget *parent = nullptr);

    // Prepare, then show modally.
    int OpenForSync(const HandheldOpenValues &values);
    int OpenForImport(const HandheldOpenValues &values);
    void prepare(HandheldRunMode mode, const HandheldOpenValues &values);

    HandheldRunMode mode() const { return m_mode; }
    CodeMatch codeMatch() const { return m_match; }
    // Fills the check list: directory + "/" + each name, all checked.
    void setFiles(const QStringList &names);

    QListWidget &checkList() const { return *m_list; }
    QProgressBar &progressBar() const { return *m_progress; }
    QLabel &counterLabel() const { return *m_counter; }
    QPushButton &okButton() const { return *m_ok; }
    QPushButton &cancelButton() const { return *m_cancel; }

    void onOkClicked();

private:
    class RunProgress;

    ShellContext &m_context;
    TdlgPdaPalmFileList *m_fileList;
    HandheldRunMode m_mode = HandheldRunMode::Synchronise;
    CodeMatch m_match = CodeMatch::PluCode;
    HandheldOpenValues m_values;

    QListWidget *m_list;
    QProgressBar *m_progress;
    QLabel *m_counter;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

} // namespace brindler::handheld
