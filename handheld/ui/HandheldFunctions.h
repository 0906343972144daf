#pragma once
// Installs the handheld menu on the main menu's button "7.".

namespace brindler {
class FunctionRegistry;
}

namespace brindler::handheld {

void registerHandheldFunctions(FunctionRegistry &registry);

} // namespace brindler::handheld
