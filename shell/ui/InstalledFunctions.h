#pragma once
// The one list of everything installed into the main window.

namespace brindler {

class FunctionRegistry;

void registerInstalledFunctions(FunctionRegistry &registry);

} // namespace brindler
