/*
 * One dialog serves two steps, chosen by the caption passed to Open. In import mode the user picks
 * a store and four code ranges, and OK runs StockBalanceLoad synchronously, with LoadProgress
 * turning its stage and step events into the label and progress bar. In report mode the ranges and
 * OK are hidden, and Preview, Print or the designer box build the report for the chosen store with
 * the two skip options. Open has to run prepare before exec, because prepare sets the mode and the
 * visible widgets.
 */
#include "dlg_ImportPcStkBal.h"

#include "LookupBox.h"
#include "ProgressPainting.h"
#include "ReportTarget.h"
#include "ShellContext.h"
#include "Sql.h"
#include "StockBalanceTexts.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace brindler::handheld {

namespace {

struct RangeList {
    const char *label;
    const char *table;
};
// The order must follow the Range enum (Brand, Category, Group, Department), because buildRanges
// and ranges() use the same index into m_from and m_to. QT_TRANSLATE_NOOP only marks the labels
// for extraction; tr translates them in buildRanges, and the trailing blank in "Brand " is part of
// that key.
constexpr RangeList RangeLists[] = {
    {QT_TRANSLATE_NOOP("brindler::handheld::TdlgImportPcStkBal", "Brand "), "Mas_Brand"},
    {QT_TRANSLATE_NOOP("brindler::handheld::TdlgImportPcStkBal", "Category"), "Mas_Category"},
    {QT_TRANSLATE_NOOP("brindler::handheld::TdlgImportPcStkBal", "Group"), "Mas_Group"},
    {QT_TRANSLATE_NOOP("brindler::handheld::TdlgImportPcStkBal", "Department"), "Mas_Department"}};

// The query has to return M_CODE, M_DESC and M_ODESC for the three columns; the box's value is the
// M_CODE of the chosen row.
LookupBox *codeBox(QWidget *parent, const QSqlDatabase &db, const QString &sql, int descriptionWidth,
                   int otherWidth)
{
    auto *box = new LookupBox(parent);
    box->addColumn(QStringLiteral("M_CODE"), 10, QCoreApplication::translate("LookupBox", "Code"));
    box->addColumn(QStringLiteral("M_DESC"), descriptionWidth, QCoreApplication::translate("LookupBox", "Description"));
    box->addColumn(QStringLiteral("M_ODESC"), otherWidth,
                   QCoreApplication::translate("LookupBox", "Other Description"));
    box->setValueField(QStringLiteral("M_CODE"));
    box->setQuery(db, sql);
    return box;
}

} // namespace

// The phases and balance updates in the progress label and bar.
class TdlgImportPcStkBal::LoadProgress : public Progress {
public:
    explicit LoadProgress(TdlgImportPcStkBal &dialog) : m_dialog(dialog) {}

    void stageStarted(const ProgressStage &stage) override
    {
        m_phase = stage.caption;
        m_dialog.m_progressLabel->setText(m_phase);
        // Drawn at once, the place the question box left included.
        repaintNow(m_dialog);
    }
    void stepped(qint64 n, qint64 total, const QString &item) override
    {
        QProgressBar &bar = *m_dialog.m_progress;
        // The load reports a total of 0 while the count is still unknown; a range of 0..0 turns
        // the bar into a busy indicator.
        if (total == 0) {
            // The number of items is known only at the end: a busy bar and
            // a running count show the phase moving.
            if (bar.maximum() != 0)
                bar.setRange(0, 0);
            // The throttle limits label repaints during long phases to the times it reports as
            // due.
            if (m_repaint.due()) {
                m_dialog.m_progressLabel->setText(QStringLiteral("%1 %2").arg(m_phase).arg(n));
                repaintNow(m_dialog);
            }
            return;
        }
        if (bar.maximum() != total)
            bar.setMaximum(int(std::max<qint64>(total, 1)));
        bar.setValue(int(n));
        m_dialog.m_progressLabel->setText(item);
        // The load runs on the GUI thread with no event loop turning, so repaint() draws at once
        // where update() would wait; the last step always repaints so the bar is seen full.
        if (n == total || m_repaint.due()) {
            m_dialog.m_progressLabel->repaint();
            bar.repaint();
        }
    }
    void stageEnded() override
    {
        // The full bar stays in sight a moment before the next phase.
        QProgressBar &bar = *m_dialog.m_progress;
        // A busy bar is given back a 0..100 range first, so setting it to its maximum shows it
        // full.
        if (bar.maximum() == 0)
            bar.setRange(0, 100);
        bar.setValue(bar.maximum());
        bar.repaint();
        QThread::msleep(100);
        bar.setValue(0);
        bar.repaint();
    }

private:
    TdlgImportPcStkBal &m_dialog;
    RepaintThrottle m_repaint;
    QString m_phase;
};

TdlgImportPcStkBal::TdlgImportPcStkBal(ShellContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("dlgImportPcStkBal"));
    // Only a title bar and a close button; the context-help button is left off.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_note = new QPlainTextEdit(this);
    m_note->setReadOnly(true);
    m_note->setFocusPolicy(Qt::NoFocus);
    m_note->setFixedHeight(48);

    m_store = codeBox(this, context.databases.db(LogicalDb::Sys),
                      QStringLiteral("Select M_CODE, M_DESC, M_ODESC From MAS_STORE Order By M_CODE"), 40, 40);
    // The store box starts on the settings' default store.
    m_store->setValue(context.settings.DefaultStore);
    m_progressLabel = new QLabel(this);
    m_progressLabel->setMinimumWidth(200);
    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    // The bar stays hidden until the first load starts in onOkClicked.
    m_progress->hide();

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Select Store :-"), this), 0, 0);
    grid->addWidget(m_store, 0, 1);
    grid->addWidget(m_progressLabel, 0, 2, 1, 2);
    m_rangePanel = new QWidget(this);
    auto *ranges = new QGridLayout(m_rangePanel);
    ranges->setContentsMargins(0, 0, 0, 0);
    buildRanges(*ranges, 0);

    m_designer = new QCheckBox(tr("Report Designer"), this);
    m_skipBalance = new QCheckBox(tr("Skip Zero Balance"), this);
    m_skipPda = new QCheckBox(tr("Skip Zero PdaPalm"), this);
    auto *checks = new QHBoxLayout;
    checks->addWidget(m_designer);
    checks->addWidget(m_skipBalance);
    checks->addWidget(m_skipPda);
    checks->addStretch();

    m_ok = new QPushButton(tr("OK"), this);
    m_preview = new QPushButton(tr("Preview"), this);
    m_print = new QPushButton(tr("Print"), this);
    m_cancel = new QPushButton(tr("Cancel"), this);
    // With autoDefault off, Enter does not press these buttons; in import mode prepare makes OK
    // the default.
    for (QPushButton *button : {m_preview, m_print, m_cancel})
        button->setAutoDefault(false);
    // The load's outcome, left of the buttons.
    m_result = new QLabel(this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_result, 1);
    for (QPushButton *button : {m_ok, m_preview, m_print, m_cancel})
        buttons->addWidget(button);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_note);
    layout->addLayout(grid);
    layout->addWidget(m_rangePanel);
    layout->addLayout(checks);
    layout->addWidget(m_progress);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &TdlgImportPcStkBal::onOkClicked);
    connect(m_preview, &QPushButton::clicked, this, [this] { runReport(Output::Preview); });
    connect(m_print, &QPushButton::clicked, this, [this] { runReport(Output::Print); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TdlgImportPcStkBal::buildRanges(QGridLayout &grid, int firstRow)
{
    const QSqlDatabase app = m_context.databases.db(LogicalDb::App);
    for (int r = 0; r < RangeCount; ++r) {
        const QString sql = QStringLiteral("Select * From %1 Order by M_Code").arg(QLatin1String(RangeLists[r].table));
        m_from[r] = codeBox(m_rangePanel, app, sql, 40, 20);
        m_to[r] = codeBox(m_rangePanel, app, sql, 40, 20);
        // The ranges start by covering every code of their list.
        if (m_from[r]->rowCount() > 0) {
            // Both boxes load the same ordered list, so the range starts from its first code to
            // its last; an empty table leaves both blank.
            m_from[r]->setValue(m_from[r]->valueAt(0));
            m_to[r]->setValue(m_to[r]->valueAt(m_to[r]->rowCount() - 1));
        }
        grid.addWidget(new QLabel(tr(RangeLists[r].label), m_rangePanel), firstRow + r, 0);
        grid.addWidget(m_from[r], firstRow + r, 1);
        grid.addWidget(new QLabel(tr("To"), m_rangePanel), firstRow + r, 2);
        grid.addWidget(m_to[r], firstRow + r, 3);
    }
    grid.setColumnStretch(1, 1);
    grid.setColumnStretch(3, 1);
}

void TdlgImportPcStkBal::prepare(const QString &caption)
{
    // "&C. Pda Stock Balance Report" becomes "C. Pda Stock Balance Report" and selects the report
    // mode; "&A. Import PC Stock Balance" starts with "A" and selects the import mode.
    const QString title = caption.mid(1);
    setWindowTitle(title);
    m_mode = title.startsWith(QLatin1Char('C')) ? Mode::Report : Mode::Import;
    const bool report = m_mode == Mode::Report;
    m_note->setPlainText(report ? reportNote() : importNote());
    m_rangePanel->setVisible(!report);
    m_ok->setVisible(!report);
    m_ok->setDefault(!report);
    // An explicit initializer_list<QWidget *> is needed because QPushButton and QCheckBox pointers
    // in one braced list cannot be deduced to a common type.
    for (QWidget *w : std::initializer_list<QWidget *>{m_preview, m_print, m_designer, m_skipBalance, m_skipPda})
        w->setVisible(report);
    resize(report ? QSize(560, 200) : QSize(620, 330));
}

int TdlgImportPcStkBal::Open(const QString &caption)
{
    prepare(caption);
    return exec();
}

StockBalanceRanges TdlgImportPcStkBal::ranges() const
{
    // Each range gives the from and to codes exactly as their boxes show them, in the Range order
    // that StockBalanceRanges is built from.
    const auto range = [this](Range r) { return CodeRange{m_from[r]->value(), m_to[r]->value()}; };
    return {range(Brand), range(Category), range(Group), range(Department)};
}

StockBalanceSkips TdlgImportPcStkBal::skips() const
{
    return {m_skipBalance->isChecked(), m_skipPda->isChecked()};
}

void TdlgImportPcStkBal::onOkClicked()
{
    // A new load is made on each click and reports through the dialog's LoadProgress for the
    // length of run.
    StockBalanceLoad job(m_context.databases, m_context.userPort);
    LoadProgress progress(*this);
    job.setProgress(progress);
    m_progress->setValue(0);
    m_progress->setMaximum(100);
    m_progress->show();
    // OK and Cancel stay disabled while run blocks, and are enabled again whatever the outcome.
    m_ok->setEnabled(false);
    m_cancel->setEnabled(false);
    m_result->clear();
    // The count line is shown only for a completed load; any other outcome leaves it empty.
    const LoadResult result = job.run(m_store->value(), ranges());
    if (result.outcome == LoadOutcome::Completed)
        m_result->setText(tr("%1 items loaded, %2 PC balances read").arg(result.loaded).arg(result.balances));
    m_ok->setEnabled(true);
    m_cancel->setEnabled(true);
}

report::Report TdlgImportPcStkBal::stockBalanceReport()
{
    QString problem;
    StockBalanceReportOptions options;
    options.skips = skips();
    report::Report result =
        buildStockBalanceReport(m_context.settings, m_context.databases, m_store->value(), options, &problem);
    // A layout file that cannot be used is reported only as information; the report built with the
    // built-in layout still goes ahead.
    if (!problem.isEmpty())
        m_context.userPort.message(MessageKind::Information, problem);
    return result;
}

void TdlgImportPcStkBal::runReport(Output output)
{
    try {
        report::Report report = stockBalanceReport();
        // The designer box wins over both buttons: it opens the designer with the layout file's
        // path instead of previewing or printing.
        if (m_designer->isChecked())
            report::designReport(report, stockBalanceLayoutPath(m_context.settings), this);
        else if (output == Output::Preview)
            report::previewReport(report, reportTarget(m_context.settings), this);
        else
            report::printReport(report, reportTarget(m_context.settings), this);
    } catch (const DatabaseError &error) {
        // A DatabaseError is caught first so that its own message is shown; any other
        // std::exception shows what() decoded from the local 8-bit encoding.
        m_context.userPort.message(MessageKind::Error, error.message());
    } catch (const std::exception &error) {
        m_context.userPort.message(MessageKind::Error, QString::fromLocal8Bit(error.what()));
    }
}

} // namespace brindler::handheld
