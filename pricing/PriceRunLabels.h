#pragma once
// Which items get shelf labels after price work: what a price run changed
// (the items of the rows it updated or inserted, at their price level), or
// what a price presetting selects.

#include "PricePreset.h"
#include "PriceRunJournal.h"
#include "ShelfLabels.h"

namespace brindler::pricing
{

// Throws JournalError when the run left no price to label: it changed no
// row, or only deleted rows, or its rows lie on several levels and no
// `level` chooses one.
ShelfLabelSelection runLabelSelection(const Journal &journal, const QString &level = {});

// The level and the item ranges of a presetting's selection (its task and
// value do not matter to labels).
ShelfLabelSelection presetLabelSelection(const PresetRequest &request);

} // namespace brindler::pricing
