#include "WidgetUserPort.h"

#include "dlg_ProgressBar.h"
#include "dlg_Update.h"

#include <QApplication>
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
    return box.exec() == QMessageBox::Yes;
}

void WidgetUserPort::progressOpen(const QString &store, const QString &status, const QString &fileName)
{
    progressClose();
    m_progress = new TdlgProgressBar(parentWindow());
    m_progress->setValues(store, status, fileName);
}

void WidgetUserPort::progressStep(const QString &itemText, int n, int total)
{
    if (m_progress)
        m_progress->showProgress(itemText, n, total);
}

void WidgetUserPort::progressClose()
{
    if (m_progress)
        m_progress->close();
}

void WidgetUserPort::updateOpen(const QString &caption)
{
    updateClose();
    m_update = new TdlgUpdate(parentWindow());
    m_update->setWindowTitle(caption);
    m_update->showNow();
}

void WidgetUserPort::updateGauges(int overall, int step)
{
    if (m_update)
        m_update->setGauges(overall, step);
}

void WidgetUserPort::updateClose()
{
    if (m_update)
        m_update->close();
}

void WidgetUserPort::keepResponsive()
{
    QCoreApplication::processEvents();
}

} // namespace brindler
