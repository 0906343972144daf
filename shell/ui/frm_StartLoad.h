#pragma once
// The splash window shown while the main window opens its connections.

#include <QWidget>

namespace brindler {

class TfrmStartLoad : public QWidget {
    Q_OBJECT
public:
    explicit TfrmStartLoad(QWidget *parent = nullptr);
    // Shows the window centred and paints it at once: the event loop does
    // not run until the main window is ready.
    void showNow();
};

} // namespace brindler
