#pragma once
// Installs the stock balance comparison on the main menu's button "8.",
// and the synchronise and import dialog behind the file list's "SYNC" and
// "IMP" modes.

namespace brindler {
class FunctionRegistry;
}

namespace brindler::handheld {

void registerStockBalanceFunctions(FunctionRegistry &registry);

} // namespace brindler::handheld
