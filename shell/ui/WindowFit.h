#pragma once
// Fixing a dialog's size to its contents without cutting its caption: the
// window system draws the caption in the title bar beside the window's
// buttons, so a small dialog with a long caption ("2. Change The Closing
// Date") gets the width the caption needs.

class QWidget;

namespace brindler {

// The width the title bar needs for the window's caption and buttons.
int captionWidth(const QWidget &window);

// Fixes the window's size: its layout's size hint, widened for the caption.
void fixSizeForCaption(QWidget &window);

} // namespace brindler
