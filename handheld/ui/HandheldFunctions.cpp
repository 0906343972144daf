/*
 * Installs under the key "7." a function that opens TdlgPdaPalmMaintenance modally with the shell
 * context, parented to the calling widget.
 */
#include "HandheldFunctions.h"

#include "FunctionRegistry.h"
#include "dlg_PdaPalmMaintenance.h"

namespace brindler::handheld {

void registerHandheldFunctions(FunctionRegistry &registry)
{
    registry.addFunction(QStringLiteral("7."), [](QWidget *parent, ShellContext &context, const QPushButton &) {
        TdlgPdaPalmMaintenance dialog(context, parent);
        dialog.exec();
    });
}

} // namespace brindler::handheld
