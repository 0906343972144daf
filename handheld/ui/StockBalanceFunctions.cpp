/*
 * Registers "8." to open TdlgPdaStockBalance modally, and sets the file list's openers for the
 * Sync and Imp modes. Each opener builds a TdlgPdaPalmSync on the list with the list's context and
 * calls OpenForSync or OpenForImport with the values the list passes in.
 */
#include "StockBalanceFunctions.h"

#include "FunctionRegistry.h"
#include "dlg_PdaPalmSync.h"
#include "dlg_PdaStockBalance.h"

namespace brindler::handheld {

void registerStockBalanceFunctions(FunctionRegistry &registry)
{
    registry.addFunction(QStringLiteral("8."), [](QWidget *parent, ShellContext &context, const QPushButton &) {
        TdlgPdaStockBalance dialog(context, parent);
        dialog.exec();
    });
    TdlgPdaPalmFileList::setOpener(FileListMode::Sync, [](TdlgPdaPalmFileList &list, const HandheldOpenValues &values) {
        TdlgPdaPalmSync dialog(list.context(), &list, &list);
        dialog.OpenForSync(values);
    });
    TdlgPdaPalmFileList::setOpener(FileListMode::Imp, [](TdlgPdaPalmFileList &list, const HandheldOpenValues &values) {
        TdlgPdaPalmSync dialog(list.context(), &list, &list);
        dialog.OpenForImport(values);
    });
}

} // namespace brindler::handheld
