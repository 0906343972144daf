#pragma once
// The update progress window: a caption set by the caller, a small running
// animation and two gauges, overall (blue) and current step (aqua). It is
// repainted at once after each change, without processing other events,
// so the animation turns one frame per change.

#include <QDialog>

class QProgressBar;

namespace brindler {

class SearchAnimation;

class TdlgUpdate : public QDialog {
    Q_OBJECT
public:
    explicit TdlgUpdate(QWidget *parent = nullptr);

    void showNow();
    void setGauges(int overall, int step);
    int overallValue() const;
    int stepValue() const;

private:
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
