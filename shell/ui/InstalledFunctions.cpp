#include "InstalledFunctions.h"

#include "AccessAndScripts.h"
#include "FunctionRegistry.h"
#include "ScriptList.h"
#include "dlg_ZClosing.h"

namespace brindler {

void registerInstalledFunctions(FunctionRegistry &registry)
{
    // Each subsystem adds one call here to its own registration function,
    // which installs its dialogs by visibility key.
    registerScriptListFill(registry);
    registerAccessAndScripts(registry);
    registerClosingRepair(registry);
}

} // namespace brindler
