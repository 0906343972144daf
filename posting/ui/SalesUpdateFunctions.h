#pragma once
// Installs "91. Normal PLU Sales Update" into the main menu.

namespace brindler {
class FunctionRegistry;
}

namespace brindler::posting {

void registerSalesUpdateFunctions(FunctionRegistry &registry);

} // namespace brindler::posting
