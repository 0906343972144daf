#pragma once
// The progress dialog of the record-by-record jobs: store, status and file
// name set by the caller, then one step per record with an item text, a
// counter "n of total" and a green gauge.

#include <QDialog>

class QLabel;
class QProgressBar;

namespace brindler {

class TdlgProgressBar : public QDialog {
    Q_OBJECT
public:
    explicit TdlgProgressBar(QWidget *parent = nullptr);

    void setValues(const QString &store, const QString &status, const QString &fileName);
    // Sets the texts and the gauge, shows the dialog without waiting and
    // processes pending events so it repaints and the program stays responsive.
    void showProgress(const QString &itemText, int n, int total);

    QString storeText() const;
    QString statusText() const;
    QString fileNameText() const;
    QString itemText() const;
    QString counterText() const;
    int gaugeValue() const;

private:
    QLabel *m_store;
    QLabel *m_status;
    QLabel *m_fileName;
    QLabel *m_item;
    QLabel *m_counter;
    QProgressBar *m_gauge;
};

} // namespace brindler
