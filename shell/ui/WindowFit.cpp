#include "WindowFit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace brindler {

namespace {

// Icon, close button and margins of a title bar, in pixels.
constexpr int TitleBarChrome = 110;

} // namespace

int captionWidth(const QWidget &window)
{
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + TitleBarChrome;
}

void fixSizeForCaption(QWidget &window)
{
    if (QLayout *layout = window.layout())
        layout->activate();
    const QSize hint = window.sizeHint();
    window.setFixedSize(std::max(hint.width(), captionWidth(window)), hint.height());
}

} // namespace brindler
