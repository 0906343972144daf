#pragma once
// The texts the shelf labels' front ends show.

#include <QCoreApplication>
#include <QString>

namespace brindler::pricing::texts
{

inline QString noShelfLabels(const QString &level)
{
    return QCoreApplication::translate("ShelfLabels",
                                       "No stock item of the selection has a unit price at price level %1.")
        .arg(level);
}

} // namespace brindler::pricing::texts
