#pragma once
// Why the database refused a line of a check run, in the words of the
// import rather than the client's: a value longer than its column, or an
// item key (code, "-", code) already used by another item, supplier link or
// price row. The database's refusal is the verdict; this only names it.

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

// The reason the line is refused, or an empty text when it is none of these.
QString refusalOf(const ImportLine &line, const LineRows &rows, const ItemDefaults &defaults,
                  const ExistingRows &existing, const ColumnWidths &widths);

} // namespace brindler::import
