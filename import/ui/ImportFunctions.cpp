/*
 * Registers menu function "6.", which opens the stock import dialog modally over the calling
 * widget.
 */
#include "ImportFunctions.h"

#include "FunctionRegistry.h"
#include "dlg_ImportStockData.h"

namespace brindler::import {

void registerImportFunctions(FunctionRegistry &registry)
{
    registry.addFunction(QStringLiteral("6."), [](QWidget *parent, ShellContext &context, const QPushButton &) {
        TdlgImportStockData dialog(context, parent);
        dialog.exec();
    });
}

} // namespace brindler::import
