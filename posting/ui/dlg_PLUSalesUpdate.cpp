/*
 * Runs one normal PLU sales update over the ticked stores for a closing date and shows the result
 * in one line. onOkClicked() hands a StoreTickSelection over the list to a SalesUpdateRun.
 * m_running is set through setRunning(), and while it is set, reject(), closeEvent() and both
 * click handlers refuse to act. Error Log first settles interrupted commits, then opens
 * TdlgLogFile on His.
 */
#include "dlg_PLUSalesUpdate.h"

#include "Databases.h"
#include "DateTimeBoxes.h"
#include "UserPort.h"
#include "dlg_LogFile.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brindler::posting {

TdlgPLUSalesUpdate::TdlgPLUSalesUpdate(Databases &databases, UserPort &port, const QString &programFolder,
                                       QWidget *parent)
    : QDialog(parent), m_databases(databases), m_port(port), m_programFolder(programFolder),
      m_pause(responsivePause(port))
{
    // This comes before any widget is made, so a throw here ends construction with no dialog.
    SalesUpdateRun::openSalesFolder(programFolder);

    setWindowTitle(tr("Normal PLU Sales Update"));
    m_stores = new StoreTickList(this);
    m_date = new DateBox(this);
    m_date->setDate(QDate::currentDate());
    m_errorLog = new QPushButton(tr("Error Log"), this);
    m_ok = new QPushButton(tr("&OK"), this);
    m_cancel = new QPushButton(tr("&Cancel"), this);
    // Enter inside the dialog presses OK.
    m_ok->setDefault(true);
    m_result = new QLabel(this);
    m_result->setWordWrap(true);

    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(tr("Closing Date : "), this));
    dateRow->addWidget(m_date);
    dateRow->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_errorLog);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_stores);
    layout->addLayout(dateRow);
    layout->addWidget(m_result);
    layout->addLayout(buttons);
    resize(490, 360);

    connect(m_ok, &QPushButton::clicked, this, &TdlgPLUSalesUpdate::onOkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &TdlgPLUSalesUpdate::reject);
    connect(m_errorLog, &QPushButton::clicked, this, &TdlgPLUSalesUpdate::onErrorLogClicked);

    // Stores come from Sys, all ticked through loadStores' default; a database error here also
    // leaves the constructor.
    m_stores->setStores(loadStores(databases.db(LogicalDb::Sys)));
}

void TdlgPLUSalesUpdate::setRunning(bool running)
{
    m_running = running;
    m_ok->setEnabled(!running);
    m_cancel->setEnabled(!running);
    m_errorLog->setEnabled(!running);
    m_date->setEnabled(!running);
}

void TdlgPLUSalesUpdate::onOkClicked()
{
    // A click that arrives while a run is going does nothing.
    if (m_running)
        return;
    // The date of the run is the one shown when it starts.
    const QDate closingDate = m_date->date();
    // The store list is not disabled, so ticks changed during the run are read as the run reaches
    // each store.
    setRunning(true);
    // The previous run's line is cleared, so a run that throws leaves no stale result.
    m_result->clear();
    try {
        // The selection reads m_stores live and exists only for this run.
        StoreTickSelection selection(*m_stores);
        const RunSummary summary =
            SalesUpdateRun(m_databases, m_port, m_programFolder, m_pause).run(selection, closingDate);
        // Stores left unposted are named where the clerk is looking, with
        // what finishes them.
        m_result->setStyleSheet(summary.anyError() ? QStringLiteral("color: red") : QString());
        m_result->setText(summary.resultLine(closingDate));
    } catch (const std::exception &error) {
        // A run ended by an error nobody handled: its message in an error box.
        setRunning(false);
        m_port.message(MessageKind::Error, QString::fromStdString(error.what()));
        return;
    }
    // The normal path also re-enables the controls after the result is shown.
    setRunning(false);
}

void TdlgPLUSalesUpdate::onErrorLogClicked()
{
    if (m_running)
        return;
    // Rows of a commit cut short would stop the reading.
    settleInterruptedCommitsWhenIdle(m_databases, m_programFolder);
    // Opens modally on His, which it reads after the settling above.
    TdlgLogFile log(m_databases.db(LogicalDb::His), this);
    log.exec();
}

void TdlgPLUSalesUpdate::closeEvent(QCloseEvent *event)
{
    if (m_running) {
        // Ignoring the event keeps the window open while a run goes on.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TdlgPLUSalesUpdate::reject()
{
    // Cancel and Escape during a run are dropped, not delayed until the run ends.
    if (!m_running)
        QDialog::reject();
}

} // namespace brindler::posting
