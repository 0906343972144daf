/*
 * Registers the pricing menu entries. Each opener builds its dialog on the stack with the shell's
 * databases and port, wires the dialog's Runs button to a runs window for the job's lock, and
 * blocks until the dialog closes.
 */
#include "PricingFunctions.h"

#include "CopyPriceLevel.h"
#include "FunctionRegistry.h"
#include "PricePreset.h"
#include "ShellContext.h"
#include "dlg_PriceRuns.h"
#include "dlg_CopyPriceLevel.h"
#include "dlg_PricePreset.h"
#include "dlg_TrimBarcode.h"

namespace brindler {

namespace
{

// The runs window of a job, from the job's own window.
void openRunsWith(QPushButton &button, QWidget *owner, ShellContext &context, const QString &lock)
{
    // With owner as the context object, the connection ends when the dialog is destroyed. The ini
    // values are read again on each click, so the current stock log setting is used.
    QObject::connect(&button, &QPushButton::clicked, owner, [owner, &context, lock] {
        TdlgPriceRuns runs(context.databases, context.settings, context.userPort,
                           pricing::PresetIniValues::read(context.programFolder).stockLog, lock, owner);
        runs.exec();
    });
}

} // namespace

void registerPricingFunctions(FunctionRegistry &registry)
{
    // Shared by "3." and "4."; the dialog takes its mode from the pressed button.
    const FunctionOpener priceLevel = [](QWidget *parent, ShellContext &context, const QPushButton &pressed) {
        TdlgCopyPriceLevel dialog(context.databases, context.userPort, parent);
        openRunsWith(dialog.runsButton(), &dialog, context, pricing::PriceLevelJobLock);
        dialog.openFor(pressed);
    };
    registry.addFunction(QStringLiteral("3."), priceLevel);
    registry.addFunction(QStringLiteral("4."), priceLevel);
    registry.addFunction(QStringLiteral("5."), [](QWidget *parent, ShellContext &context, const QPushButton &pressed) {
        TdlgPricePreset dialog(context.databases, context.settings, context.userPort, context.programFolder, parent);
        openRunsWith(dialog.runsButton(), &dialog, context, pricing::PresetJobLock);
        dialog.openFor(pressed.text());
    });
    // The trim dialog gets no Runs button and ignores which button was pressed.
    registry.addFunction(QStringLiteral("92."), [](QWidget *parent, ShellContext &context, const QPushButton &) {
        TdlgTrimBarcode dialog(context.databases, context.userPort, parent);
        dialog.exec();
    });
}

} // namespace brindler
