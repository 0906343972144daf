#include "PricingFunctions.h"

#include "FunctionRegistry.h"
#include "dlg_CopyPriceLevel.h"
#include "dlg_PricePreset.h"
#include "dlg_TrimBarcode.h"

namespace brindler {

void registerPricingFunctions(FunctionRegistry &registry)
{
    const FunctionOpener priceLevel = [](QWidget *parent, ShellContext &context, const QPushButton &pressed) {
        TdlgCopyPriceLevel dialog(context.databases, context.userPort, parent);
        dialog.openFor(pressed);
    };
    registry.addFunction(QStringLiteral("3."), priceLevel);
    registry.addFunction(QStringLiteral("4."), priceLevel);
    registry.addFunction(QStringLiteral("5."), [](QWidget *parent, ShellContext &context, const QPushButton &pressed) {
        TdlgPricePreset dialog(context.databases, context.settings, context.userPort, context.programFolder, parent);
        dialog.openFor(pressed.text());
    });
    registry.addFunction(QStringLiteral("92."), [](QWidget *parent, ShellContext &context, const QPushButton &) {
        TdlgTrimBarcode dialog(context.databases, context.userPort, parent);
        dialog.exec();
    });
}

} // namespace brindler
