/*
 * Holds the message and caption texts of price presetting, each looked up with
 * QCoreApplication::translate under the PricePreset context. A translation matches only when it
 * uses that context and the exact source string, CR LF and spacing included.
 */
#pragma once
// The texts price presetting shows, as the users know them.

#include <QCoreApplication>
#include <QString>

namespace brindler::pricing::texts {

inline QString presetNoPriceLevel()
{
    return QCoreApplication::translate("PricePreset", "No Price Level !\r\nPlease define the price level.");
}
inline QString recordsAffected(qint64 count)
{
    // The count replaces %1 after translation, so a translated text must keep the %1 marker.
    return QCoreApplication::translate("PricePreset",
                                       "# Of Record Affected : %1\r\nAre you sure all the setting is correct ?")
        .arg(count);
}
inline QString noUnitPricePercent()
{
    return QCoreApplication::translate("PricePreset", "No Unit Price % ! \r\nPlease define the unit price %.");
}
// The database's error text is shown untranslated, followed by the translated roll-back note on
// its own line.
inline QString presetRolledBack(const QString &error)
{
    return error + QStringLiteral("\r\n") +
           QCoreApplication::translate("PricePreset", "The database will be roll back.");
}
inline QString selectionChanged()
{
    return QCoreApplication::translate("PricePreset",
                                       "A price row was added while the run read the selection. Run it again.");
}
// The status line of the run, before and while it walks the items.
inline QString updatingIdle()
{
    return QCoreApplication::translate("PricePreset", "...Updating...");
}
inline QString updatingItem(const QString &pluCode, const QString &desc, const QString &color, const QString &size)
{
    // One arg call fills %1 to %4 in a single pass, so a % sign inside a description or code is
    // not substituted again.
    return QCoreApplication::translate("PricePreset", "...Updating %1 : %2 : %3 : %4...")
        .arg(pluCode, desc, color, size);
}
inline QString previewCaption()
{
    return QCoreApplication::translate("PricePreset", "Price Preset Stock Preview");
}
inline QString totalRecords()
{
    return QCoreApplication::translate("PricePreset", "Total Records : ");
}

} // namespace brindler::pricing::texts
