/*
 * Binds the main window's Password, SQL Editor and Run Scripts actions to handlers. They open the
 * access dialog, open the script editor on the Level 1 page, or run the ticked scripts in the
 * list. Each handler gets the main window and the shell context, and passes on its program folder,
 * databases and user port.
 */
#include "AccessAndScripts.h"

#include "AccessCodes.h"
#include "FunctionRegistry.h"
#include "UpdateScripts.h"
#include "dlg_Access.h"
#include "dlg_AddSql.h"
#include "frm_Main.h"

#include <QListWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QCoreApplication>

namespace brindler {

namespace {

void openAccessDialog(TfrmMain &mainWindow, ShellContext &context)
{
    const AccessCodes codes = AccessCodes::load(context.programFolder);
    // Static, so the status bar hint appears at most once per run of the program, the first time
    // no codes are found.
    static bool told = false;
    if (!codes.configured() && !told) {
        told = true;
        mainWindow.statusBar()->showMessage(QCoreApplication::translate(
            "AccessAndScripts", "No access codes are configured for this site (Site.ini [ACCESS])."));
    }
    TdlgAccess dialog(mainWindow, codes, context.userPort, &mainWindow);
    dialog.exec();
}

void openSqlEditor(TfrmMain &mainWindow, ShellContext &context)
{
    if (mainWindow.activePage() != TfrmMain::Page::Level1)
        return;
    {
        TdlgAddSql editor(context.programFolder, ScriptSection, context.userPort, &mainWindow);
        editor.exec();
    }
    mainWindow.fillScriptList();
}

void runTickedScripts(TfrmMain &mainWindow, ShellContext &context)
{
    QListWidget &list = mainWindow.scriptList();
    std::vector<bool> ticked;
    // Position i holds item i's tick, matching script i + 1 in the runner.
    for (int i = 0; i < list.count(); ++i)
        ticked.push_back(list.item(i)->checkState() == Qt::Checked);
    auto showTicks = [&] {
        for (int i = 0; i < list.count(); ++i)
            list.item(i)->setCheckState(ticked[i] ? Qt::Checked : Qt::Unchecked);
    };
    const ScriptRegistry registry(context.programFolder, ScriptSection);
    try {
        ScriptRunner runner(registry, context.databases, context.userPort);
        // Each script is unticked on screen as soon as it has run.
        runner.setScriptHandled([&list](int position, bool stillTicked) {
            list.item(position)->setCheckState(stillTicked ? Qt::Checked : Qt::Unchecked);
            // repaint rather than update paints at once, while the run still holds control.
            list.repaint();
        });
        runner.run(ticked);
    } catch (...) {
        // On a failure the whole list is reset from the flags before rethrowing, so the screen
        // shows which scripts still wait.
        showTicks();
        throw;
    }
    showTicks();
}

} // namespace

void registerAccessAndScripts(FunctionRegistry &registry)
{
    registry.setAction(MainWindowAction::Password, openAccessDialog);
    registry.setAction(MainWindowAction::SqlEditor, openSqlEditor);
    registry.setAction(MainWindowAction::RunScripts, runTickedScripts);
}

} // namespace brindler
