#include "ProgressPainting.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace brindler {

namespace {

void handleWindowSystemEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void showPainted(QWidget &window)
{
    window.show();
    window.raise();
    QElapsedTimer waited;
    waited.start();
    // Bounded: a window system that never reports the window exposed
    // (minimised, another desktop) must not hold the job.
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && waited.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    repaintNow(window);
}

bool RepaintThrottle::due(int intervalMs)
{
    if (m_last.isValid() && m_last.elapsed() < intervalMs)
        return false;
    m_last.start();
    return true;
}

void repaintNow(QWidget &window)
{
    handleWindowSystemEvents();
    window.repaint();
}

void JobProgressDialog::closeEvent(QCloseEvent *event)
{
    // Only the close box closes spontaneously; the job's own close() does not.
    if (event->spontaneous())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void JobProgressDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape would reject the window.
    if (event->key() == Qt::Key_Escape)
        event->accept();
    else
        QDialog::keyPressEvent(event);
}

} // namespace brindler
