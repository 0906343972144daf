#pragma once
// The texts price presetting shows, as the users know them.

#include <QString>

namespace brindler::pricing::texts {

inline QString presetNoPriceLevel() { return QStringLiteral("No Price Level !\r\nPlease define the price level."); }
inline QString recordsAffected(qint64 count)
{
    return QStringLiteral("# Of Record Affected : ") + QString::number(count) + QStringLiteral("\r\n") +
           QStringLiteral("Are you sure all the setting is correct ?");
}
inline QString noUnitPricePercent()
{
    return QStringLiteral("No Unit Price % ! \r\nPlease define the unit price %.");
}
inline QString presetRolledBack(const QString &error)
{
    return error + QStringLiteral("\r\n") + QStringLiteral("The database will be roll back.");
}
// The status line of the run, before and while it walks the items.
inline QString updatingIdle() { return QStringLiteral("...Updating..."); }
inline QString updatingItem(const QString &pluCode, const QString &desc, const QString &color, const QString &size)
{
    return QStringLiteral("...Updating ") + pluCode + QStringLiteral(" : ") + desc + QStringLiteral(" : ") + color +
           QStringLiteral(" : ") + size + QStringLiteral("...");
}
inline QString previewCaption() { return QStringLiteral("Price Preset Stock Preview"); }
inline QString totalRecords() { return QStringLiteral("Total Records : "); }

} // namespace brindler::pricing::texts
