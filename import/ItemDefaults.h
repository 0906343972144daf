#pragma once
// What a new stock item takes from Setup.ini (section GENERAL) besides the
// values of the import file. Read as they stand, without upper-casing.

#include <QString>

namespace brindler::import {

struct ItemDefaults {
    double reorderLevel = 1;   // REORDER_LEVEL   -> M_OrdQty
    double normalOrder = 1;    // NORMAL_ORDER    -> M_NormLevel
    double minQty = 1;         // MIN_QTY         -> M_MinLevel
    double maxQty = 1;         // MAX_QTY         -> M_MaxLevel
    QString discountable = QStringLiteral("T"); // DISCOUNTABLE -> M_Discount
    QString active = QStringLiteral("T");       // ACTIVE       -> M_Active
    QString salesPerson = QStringLiteral("F");  // SALESPERSON  -> M_SalesPerson
    QString belowCost = QStringLiteral("F");    // BELOW_COST   -> M_BelowCost
    QString snTracking = QStringLiteral("F");   // SN_TRACKING  -> M_SN
    double commissionRate = 0; // COMMISSION_RATE -> M_Commission
    QString brand = QStringLiteral("-");        // DEFAULT_BRAND -> M_Brand
    QString group = QStringLiteral("-");        // DEFAULT_GROUP -> M_Group
    QString uom;                                // DEFAULT_UOM   -> M_StockPack

    // Reads programFolder/Setup.ini; a missing file or key gives the
    // defaults above. A numeric key whose value is not a number throws
    // ConversionError ("'abc' is not a valid floating point value").
    static ItemDefaults load(const QString &programFolder);
};

// A floating-point number as the product line's settings write it: decimal
// point, optional sign and exponent, surrounding blanks allowed. Anything
// else, an empty text included, throws ConversionError.
double toFloat(const QString &text);

} // namespace brindler::import
