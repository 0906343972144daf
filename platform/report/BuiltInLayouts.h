#pragma once
// The layouts the program carries for its printed reports, registered by
// the subsystems that print them (handheld: the count sheet and the stock
// balance report), so that the report module and `report-layout` need not
// know them. A layout file of the same name in the report folder replaces
// the built-in one (LayoutFile.h).

#include "ReportLayout.h"

#include <functional>
#include <vector>

namespace brindler::report {

struct BuiltInLayout {
    QString fileName; // "Pda Palm Data.rtm"
    std::function<ReportLayout()> make;
};

// Adds a layout; one registered again under the same file name replaces it.
void registerBuiltInLayout(BuiltInLayout layout);
// In the order they were registered.
const std::vector<BuiltInLayout> &builtInLayouts();

} // namespace brindler::report
