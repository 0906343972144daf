/*
 * Implements UserPort with Qt widgets. Messages and questions are modal message boxes. A stage's
 * progress is shown in a TdlgUpdate with an overall and a part gauge, or in a TdlgProgressBar.
 * While waiting for others, a tool-tip notice is shown and the cursor is a wait cursor. Every
 * window takes the open modal widget as its parent, or the owner when none is open. The QPointer
 * members become null once their windows are destroyed, so each call checks them before use.
 */
#include "WidgetUserPort.h"

#include "ProgressPainting.h"
#include "dlg_ProgressBar.h"
#include "dlg_Update.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

namespace brindler {

namespace {

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    }
    // Reached only for a value that none of the cases lists; the box then has no icon.
    return QMessageBox::NoIcon;
}

QString titleOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return QApplication::translate("WidgetUserPort", "Error");
    case MessageKind::Information:
        return QApplication::translate("WidgetUserPort", "Information");
    case MessageKind::Confirmation:
        return QApplication::translate("WidgetUserPort", "Confirm");
    }
    return {};
}

} // namespace

QWidget *WidgetUserPort::parentWindow() const
{
    // A message belongs above whatever modal window is open, else the owner.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return m_owner;
}

void WidgetUserPort::message(MessageKind kind, const QString &text)
{
    QMessageBox box(iconOf(kind), titleOf(kind), text, QMessageBox::Ok, parentWindow());
    box.exec();
}

bool WidgetUserPort::confirm(const QString &question)
{
    QMessageBox box(QMessageBox::Question, titleOf(MessageKind::Confirmation), question,
                    QMessageBox::Yes | QMessageBox::No, parentWindow());
    // Only Yes gives true.
    return box.exec() == QMessageBox::Yes;
}

void WidgetUserPort::stageStarted(const ProgressStage &stage)
{
    // Closes any window left from an earlier stage, so a stage starts with no other progress
    // window open.
    closeWindows();
    m_overall = 0;
    // A stage in parts uses the two-gauge update window; any other stage uses the progress bar.
    if (stage.inParts) {
        m_update = new TdlgUpdate(parentWindow());
        m_update->setWindowTitle(stage.caption);
        m_update->showNow();
    } else {
        m_progress = new TdlgProgressBar(parentWindow());
        m_progress->setValues(stage.store, stage.caption, stage.fileName);
    }
}

void WidgetUserPort::stepped(qint64 n, qint64 total, const QString &item)
{
    if (m_progress)
        m_progress->showProgress(item, int(n), int(total));
    if (m_update) {
        // Each step sets the overall gauge from the step count and resets the part gauge to 0;
        // partDone then moves only the part gauge.
        m_overall = gaugePercent(n, total);
        m_update->setGauges(m_overall, 0);
    }
}

void WidgetUserPort::partDone(int percent)
{
    // Keeps the overall value from the last step.
    if (m_update)
        m_update->setGauges(m_overall, percent);
}

void WidgetUserPort::stageEnded()
{
    closeWindows();
}

void WidgetUserPort::closeWindows()
{
    if (m_progress)
        m_progress->close();
    if (m_update)
        m_update->close();
}

void WidgetUserPort::keepResponsive()
{
    // Handles every pending event, keyboard and mouse input included.
    QCoreApplication::processEvents();
}

void WidgetUserPort::waitingForOthers(bool waiting)
{
    if (!waiting) {
        // The cursor is restored only when a notice exists, so an end without a start does not pop
        // an override cursor.
        if (m_waitingNotice) {
            delete m_waitingNotice;
            QApplication::restoreOverrideCursor();
        }
        return;
    }
    // A second start while a notice is showing does nothing, so there is one override cursor per
    // notice.
    if (m_waitingNotice)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A notice along the foot of the window the clerk is looking at.
    QWidget *window = parentWindow();
    // The ToolTip flag makes the notice a frameless window of its own.
    auto *notice = new QLabel(waitingForOthersText(), window, Qt::ToolTip);
    notice->setObjectName(QStringLiteral("waitingNotice"));
    notice->setMargin(6);
    notice->setStyleSheet(QStringLiteral("QLabel { background: #ffffe1; border: 1px solid #808080; }"));
    notice->adjustSize();
    // A top-level notice needs global coordinates: it is placed 8 pixels in from the lower left
    // corner of the window. Without a window it is not moved.
    if (window)
        notice->move(window->mapToGlobal(QPoint(8, window->height() - notice->height() - 8)));
    notice->show();
    m_waitingNotice = notice;
    // Painted at once, so the notice is visible even while the caller blocks.
    repaintNow(*notice);
}

} // namespace brindler
