/*
 * Reads the item defaults from the GENERAL section of Setup.ini. The numeric keys go through
 * toFloat, which throws on anything that is not a finite number, so one bad key ends the whole
 * load.
 */
#include "ItemDefaults.h"

#include "Conversion.h"
#include "IniFile.h"

#include <QDir>
#include <cmath>

namespace brindler::import {

double toFloat(const QString &text)
{
    bool ok = false;
    // QString::toDouble reads the C locale only: no group separators, no
    // decimal comma. Infinity and NaN are no quantity.
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

ItemDefaults ItemDefaults::load(const QString &programFolder)
{
    const IniFile ini(QDir(programFolder).filePath(QStringLiteral("Setup.ini")));
    const QString general = QStringLiteral("GENERAL");
    auto text = [&](const char *key, const QString &fallback) {
        return ini.readString(general, QString::fromLatin1(key), fallback);
    };
    // Numeric fallbacks are given as text so that a missing key goes through the same parsing as a
    // present one; "1" yields 1.0.
    auto number = [&](const char *key, const char *fallback) {
        return toFloat(text(key, QString::fromLatin1(fallback)));
    };
    ItemDefaults d;
    d.reorderLevel = number("REORDER_LEVEL", "1");
    d.normalOrder = number("NORMAL_ORDER", "1");
    d.minQty = number("MIN_QTY", "1");
    d.maxQty = number("MAX_QTY", "1");
    // Text keys fall back to the member initialisers of d, so each default is read before it is
    // overwritten.
    d.discountable = text("DISCOUNTABLE", d.discountable);
    d.active = text("ACTIVE", d.active);
    d.salesPerson = text("SALESPERSON", d.salesPerson);
    d.belowCost = text("BELOW_COST", d.belowCost);
    d.snTracking = text("SN_TRACKING", d.snTracking);
    d.commissionRate = number("COMMISSION_RATE", "0");
    d.brand = text("DEFAULT_BRAND", d.brand);
    d.group = text("DEFAULT_GROUP", d.group);
    d.uom = text("DEFAULT_UOM", d.uom);
    return d;
}

} // namespace brindler::import
