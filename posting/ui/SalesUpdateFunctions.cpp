/*
 * Adds two menu entries to the registry. "91." opens the Normal PLU Sales Update dialog and "90."
 * opens the Sales Update dialog. Each dialog runs modally over the given parent, using the shell's
 * databases, user port and program folder, and is destroyed when exec() returns.
 */
#include "SalesUpdateFunctions.h"

#include "FunctionRegistry.h"
#include "dlg_PLUSalesUpdate.h"
#include "dlg_SalesUpdate.h"

namespace brindler::posting {

void registerSalesUpdateFunctions(FunctionRegistry &registry)
{
    registry.addFunction(QStringLiteral("91."), [](QWidget *parent, ShellContext &context, const QPushButton &) {
        TdlgPLUSalesUpdate dialog(context.databases, context.userPort, context.programFolder, parent);
        dialog.exec();
    });
    registry.addFunction(QStringLiteral("90."), [](QWidget *parent, ShellContext &context, const QPushButton &) {
        TdlgSalesUpdate dialog(context.databases, context.userPort, context.programFolder, parent);
        dialog.exec();
    });
}

} // namespace brindler::posting
