#pragma once
// The program's icon, drawn at run time so no image file has to travel
// with the program: a dark blue tile with a white "B".

#include <QIcon>
#include <QPixmap>

namespace brindler {

QPixmap programPixmap(int size);
QIcon programIcon();

} // namespace brindler
