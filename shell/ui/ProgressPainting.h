#pragma once
// Keeping a progress window drawn while the job runs on the same thread.
//
// A window shown just before a long job is not yet mapped by the window
// system: painted at once it stays a blank or see-through frame for the
// whole run. showPainted() waits (briefly) until it is on screen, then
// paints it. During the run, a RepaintThrottle lets each step repaint and
// handle the window system's events (exposure, moves; no keyboard or
// mouse input) at most every few tens of milliseconds, so painting costs
// the job nothing measurable on 100,000 steps.

#include <QDialog>
#include <QElapsedTimer>

namespace brindler {

void showPainted(QWidget &window);
// Handles pending window-system events and repaints `window` now.
void repaintNow(QWidget &window);

class RepaintThrottle {
public:
    // Whether this step should repaint: the first always, then one every
    // `intervalMs` at most.
    bool due(int intervalMs = 40);

private:
    QElapsedTimer m_last;
};

// A window showing a running job's progress: its close box and Escape do
// nothing, so the progress stays on screen until the job closes it.
class JobProgressDialog : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace brindler
