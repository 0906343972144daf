/*
 * Fills the Level 1 update-script list with the captions from a ScriptRegistry read from the
 * program folder, and installs that fill as the FillScriptList hook.
 */
#include "ScriptList.h"

#include "FunctionRegistry.h"
#include "UpdateScripts.h"
#include "frm_Main.h"

#include <QListWidget>

namespace brindler {

void fillScriptList(QListWidget &list, const QString &programFolder)
{
    // Clearing first lets the fill run again without doubling the items.
    list.clear();
    const ScriptRegistry scripts(programFolder);
    const int count = scripts.count();
    // Scripts are numbered from 1; a count of zero leaves the list empty.
    for (int n = 1; n <= count; ++n) {
        auto *item = new QListWidgetItem(scripts.caption(n), &list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void registerScriptListFill(FunctionRegistry &registry)
{
    registry.setAction(MainWindowAction::FillScriptList, [](TfrmMain &mainWindow, ShellContext &context) {
        fillScriptList(mainWindow.scriptList(), context.programFolder);
    });
}

} // namespace brindler
