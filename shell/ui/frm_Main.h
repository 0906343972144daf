#pragma once
// The main window: the five connections of the site, the global settings,
// the Level 1 page (update-script list) and the Level 2 page (numbered
// function buttons), and the buttons below them.
//
// Construction is the creation step: it opens App, Stk, His and Sys, reads
// Register.ini, opens Tmp and reads the report settings, and throws
// SiteConfigError or DatabaseError when any of that fails. The first time
// the window is shown it reads Setup.ini, sets the access start state,
// fills the update-script list and applies the function visibility; an
// error there is reported through the UserPort and ends that step.

#include "FunctionRegistry.h"
#include "ShellContext.h"

#include <QMainWindow>
#include <memory>
#include <optional>

class QListWidget;
class QPushButton;
class QTabWidget;
class QScrollArea;

namespace brindler {

class FunctionBox;
class TitleStrip;

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    enum class Page { Level1 = 0, Level2 = 1 };

    TfrmMain(const QString &programFolder, const FunctionRegistry &registry, UserPort &userPort,
             QWidget *parent = nullptr);
    ~TfrmMain() override;

    // --- What the Access Dialog and the update scripts work with ---
    // Makes a page active without the enabling that a user's page change does.
    void activatePage(Page page);
    Page activePage() const;
    // Shows or hides the update-script list, "&OK" and "&SQL Editor".
    void setScriptControlsVisible(bool visible);
    // Enables or disables "&OK" and "&SQL Editor".
    void setScriptButtonsEnabled(bool enabled);
    void setFunctionBoxVisible(bool visible);
    // Shows each function button exactly when its key in Brindle.ini
    // [LEVEL_2] is true.
    void applyFunctionVisibility();
    // Runs the FillScriptList action (the default one reads Brindle.ini [LEVEL_1]).
    void fillScriptList();

    QListWidget &scriptList() const { return *m_scriptList; }
    QPushButton *functionButton(const QString &key) const;
    QPushButton &passwordButton() const { return *m_password; }
    QPushButton &sqlEditorButton() const { return *m_sqlEditor; }
    QPushButton &okButton() const { return *m_ok; }
    QPushButton &closeButton() const { return *m_close; }
    QTabWidget &pages() const { return *m_pages; }
    FunctionBox &functionBox() const { return *m_functionBox; }

    ShellContext &context() { return *m_context; }
    Databases &databases() { return *m_databases; }
    const Settings &settings() const { return m_settings; }
    const QString &programFolder() const { return m_settings.ProgramFolder; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildWindow();
    void FormCreate();
    void onShown();
    void applyAccessStartState();
    void PageControlChange(int index);
    void FunctionButtonClick(QPushButton *button);
    void runAction(MainWindowAction action);
    void ButtonClick(MainWindowAction action);

    const FunctionRegistry &m_registry;
    UserPort &m_userPort;
    Settings m_settings;
    std::unique_ptr<Databases> m_databases;
    std::optional<ShellContext> m_context;
    bool m_shown = false;
    bool m_pageChangeFromProgram = false;
    bool m_functionOpen = false;

    TitleStrip *m_titleStrip = nullptr;
    QTabWidget *m_pages = nullptr;
    QListWidget *m_scriptList = nullptr;
    QScrollArea *m_functionScroll = nullptr;
    FunctionBox *m_functionBox = nullptr;
    QPushButton *m_password = nullptr;
    QPushButton *m_sqlEditor = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace brindler
