#pragma once
// The update progress window: a caption set by the caller, a small running
// animation and two gauges, overall (blue) and current step (aqua). It is
// on screen and painted before the job's first statement, repainted as the
// gauges move (see ProgressPainting.h; the animation turns one frame per
// repaint), and its close box does nothing while the job runs: the job
// closes it.

#include "ProgressPainting.h"

class QProgressBar;

namespace brindler {

class SearchAnimation;

class TdlgUpdate : public JobProgressDialog {
    Q_OBJECT
public:
    explicit TdlgUpdate(QWidget *parent = nullptr);

    void showNow();
    void setGauges(int overall, int step);
    int overallValue() const;
    int stepValue() const;

private:
    RepaintThrottle m_repaint;
    SearchAnimation *m_animation;
    QProgressBar *m_overall;
    QProgressBar *m_step;
};

// A magnifying glass circling over a sheet of paper, one frame per advance().
class SearchAnimation : public QWidget {
    Q_OBJECT
public:
    explicit SearchAnimation(QWidget *parent = nullptr);
    void advance();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_frame = 0;
};

} // namespace brindler
