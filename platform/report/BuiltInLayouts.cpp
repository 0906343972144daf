/*
 * Holds the registered built-in layouts in one list that lives for the whole program and is
 * created on the first call.
 */
#include "BuiltInLayouts.h"

#include <algorithm>

namespace brindler::report {

namespace {

std::vector<BuiltInLayout> &registry()
{
    static std::vector<BuiltInLayout> layouts;
    return layouts;
}

} // namespace

void registerBuiltInLayout(BuiltInLayout layout)
{
    auto &layouts = registry();
    const auto same = std::find_if(layouts.begin(), layouts.end(),
                                   [&](const BuiltInLayout &known) { return known.fileName == layout.fileName; });
    // A repeated file name keeps its original position, so the registration order is unchanged.
    if (same != layouts.end())
        *same = std::move(layout);
    else
        layouts.push_back(std::move(layout));
}

const std::vector<BuiltInLayout> &builtInLayouts()
{
    return registry();
}

} // namespace brindler::report
