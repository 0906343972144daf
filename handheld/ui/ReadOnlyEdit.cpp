/*
 * Builds a QLineEdit that is read-only, never takes keyboard focus, and has its base colour set to
 * the palette's window colour; the parent owns it.
 */
#include "ReadOnlyEdit.h"

#include <QLineEdit>

namespace brindler::handheld {

QLineEdit *readOnlyEdit(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit->setPalette(palette);
    return edit;
}

} // namespace brindler::handheld
