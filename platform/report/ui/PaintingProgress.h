#pragma once
// What the user sees while a report is laid out and painted (1,400 pages
// of a stock balance take many seconds): the busy pointer from the start,
// over windows drawn first (the dialog that just closed leaves no hole),
// and a small window counting the pages as they are painted.

#include "PagePainter.h"

#include <QElapsedTimer>
#include <QPointer>

class QProgressDialog;
class QWidget;

namespace brindler::report {

class PaintingProgress {
public:
    explicit PaintingProgress(QWidget *parent);
    ~PaintingProgress();
    PaintingProgress(const PaintingProgress &) = delete;
    PaintingProgress &operator=(const PaintingProgress &) = delete;

    // The callback for paintPages and exportReport.
    PagePainted pagePainted();

private:
    void painted(int page, int total);

    QWidget *m_parent;
    QPointer<QProgressDialog> m_window;
    QElapsedTimer m_lastShown;
};

} // namespace brindler::report
