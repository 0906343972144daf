#pragma once
// What a check run predicts the database would refuse for a line that an
// import would turn into an item: a value longer than its column, or an
// item key (code, "-", code) already used by another item, supplier link or
// price row.

#include "ExistingRows.h"
#include "ImportLine.h"
#include "ItemDefaults.h"

#include <QString>

namespace brindler::import {

struct LineRows {
    bool newCategory = false;
    bool newDepartment = false;
    QString supplier;   // empty: no link
    QString priceLevel; // empty: no price row
};

// The reason the line would be refused, or an empty text.
QString refusalOf(const ImportLine &line, const LineRows &rows, const ItemDefaults &defaults,
                  const ExistingRows &existing, const ColumnWidths &widths);

} // namespace brindler::import
