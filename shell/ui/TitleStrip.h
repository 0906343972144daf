#pragma once
// The narrow strip along the left edge of the main window: the program's
// title written upwards in white bold letters on a dark, shaded ground.

#include <QWidget>

namespace brindler {

class TitleStrip : public QWidget {
    Q_OBJECT
public:
    explicit TitleStrip(const QString &title, QWidget *parent = nullptr);
    QString title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
};

} // namespace brindler
