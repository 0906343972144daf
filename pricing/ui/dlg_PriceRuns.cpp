/*
 * Lists the price runs whose header lock equals m_lock and lets the user act on the selected one.
 * reload reads the runs through PriceRunUndo and fills the grid. Each selection change goes
 * through onRunChanged, which enables Preview Undo, Undo and Shelf Labels only for a committed run
 * and clears the plan view and summary. Preview and Undo put an UndoPlan into m_model with the
 * flag false and true respectively. Shelf Labels reads the run's journal from the program folder.
 */
#include "dlg_PriceRuns.h"

#include "Databases.h"
#include "PriceRunLabels.h"
#include "ShelfLabelPreview.h"
#include "Sql.h"
#include "UserPort.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace brindler
{

namespace
{

// Grid column indexes. The order must match the header labels and the cells list in reload.
// RunIdColumn is where selectedRun and selectRun find the id.
enum RunColumn { RunIdColumn, JobColumn, StartedColumn, UserColumn, RowsColumn, OutcomeColumn, ParametersColumn };

// The parameters as the shop reads them: "level RETAIL, task Set Fixed Unit Price, value 7".
QString parametersText(const QJsonObject &parameters)
{
    // Keys appear in this fixed order whatever the object's order, and missing keys are skipped.
    // {"task":"X","level":"A"} gives "level A, task X". Numbers go through QString::number; any
    // other value goes through toString.
    QStringList parts;
    for (const char *name : {"level", "source", "target", "task", "value", "undoes"}) {
        const QJsonValue value = parameters.value(QLatin1String(name));
        if (!value.isUndefined())
            parts << QLatin1String(name) + QLatin1Char(' ') +
                         (value.isDouble() ? QString::number(value.toDouble()) : value.toString());
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

// The grid is read-only with single-row selection, so selectedRun sees at most one row.
TdlgPriceRuns::TdlgPriceRuns(Databases &databases, const Settings &settings, UserPort &port, const QString &stockLog,
                             const QString &lock, QWidget *parent)
    : QDialog(parent), m_databases(databases), m_settings(settings), m_port(port), m_stockLog(stockLog), m_lock(lock)
{
    setWindowTitle(tr("Price Runs"));
    m_runs = new QTableWidget(0, 7, this);
    m_runs->setHorizontalHeaderLabels(
        {tr("Run"), tr("Job"), tr("Started"), tr("User"), tr("Rows"), tr("Outcome"), tr("Parameters")});
    m_runs->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_runs->setSelectionMode(QAbstractItemView::SingleSelection);
    m_runs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_runs->verticalHeader()->hide();
    m_runs->horizontalHeader()->setStretchLastSection(true);

    m_rows = new QTableView(this);
    m_rows->setModel(&m_model);
    m_rows->verticalHeader()->hide();
    m_rows->setWordWrap(false);
    m_rows->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Every column fits its contents except the values column, which takes the remaining width.
    m_rows->horizontalHeader()->setSectionResizeMode(UndoPlanModel::ValuesColumn, QHeaderView::Stretch);
    m_rows->setSelectionBehavior(QAbstractItemView::SelectRows);

    m_summary = new QLabel(this);
    m_preview = new QPushButton(tr("Preview Undo"), this);
    m_undo = new QPushButton(tr("Undo"), this);
    m_labels = new QPushButton(tr("Shelf Labels"), this);
    m_close = new QPushButton(tr("Close"), this);
    connect(m_preview, &QPushButton::clicked, this, &TdlgPriceRuns::onPreviewClicked);
    connect(m_undo, &QPushButton::clicked, this, &TdlgPriceRuns::onUndoClicked);
    connect(m_labels, &QPushButton::clicked, this, &TdlgPriceRuns::onLabelsClicked);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_runs, &QTableWidget::itemSelectionChanged, this, &TdlgPriceRuns::onRunChanged);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_preview);
    buttons->addWidget(m_undo);
    buttons->addWidget(m_labels);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_runs, 2);
    layout->addWidget(m_rows, 3);
    layout->addWidget(m_summary);
    layout->addLayout(buttons);
    resize(900, 560);
    // Runs last because onRunChanged, reached through reload, touches the buttons and the model.
    reload();
}

// Saves the selected id before clearing. A failure in reading is reported, and the grid is then
// rebuilt from whatever runs were collected, possibly none. The Started text keeps the first 19
// characters and replaces the 'T' date-time separator with a space.
void TdlgPriceRuns::reload()
{
    const QString keep = selectedRun();
    m_shownRuns.clear();
    try {
        pricing::PriceRunUndo job(m_databases, m_settings, m_port, m_stockLog);
        for (pricing::RunSummary &run : job.runs())
            if (run.header.lock == m_lock)
                m_shownRuns.push_back(std::move(run));
    } catch (const std::exception &e) {
        m_port.message(MessageKind::Error, QString::fromLocal8Bit(e.what()));
    }
    m_runs->setRowCount(int(m_shownRuns.size()));
    for (int r = 0; r < int(m_shownRuns.size()); ++r) {
        const pricing::RunSummary &run = m_shownRuns[size_t(r)];
        const QStringList cells{run.header.id,
                                run.header.job,
                                run.header.started.left(19).replace(QLatin1Char('T'), QLatin1Char(' ')),
                                run.header.user,
                                QString::number(run.rows),
                                pricing::runOutcomeName(run.outcome),
                                parametersText(run.header.parameters)};
        for (int c = 0; c < int(cells.size()); ++c)
            m_runs->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
    m_runs->resizeColumnsToContents();
    // Restores the earlier run by id, or else selects the first row. If the kept id is gone, no
    // row is selected.
    if (!keep.isEmpty())
        selectRun(keep);
    else if (!m_shownRuns.empty())
        m_runs->selectRow(0);
    // Called directly so the buttons and the cleared plan are right even when the selection signal
    // does not fire.
    onRunChanged();
}

QString TdlgPriceRuns::selectedRun() const
{
    const QList<QTableWidgetItem *> selected = m_runs->selectedItems();
    // The id is read from the run id cell of the first selected item's row.
    return selected.isEmpty() ? QString() : m_runs->item(selected.first()->row(), RunIdColumn)->text();
}

void TdlgPriceRuns::selectRun(const QString &id)
{
    // When no row matches, the current selection is left as it is.
    for (int r = 0; r < m_runs->rowCount(); ++r)
        if (m_runs->item(r, RunIdColumn)->text() == id)
            m_runs->selectRow(r);
}

void TdlgPriceRuns::onRunChanged()
{
    // With an empty id, or a run that is not Committed, all three action buttons are disabled. The
    // plan and summary are cleared so what is shown always belongs to the current selection.
    const QString id = selectedRun();
    bool committed = false;
    for (const pricing::RunSummary &run : m_shownRuns)
        if (run.header.id == id)
            committed = run.outcome == pricing::RunOutcome::Committed;
    m_preview->setEnabled(committed);
    m_undo->setEnabled(committed);
    m_labels->setEnabled(committed);
    m_model.clear();
    m_summary->clear();
}

QString TdlgPriceRuns::summaryText(const pricing::UndoPlan &plan) const
{
    return tr("%1 put back, %2 deleted, %3 inserted again, %4 left alone")
        .arg(plan.putBack)
        .arg(plan.removed)
        .arg(plan.reinserted)
        .arg(plan.leftAlone);
}

void TdlgPriceRuns::onPreviewClicked()
{
    try {
        pricing::PriceRunUndo job(m_databases, m_settings, m_port, m_stockLog);
        pricing::UndoPlan plan = job.preview(selectedRun());
        m_summary->setText(tr("Undo would do: ") + summaryText(plan));
        m_model.setPlan(std::move(plan), false);
    } catch (const std::exception &e) {
        // A DatabaseError's own message is preferred over what().
        const auto *database = dynamic_cast<const DatabaseError *>(&e);
        m_port.message(MessageKind::Error, database ? database->message() : QString::fromLocal8Bit(e.what()));
    }
}

void TdlgPriceRuns::onUndoClicked()
{
    const QString id = selectedRun();
    pricing::PriceRunUndo job(m_databases, m_settings, m_port, m_stockLog);
    pricing::UndoResult result = job.undo(id);
    // When the undo did not finish, the plan is shown only if it left rows alone. Otherwise
    // nothing changes.
    if (!result.done()) {
        if (result.plan.leftAlone > 0) {
            m_summary->setText(summaryText(result.plan));
            m_model.setPlan(std::move(result.plan), true);
        }
        return;
    }
    // reload and selectRun both reach onRunChanged, which clears the summary and model. That is
    // why both are set only after them.
    reload();
    selectRun(id);
    m_summary->setText(tr("Undone as run %1: ").arg(result.runId) + summaryText(result.plan));
    // What is left to see are the rows undo left alone.
    m_model.setPlan(std::move(result.plan), true);
}

void TdlgPriceRuns::onLabelsClicked()
{
    try {
        // The journal file is found from the program folder and the selected run id. A
        // JournalError is shown through the port.
        const pricing::Journal journal = pricing::readJournal(
            pricing::journalPath(pricing::journalFolder(m_databases.config().programFolder), selectedRun()));
        pricing::previewShelfLabels(m_databases, m_settings, m_port, pricing::runLabelSelection(journal), this);
    } catch (const pricing::JournalError &e) {
        m_port.message(MessageKind::Error, e.message());
    }
}

} // namespace brindler
