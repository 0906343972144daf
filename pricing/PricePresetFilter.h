#pragma once
// Which items and which price rows a price presetting run touches. The
// two conditions are kept as the texts the shops know from the dialog
// (values in SQL quoting, "\r\n" between the lines) and are used as the
// WHERE conditions of the item and price-row selects. A column holding
// null fails every comparison, so such an item or row is not selected.

#include "PriceTask.h"

#include <QString>

namespace brindler::pricing {

// A From/To pair of code boxes; an empty From selects from the lowest code.
struct CodeRange {
    QString from;
    QString to;
};

struct PresetSelection {
    bool filter = true;   // the "Filter" check box
    bool pluCode = false; // the "Plu Code" check box
    CodeRange plu;
    CodeRange brand;
    CodeRange category;
    CodeRange group;
    CodeRange department;
};

// The item filter, or an empty text when every item is selected.
QString itemFilterText(PriceTask task, const PresetSelection &selection);
// The price-row filter of the level.
QString priceRowFilterText(PriceTask task, const QString &level);

// "Select ... From Mas_Stock [Where <item filter>]" with the columns the
// preview grid shows, in the items' primary order.
QString selectedItemsSql(PriceTask task, const PresetSelection &selection);
// "Select Count(*) From Mas_Stock [Where <item filter>]".
QString selectedCountSql(PriceTask task, const PresetSelection &selection);

} // namespace brindler::pricing
