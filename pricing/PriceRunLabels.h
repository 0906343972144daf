#pragma once
// The shelf labels of what a price run changed: the items of the rows it
// updated or inserted, at their price level.

#include "PriceRunJournal.h"
#include "ShelfLabels.h"

namespace brindler::pricing {

// Throws JournalError when the run left no price to label: it changed no
// row, or only deleted rows, or its rows lie on several levels and no
// `level` chooses one.
ShelfLabelSelection runLabelSelection(const Journal &journal, const QString &level = {});

} // namespace brindler::pricing
