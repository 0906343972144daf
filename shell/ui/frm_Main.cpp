/*
 * Builds and drives the fixed 506 by 404 main window: a title strip beside a two-page tab widget,
 * with the Level 1 script list, the Level 2 scrolling box of function buttons and a bottom button
 * row. Construction builds the widgets, then FormCreate opens the databases, reads the register
 * settings and builds the ShellContext that functions and actions receive. The first
 * non-spontaneous show centres the window and runs the start-up steps. Function buttons go to
 * openers and the Password, SQL Editor and OK buttons go to action hooks, both looked up in the
 * FunctionRegistry. Exceptions from these become error messages through the UserPort.
 */
#include "frm_Main.h"

#include "FunctionBox.h"
#include "FunctionVisibility.h"
#include "ProgramIcon.h"
#include "TitleStrip.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace brindler {

namespace {

constexpr int ClientWidth = 506;
constexpr int ClientHeight = 404;
constexpr int BottomButtonWidth = 75;
constexpr int BottomButtonHeight = 25;

// Marked under the window's translation context so that tr(NotInstalledTip) inside TfrmMain finds
// its translation.
const char *const NotInstalledTip =
    QT_TRANSLATE_NOOP("brindler::TfrmMain", "This function is not installed on this build of the program.");

QPushButton *bottomButton(const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setFixedSize(BottomButtonWidth, BottomButtonHeight);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TfrmMain::TfrmMain(const QString &programFolder, const FunctionRegistry &registry, UserPort &userPort,
                   QWidget *parent)
    : QMainWindow(parent), m_registry(registry), m_userPort(userPort)
{
    // Stored before FormCreate, which reads the folder from m_settings.
    m_settings.ProgramFolder = programFolder;
    buildWindow();
    FormCreate();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::buildWindow()
{
    setWindowIcon(programIcon());
    setFixedSize(ClientWidth, ClientHeight);

    auto *central = new QWidget(this);
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_titleStrip = new TitleStrip(tr("Tavora POS Brindler"), central);
    row->addWidget(m_titleStrip);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 4, 4, 6);
    column->setSpacing(6);
    row->addLayout(column);

    m_pages = new QTabWidget(central);
    m_pages->setFocusPolicy(Qt::TabFocus);

    auto *level1 = new QWidget;
    auto *level1Layout = new QVBoxLayout(level1);
    level1Layout->setContentsMargins(4, 4, 4, 4);
    m_scriptList = new QListWidget(level1);
    // The script list starts hidden; setScriptControlsVisible shows it together with the OK and
    // SQL Editor buttons.
    m_scriptList->hide();
    level1Layout->addWidget(m_scriptList);
    m_pages->addTab(level1, tr("Level 1"));

    auto *level2 = new QWidget;
    auto *level2Layout = new QVBoxLayout(level2);
    level2Layout->setContentsMargins(4, 4, 4, 4);
    m_functionScroll = new QScrollArea(level2);
    m_functionScroll->setWidgetResizable(true);
    m_functionScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_functionBox = new FunctionBox;
    m_functionScroll->setWidget(m_functionBox);
    level2Layout->addWidget(m_functionScroll);
    m_pages->addTab(level2, tr("Level 2"));
    column->addWidget(m_pages, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    m_password = bottomButton(tr("&Password"), central);
    m_sqlEditor = bottomButton(tr("&SQL Editor"), central);
    m_ok = bottomButton(tr("&OK"), central);
    m_close = bottomButton(tr("&Close"), central);
    buttons->addWidget(m_password);
    buttons->addWidget(m_sqlEditor);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_close);
    column->addLayout(buttons);
    setCentralWidget(central);

    // OK and SQL Editor start hidden and disabled. Their visibility follows
    // setScriptControlsVisible, and their enabling follows a user's move to Level 1 or
    // setScriptButtonsEnabled.
    m_sqlEditor->hide();
    m_sqlEditor->setEnabled(false);
    m_ok->hide();
    m_ok->setEnabled(false);

    auto *note = new QLabel(
        tr("Note : Please make sure all the Tavora Applications are closed while you were in Brindler."));
    // The note has to fit the fixed window in one line.
    QFont small = note->font();
    small.setPixelSize(11);
    note->setFont(small);
    statusBar()->addWidget(note, 1);
    statusBar()->setSizeGripEnabled(false);

    // A button whose key the registry lacks stays disabled with a tooltip; whether it is visible
    // is decided later, in applyFunctionVisibility.
    for (FunctionButton *button : m_functionBox->buttons()) {
        const bool installed = m_registry.hasFunction(button->key());
        button->setEnabled(installed);
        if (!installed)
            button->setToolTip(tr(NotInstalledTip));
    }
    if (!m_registry.hasAction(MainWindowAction::Password)) {
        m_password->setEnabled(false);
        m_password->setToolTip(tr(NotInstalledTip));
    }

    connect(m_pages, &QTabWidget::currentChanged, this, &TfrmMain::PageControlChange);
    connect(m_functionBox, &FunctionBox::functionClicked, this, &TfrmMain::FunctionButtonClick);
    connect(m_password, &QPushButton::clicked, this, [this] { ButtonClick(MainWindowAction::Password); });
    connect(m_sqlEditor, &QPushButton::clicked, this, [this] { ButtonClick(MainWindowAction::SqlEditor); });
    connect(m_ok, &QPushButton::clicked, this, [this] { ButtonClick(MainWindowAction::RunScripts); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

void TfrmMain::FormCreate()
{
    setWindowTitle(tr("Tavora POS Brindler v") + m_settings.ProgramVersion);
    const QString &folder = m_settings.ProgramFolder;
    m_databases = std::make_unique<Databases>(SiteConfig::load(folder));
    m_databases->openAliases();
    readRegisterStore(folder, m_settings);
    m_databases->openTmp();
    readRegisterReport(folder, m_settings);

    // The context is filled, including each button's key and caption as menu captions, and only
    // then moved into m_context; functions and actions dereference m_context, so they rely on
    // FormCreate having finished.
    ShellContext context{*m_databases, m_settings, m_userPort, folder, {}};
    for (FunctionButton *button : m_functionBox->buttons())
        context.menuCaptions.insert(button->key(), button->text());
    m_context.emplace(std::move(context));
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Spontaneous show events are ignored, and m_shown limits the start-up steps to the first
    // show.
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - frameGeometry().center() + pos());
    onShown();
}

void TfrmMain::onShown()
{
    // Any error stops the remaining steps; the window stays usable.
    try {
        readSetupIni(m_settings.ProgramFolder, m_settings);
        applyAccessStartState();
        fillScriptList();
        applyFunctionVisibility();
    } catch (const std::exception &error) {
        m_userPort.message(MessageKind::Error, QString::fromStdString(error.what()));
    }
}

void TfrmMain::applyAccessStartState()
{
    // With ShowPassword "F" the script controls show at once; otherwise focus goes to Password.
    // Both paths make Level 2 active through activatePage, so neither enables the script buttons.
    if (m_settings.ShowPassword == QLatin1String("F")) {
        setScriptControlsVisible(true);
        activatePage(Page::Level2);
    } else {
        activatePage(Page::Level2);
        m_password->setFocus();
    }
}

void TfrmMain::fillScriptList()
{
    runAction(MainWindowAction::FillScriptList);
}

void TfrmMain::applyFunctionVisibility()
{
    const FunctionVisibility visible = readFunctionVisibility(m_settings.ProgramFolder);
    const auto &buttons = m_functionBox->buttons();
    // The i-th flag from readFunctionVisibility is applied to the i-th button of the box.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setVisible(visible[i]);
}

void TfrmMain::activatePage(Page page)
{
    // The flag wraps setCurrentIndex because currentChanged reaches PageControlChange during that
    // call, and PageControlChange returns early while the flag is set.
    m_pageChangeFromProgram = true;
    m_pages->setCurrentIndex(static_cast<int>(page));
    m_pageChangeFromProgram = false;
}

TfrmMain::Page TfrmMain::activePage() const
{
    return static_cast<Page>(m_pages->currentIndex());
}

void TfrmMain::setScriptControlsVisible(bool visible)
{
    m_scriptList->setVisible(visible);
    m_sqlEditor->setVisible(visible);
    m_ok->setVisible(visible);
}

void TfrmMain::setScriptButtonsEnabled(bool enabled)
{
    m_ok->setEnabled(enabled);
    m_sqlEditor->setEnabled(enabled);
}

void TfrmMain::setFunctionBoxVisible(bool visible)
{
    m_functionScroll->setVisible(visible);
}

QPushButton *TfrmMain::functionButton(const QString &key) const
{
    return m_functionBox->button(key);
}

void TfrmMain::PageControlChange(int index)
{
    // Only a page change by the user enables or disables the script buttons.
    if (m_pageChangeFromProgram)
        return;
    if (static_cast<Page>(index) == Page::Level1) {
        m_ok->setEnabled(true);
        // On Level 1, OK is always enabled, and SQL Editor only while the script list is showing.
        m_sqlEditor->setEnabled(!m_scriptList->isHidden());
    } else {
        setScriptButtonsEnabled(false);
    }
}

void TfrmMain::FunctionButtonClick(QPushButton *button)
{
    const FunctionOpener *opener = m_registry.function(functionKeyOf(*button));
    // An unregistered key, or a function already open, ends the click with nothing done.
    if (!opener || m_functionOpen)
        return;
    // One function dialog at a time.
    m_functionOpen = true;
    try {
        (*opener)(this, *m_context, *button);
    } catch (const std::exception &error) {
        m_userPort.message(MessageKind::Error, QString::fromStdString(error.what()));
    }
    m_functionOpen = false;
}

void TfrmMain::runAction(MainWindowAction action)
{
    // An action with no registered hook does nothing.
    if (const MainWindowHook *hook = m_registry.action(action))
        (*hook)(*this, *m_context);
}

void TfrmMain::ButtonClick(MainWindowAction action)
{
    // What a button starts and does not handle itself ends here, as an
    // error message; the window stays usable.
    try {
        runAction(action);
    } catch (const std::exception &error) {
        m_userPort.message(MessageKind::Error, QString::fromStdString(error.what()));
    }
}

} // namespace brindler
