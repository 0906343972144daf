#pragma once
// Installs the shell's own buttons: "&Password" (the Access Dialog),
// "&SQL Editor" and "&OK" (running the ticked update scripts).

namespace brindler {

class FunctionRegistry;

void registerAccessAndScripts(FunctionRegistry &registry);

} // namespace brindler
