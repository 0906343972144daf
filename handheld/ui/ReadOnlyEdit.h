#pragma once
// A line edit that shows a value the user cannot change and the keyboard
// passes over, drawn in the window's colour so it does not look editable.

class QLineEdit;
class QWidget;

namespace brindler::handheld {

QLineEdit *readOnlyEdit(QWidget *parent);

} // namespace brindler::handheld
