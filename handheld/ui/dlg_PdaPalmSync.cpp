/*
 * Runs the handheld synchronise or import over a check list of files. prepare sets the mode, reads
 * the code-match setting and fills the list. OK then copies the list into run entries and hands
 * them to a HandheldSync job, whose progress RunProgress shows. RunProgress reads the same entry
 * vector the job updates, so the checks are redrawn from it after each file and after the run.
 * This holds whether the run finishes or stops on a DatabaseError or DbfError.
 */
#include "dlg_PdaPalmSync.h"

#include "DbfTable.h"
#include "PdaPalmSettings.h"
#include "ProgressPainting.h"
#include "ShellContext.h"
#include "Sql.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace brindler::handheld {

namespace {
// Shown before any run and put back after a run that completes.
const QString EmptyCounter = QStringLiteral("   ");
}

// Shows the run in the dialog's controls. The counter and bar are
// repainted per record, at most every few tens of milliseconds, so a file of
// 100,000 records is not held up by its own progress. The files run in the
// order of the list, so the file in progress is the first entry still
// checked.
class TdlgPdaPalmSync::RunProgress : public Progress {
public:
    RunProgress(TdlgPdaPalmSync &dialog, const std::vector<HandheldRunEntry> &entries)
        : m_dialog(dialog), m_entries(entries)
    {
    }

    void stageStarted(const ProgressStage &stage) override
    {
        // The position of the first entry still checked is made the current row of the list.
        const auto checked = std::find_if(m_entries.begin(), m_entries.end(),
                                          [](const HandheldRunEntry &entry) { return entry.checked; });
        m_dialog.m_progress->setValue(0);
        m_dialog.m_progress->setMaximum(int(stage.total));
        m_dialog.m_list->setCurrentRow(int(checked - m_entries.begin()));
        // Passing true repaints at once, so the new maximum and the "# 0 of N" counter are shown
        // before the first record.
        show(0, stage.total, true);
    }
    // The last step (n == total) is always repainted, so the finished count is shown even when the
    // throttle is not due.
    void stepped(qint64 n, qint64 total, const QString &) override { show(n, total, n == total); }
    // The run has unchecked the file it finished.
    void stageEnded() override { showChecks(); }

    // The entries as the run left them: one whose file the run could not
    // keep is checked again.
    void showChecks()
    {
        for (int i = 0; i < int(m_entries.size()); ++i)
            m_dialog.m_list->item(i)->setCheckState(m_entries[i].checked ? Qt::Checked : Qt::Unchecked);
        m_dialog.m_list->repaint();
    }

private:
    // The value and text are set on every step, but they are only repainted when `now` is true or
    // the RepaintThrottle reports that a repaint is due.
    void show(qint64 n, qint64 total, bool now)
    {
        m_dialog.m_progress->setValue(int(n));
        m_dialog.m_counter->setText(
            QCoreApplication::translate("brindler::handheld::TdlgPdaPalmSync", "# %1 of %2").arg(n).arg(total));
        if (now || m_repaint.due()) {
            m_dialog.m_progress->repaint();
            m_dialog.m_counter->repaint();
        }
    }

    TdlgPdaPalmSync &m_dialog;
    // Refers to the vector owned by onOkClicked. The RunProgress object is declared after that
    // vector in the same scope, so it is destroyed first.
    const std::vector<HandheldRunEntry> &m_entries;
    RepaintThrottle m_repaint;
};

TdlgPdaPalmSync::TdlgPdaPalmSync(ShellContext &context, TdlgPdaPalmFileList *fileList, QWidget *parent)
    : QDialog(parent), m_context(context), m_fileList(fileList)
{
    setObjectName(QStringLiteral("dlgPdaPalmSync"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(520, 360);

    m_list = new QListWidget(this);
    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_counter = new QLabel(EmptyCounter, this);
    m_counter->setMinimumWidth(160);
    m_ok = new QPushButton(tr("&OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(tr("&Cancel"), this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_counter);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &TdlgPdaPalmSync::onOkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TdlgPdaPalmSync::prepare(HandheldRunMode mode, const HandheldOpenValues &values)
{
    m_mode = mode;
    m_values = values;
    setWindowTitle(values.caption);
    // The setting is read from the program folder on every prepare, so a change takes effect the
    // next time the dialog opens.
    m_match = codeMatchFromSetting(PdaPalmSettings::load(m_context.programFolder).sourceItemsOutput);
    // Without a file list the check list is emptied, and OK then runs the job over no entries.
    setFiles(m_fileList ? m_fileList->selectedFiles() : QStringList());
}

int TdlgPdaPalmSync::OpenForSync(const HandheldOpenValues &values)
{
    prepare(HandheldRunMode::Synchronise, values);
    return exec();
}

int TdlgPdaPalmSync::OpenForImport(const HandheldOpenValues &values)
{
    prepare(HandheldRunMode::Import, values);
    return exec();
}

void TdlgPdaPalmSync::setFiles(const QStringList &names)
{
    m_list->clear();
    for (const QString &name : names) {
        auto *item = new QListWidgetItem(joinPath(m_values.directory, name), m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

void TdlgPdaPalmSync::onOkClicked()
{
    std::vector<HandheldRunEntry> entries;
    for (int i = 0; i < m_list->count(); ++i)
        entries.push_back({m_list->item(i)->text(), m_list->item(i)->checkState() == Qt::Checked});

    HandheldSync job(m_context.databases, m_context.userPort, m_mode, m_match, m_values.store,
                     m_values.priceLevel);
    RunProgress progress(*this, entries);
    job.setProgress(progress);
    // OK stays disabled for the whole run and is enabled again after either outcome.
    m_ok->setEnabled(false);
    try {
        job.run(entries);
        // The bar and counter are cleared only on success. After an error they still show where
        // the run stopped.
        m_progress->setValue(0);
        m_counter->setText(EmptyCounter);
    } catch (const DatabaseError &error) {
        m_context.userPort.message(MessageKind::Error, error.message());
    } catch (const DbfError &error) {
        m_context.userPort.message(MessageKind::Error, error.message());
    }
    // Runs after both outcomes, so a failed run still shows which files remain checked.
    progress.showChecks();
    m_ok->setEnabled(true);
}

} // namespace brindler::handheld
