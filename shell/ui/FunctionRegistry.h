#pragma once
// Where the subsystems install their dialogs into the main window. Each
// subsystem offers a registration function (called from the one list in
// InstalledFunctions.cpp) that adds an opener per visibility key and, for
// the shell's own buttons, an action. A key without an opener leaves its
// menu button disabled.

#include "ShellContext.h"

#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>

namespace brindler {

class TfrmMain;

// The property of a menu button that holds its visibility key.
inline constexpr char FunctionKeyProperty[] = "functionKey";

// Opens the function dialog of a menu button modally. `pressed` is the
// button that was clicked: two-mode dialogs take their mode from it
// (modeOf(functionKeyOf(pressed))) and some copy its caption.
using FunctionOpener = std::function<void(QWidget *parent, ShellContext &context, const QPushButton &pressed)>;

// The main window's own buttons and steps that later parts of the shell fill.
enum class MainWindowAction {
    Password,       // "&Password": the Access Dialog
    SqlEditor,      // "&SQL Editor": the script editor
    RunScripts,     // "&OK": runs the ticked update scripts
    FillScriptList, // fills the update-script list (show step, after the editor)
};
using MainWindowHook = std::function<void(TfrmMain &mainWindow, ShellContext &context)>;

class FunctionRegistry {
public:
    // Installs (or replaces) the opener of a visibility key ("1." ... "92.").
    void addFunction(const QString &key, FunctionOpener opener);
    const FunctionOpener *function(const QString &key) const;
    bool hasFunction(const QString &key) const { return function(key) != nullptr; }

    void setAction(MainWindowAction action, MainWindowHook hook);
    const MainWindowHook *action(MainWindowAction action) const;
    bool hasAction(MainWindowAction action) const { return this->action(action) != nullptr; }

private:
    std::map<QString, FunctionOpener> m_functions;
    std::map<MainWindowAction, MainWindowHook> m_actions;
};

// The visibility key of a menu button of the main window ("1.", "91."), or
// an empty text for any other button.
QString functionKeyOf(const QPushButton &button);
// The mode a two-mode dialog takes from a visibility key: "1." gives "1",
// "4." gives "4".
QString modeOf(const QString &key);
// modeOf(functionKeyOf(button)): "1"/"2" for the closing repair, "3"/"4"
// for the price level dialog.
QString modeOf(const QPushButton &button);

} // namespace brindler
