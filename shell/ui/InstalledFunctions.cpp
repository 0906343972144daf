#include "InstalledFunctions.h"

#include "AccessAndScripts.h"
#include "FunctionRegistry.h"
#include "HandheldFunctions.h"
#include "ImportFunctions.h"
#include "PricingFunctions.h"
#include "SalesUpdateFunctions.h"
#include "StockBalanceFunctions.h"
#include "ScriptList.h"
#include "dlg_ZClosing.h"

namespace brindler {

void registerInstalledFunctions(FunctionRegistry &registry)
{
    // Each subsystem adds one call here to its own registration function,
    // which installs its dialogs by visibility key.
    registerScriptListFill(registry);
    registerAccessAndScripts(registry);
    import::registerImportFunctions(registry);
    registerPricingFunctions(registry);
    posting::registerSalesUpdateFunctions(registry);
    registerClosingRepair(registry);
    handheld::registerHandheldFunctions(registry);
    handheld::registerStockBalanceFunctions(registry);
}

} // namespace brindler
