#pragma once
// The box of numbered function buttons on the Level 2 page. Every button
// has its own fixed place, full width and 25 pixels high, so hiding one
// leaves a gap. The caption of the button last passed over by the mouse is
// drawn in blue, all others in black; leaving the buttons changes nothing.

#include <QPushButton>
#include <QWidget>
#include <vector>

namespace brindler {

// A menu button with its caption drawn left-aligned in the colour of its
// palette's ButtonText role.
class FunctionButton : public QPushButton {
    Q_OBJECT
public:
    FunctionButton(const QString &key, const QString &caption, QWidget *parent);
    QString key() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class FunctionBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int ButtonHeight = 25;

    explicit FunctionBox(QWidget *parent = nullptr);

    const std::vector<FunctionButton *> &buttons() const { return m_buttons; }
    FunctionButton *button(const QString &key) const;
    // Marks `hovered` blue and every other button black.
    void highlight(const QPushButton *hovered);

    QSize sizeHint() const override;

Q_SIGNALS:
    void functionClicked(FunctionButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeButtons();
    std::vector<FunctionButton *> m_buttons;
};

} // namespace brindler
