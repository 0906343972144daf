#include "PaintingProgress.h"

#include <QApplication>
#include <QProgressDialog>
#include <QCoreApplication>

namespace brindler::report {

namespace {

// Window-system events only: the user's clicks wait for the end, and no
// timer runs in the middle of a painting (the preview's own timers would
// start another one inside it).
void drawWindows()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
}

} // namespace

PaintingProgress::PaintingProgress(QWidget *parent) : m_parent(parent)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    drawWindows();
}

PaintingProgress::~PaintingProgress()
{
    delete m_window;
    QApplication::restoreOverrideCursor();
}

PagePainted PaintingProgress::pagePainted()
{
    return [this](int page, int total) { painted(page, total); };
}

void PaintingProgress::painted(int page, int total)
{
    // Painting a page takes milliseconds: the window follows at most every
    // tenth of a second.
    if (m_lastShown.isValid() && m_lastShown.elapsed() < 100 && page < total)
        return;
    m_lastShown.start();
    if (!m_window) {
        m_window = new QProgressDialog(m_parent);
        m_window->setWindowTitle(QCoreApplication::translate("PaintingProgress", "Painting"));
        m_window->setCancelButton(nullptr);
        m_window->setMinimumDuration(0);
        // Not modal: it takes no input (none is handled while painting),
        // and the window the user works in stays the active modal one.
        m_window->setWindowModality(Qt::NonModal);
        m_window->setAutoClose(false);
        m_window->setAutoReset(false);
    }
    m_window->setMaximum(total);
    m_window->setValue(page);
    m_window->setLabelText(QCoreApplication::translate("PaintingProgress", "Page %1 of %2").arg(page).arg(total));
    drawWindows();
}

} // namespace brindler::report
