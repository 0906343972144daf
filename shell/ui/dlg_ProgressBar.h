#pragma once
// The progress dialog of the record-by-record jobs: store, status and file
// name set by the caller, then one step per record with an item text, a
// counter "n of total" and a green gauge.

#include "ProgressPainting.h"

class QLabel;
class QProgressBar;

namespace brindler {

class TdlgProgressBar : public JobProgressDialog {
    Q_OBJECT
public:
    explicit TdlgProgressBar(QWidget *parent = nullptr);

    void setValues(const QString &store, const QString &status, const QString &fileName);
    // Sets the texts and the gauge and shows the dialog without waiting:
    // on screen and painted at the first step, repainted as the steps go
    // (see ProgressPainting.h).
    void showProgress(const QString &itemText, int n, int total);

    QString storeText() const;
    QString statusText() const;
    QString fileNameText() const;
    QString itemText() const;
    QString counterText() const;
    int gaugeValue() const;

private:
    RepaintThrottle m_repaint;
    QLabel *m_store;
    QLabel *m_status;
    QLabel *m_fileName;
    QLabel *m_item;
    QLabel *m_counter;
    QProgressBar *m_gauge;
};

} // namespace brindler
