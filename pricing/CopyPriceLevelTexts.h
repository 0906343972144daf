#pragma once
// The texts the copy and delete of a price level show, as the users know them.

#include <QString>

namespace brindler::pricing::texts {

inline QString noPriceLevel() { return QStringLiteral("No Price Level !\r\nPlease define the price level."); }
inline QString recordsFound(const QString &target)
{
    return QStringLiteral("Records Found in ") + target + QStringLiteral(" Price Level !");
}
inline QString noRecordsFound(const QString &source)
{
    return QStringLiteral("No Records Found in ") + source + QStringLiteral(" Price Level !");
}
inline QString updatingCaption() { return QStringLiteral("Updating [3]"); }
inline QString deletingCompleted() { return QStringLiteral("Deleting Completed !"); }
inline QString rolledBack(const QString &error)
{
    return error + QStringLiteral("\r\n") + QStringLiteral("The database will be roll back.");
}

// The notes of the dialog, one entry per line.
inline QString copyNote()
{
    return QStringLiteral("To do a Copy Price Level, you must follow the condition as \n"
                          "below :-\n"
                          "\n"
                          "1)  The Target Price Level must be a New Price Level.\n"
                          "2)  No Stock Item is using the Target Price Level.");
}
inline QString deleteNote()
{
    return QStringLiteral("Please remember ( / keep in mind ) that once the selected \n"
                          "price level is deleted, it cannot be recovered.");
}

} // namespace brindler::pricing::texts
