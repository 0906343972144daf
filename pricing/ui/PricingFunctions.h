#pragma once
// Installs the price and stock master dialogs into the main menu: "3." and
// "4." (the price level dialog in copy and delete mode), "5." (price
// presetting) and "92." (trim multiple barcode).

namespace brindler {

class FunctionRegistry;

void registerPricingFunctions(FunctionRegistry &registry);

} // namespace brindler
