#pragma once
// Installs the stock import dialog on the menu button "6.".

namespace brindler {
class FunctionRegistry;
}

namespace brindler::import {

void registerImportFunctions(FunctionRegistry &registry);

} // namespace brindler::import
