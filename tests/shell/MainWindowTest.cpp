// The main window on a real site: caption and layout, function visibility
// from Brindle.ini, the hover colour rule, page-change enabling, the show
// step's conversion error, and opening functions through the registry.

#include "FunctionBox.h"
#include "FunctionRegistry.h"
#include "FunctionVisibility.h"
#include "RecordingUserPort.h"
#include "ScriptList.h"
#include "TempSite.h"
#include "frm_Main.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace brindler;
using brindler::test::RecordingUserPort;
using brindler::test::TempSite;

namespace {

// Every Level 2 function key is set to 1. SetUp writes this so most tests see all eleven buttons,
// and the rounding test appends a LEVEL_1 section to it.
const QByteArray AllFunctionsOn =
    "[LEVEL_2]\n1.=1\n2.=1\n3.=1\n4.=1\n5.=1\n6.=1\n7.=1\n8.=1\n90.=1\n91.=1\n92.=1\n";

// Replaces a settings file of the site with the given text; an empty text
// removes it.
void writeSiteFile(const TempSite &site, const QString &name, const QByteArray &text)
{
    // Removing first means an empty text leaves no file at all, which is how the NoFile and
    // NoSetupIni cases arise.
    QFile::remove(site.path(name));
    if (text.isEmpty())
        return;
    QFile file(site.path(name));
    // A fatal assertion inside this void helper returns only from the helper, not from the calling
    // test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

class MainWindowTest : public ::testing::Test {
protected:
    // The site is created once for the suite. Each SetUp rewrites Setup.ini and Brindle.ini, so a
    // file one test changes is reset for the next.
    static void SetUpTestSuite() { site = new TempSite; }
    static void TearDownTestSuite()
    {
        delete site;
        // The pointer is cleared after deletion, so nothing can reach the deleted site through it.
        site = nullptr;
    }

    void SetUp() override
    {
        // Defaults to the locked start. PageChangeTest overwrites Setup.ini before opening the
        // window.
        writeSiteFile(*site, QStringLiteral("Setup.ini"), "[GENERAL]\nSHOW_PASSWORD=T\n");
        writeSiteFile(*site, QStringLiteral("Brindle.ini"), AllFunctionsOn);
        // The script-list fill is registered in SetUp. Tests then add their own functions or
        // actions before calling openWindow.
        registerScriptListFill(registry);
    }

    // Creates the window on the site and shows it (which runs the show step).
    TfrmMain &openWindow()
    {
        // The window is built here rather than in SetUp, so each test can first rewrite site files
        // and fill the registry that the window is given.
        window = std::make_unique<TfrmMain>(site->folder(), registry, user);
        window->show();
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a reference.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }

    // Keys of the buttons not hidden, in box order, which is the order of menuFunctions().
    QStringList visibleKeys() const
    {
        QStringList keys;
        for (FunctionButton *button : window->functionBox().buttons())
            if (!button->isHidden())
                keys << button->key();
        return keys;
    }

    static inline TempSite *site = nullptr;
    FunctionRegistry registry;
    RecordingUserPort user;
    std::unique_ptr<TfrmMain> window;
};

TEST_F(MainWindowTest, LaysOutCaptionPagesButtonsAndNote)
{
    TfrmMain &main = openWindow();
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Tavora POS Brindler v1.22b"));
    // The window has a fixed size; equal minimum and maximum sizes mean it cannot be resized.
    EXPECT_EQ(main.size(), QSize(506, 404));
    EXPECT_EQ(main.minimumSize(), main.maximumSize());
    EXPECT_EQ(main.pages().tabText(0), QStringLiteral("Level 1"));
    EXPECT_EQ(main.pages().tabText(1), QStringLiteral("Level 2"));
    EXPECT_EQ(main.passwordButton().text(), QStringLiteral("&Password"));
    EXPECT_EQ(main.sqlEditorButton().text(), QStringLiteral("&SQL Editor"));
    EXPECT_EQ(main.okButton().text(), QStringLiteral("&OK"));
    EXPECT_EQ(main.closeButton().text(), QStringLiteral("&Close"));
    // The status bar holds exactly one label, the note about closing the other applications.
    const auto notes = main.statusBar()->findChildren<QLabel *>();
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes.front()->text(),
              QStringLiteral("Note : Please make sure all the Tavora Applications are closed while you were in Brindler."));

    // Every button full width, 25 pixels high, in its own fixed row.
    const FunctionBox &box = main.functionBox();
    // Buttons follow menuFunctions() order, and button i sits at y = i*25. For example, index 9
    // sits at y 225.
    for (std::size_t i = 0; i < menuFunctions().size(); ++i) {
        const FunctionButton *button = box.buttons()[i];
        EXPECT_EQ(button->text(), menuFunctions()[i].caption);
        EXPECT_EQ(button->geometry(), QRect(0, int(i) * 25, box.width(), 25)) << button->key().toStdString();
    }
    EXPECT_GT(box.width(), 400);
}

// One visibility case: the Brindle.ini text (empty means no file) and the keys expected visible,
// in box order.
struct VisibilityCase {
    const char *name;
    QByteArray brindleIni;
    QStringList visible;
};

class FunctionVisibilityTest : public MainWindowTest,
                               public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(FunctionVisibilityTest, ShowsExactlyTheSwitchedOnButtonsInTheirOwnRows)
{
    writeSiteFile(*site, QStringLiteral("Brindle.ini"), GetParam().brindleIni);
    TfrmMain &main = openWindow();
    // Visible buttons appear in box order. No message is produced in any case, including a missing
    // file or missing keys.
    EXPECT_EQ(visibleKeys(), GetParam().visible);
    // A visible button keeps the row it has when all are shown.
    for (std::size_t i = 0; i < menuFunctions().size(); ++i) {
        const FunctionButton *button = main.functionBox().buttons()[i];
        if (!button->isHidden())
            EXPECT_EQ(button->y(), int(i) * 25) << button->key().toStdString();
    }
    EXPECT_TRUE(user.messages.empty());
}

// Keys are switched on only under a LEVEL_2 section, and the section name matches in any case. In
// ZeroHexAndText, "0x1" and " 2 " count as on while "0" and "yes" count as off. Each case's name
// becomes its test-name suffix.
INSTANTIATE_TEST_SUITE_P(
    Cases, FunctionVisibilityTest,
    ::testing::Values(
        VisibilityCase{.name = "NoFile", .brindleIni = QByteArray(), .visible = {}},
        VisibilityCase{.name = "AllKeysAbsent", .brindleIni = "[LEVEL_1]\nRECORD_COUNT=0\n", .visible = {}},
        VisibilityCase{.name = "Only91", .brindleIni = "[LEVEL_2]\n91.=1\n", .visible = {QStringLiteral("91.")}},
        VisibilityCase{.name = "ZeroHexAndText",
                       .brindleIni = "[level_2]\n1.=0x1\n2.=0\n5.=yes\n92.= 2 \n",
                       .visible = {QStringLiteral("1."), QStringLiteral("92.")}},
        VisibilityCase{.name = "AllOn",
                       .brindleIni = AllFunctionsOn,
                       .visible = {"1.", "2.", "3.", "4.", "5.", "6.", "7.", "8.", "90.", "91.", "92."}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, CaptionUnderThePointerIsBlueAndStaysBlueAfterLeaving)
{
    // "1." installed (enabled), "2." not installed (disabled): both follow the rule.
    registry.addFunction(QStringLiteral("1."), [](QWidget *, ShellContext &, const QPushButton &) {});
    TfrmMain &main = openWindow();
    FunctionBox &box = main.functionBox();
    // Reads each button's active ButtonText colour, returns the keys coloured blue and fails the
    // test for any colour other than blue or black.
    auto blueKeys = [&] {
        QStringList keys;
        for (FunctionButton *button : box.buttons()) {
            const QColor colour = button->palette().color(QPalette::Active, QPalette::ButtonText);
            if (colour == QColor(Qt::blue))
                keys << button->key();
            else
                EXPECT_EQ(colour, QColor(Qt::black)) << button->key().toStdString();
        }
        return keys;
    };
    EXPECT_EQ(blueKeys(), QStringList());

    const struct {
        const char *key;
        QStringList blue;
    } moves[] = {{"1.", {"1."}}, {"2.", {"2."}}, {"92.", {"92."}}, {"1.", {"1."}}};
    for (const auto &move : moves) {
        QPushButton *button = main.functionButton(QString::fromLatin1(move.key));
        QTest::mouseMove(button, button->rect().center());
        EXPECT_EQ(blueKeys(), move.blue) << move.key;
    }
    // Leaving the buttons for the status bar resets nothing.
    QTest::mouseMove(main.statusBar(), main.statusBar()->rect().center());
    // Moving the pointer off the buttons to the status bar leaves the last hovered caption blue.
    EXPECT_EQ(blueKeys(), QStringList{QStringLiteral("1.")});
}

struct PageCase {
    const char *name;
    QByteArray setupIni;
    // Whether the update-script list and the two script buttons are visible at start.
    bool listShown;           // update-script list, "&OK", "&SQL Editor" visible at start
    bool sqlEditorOnLevel1;   // "&SQL Editor" enabled after the user selects Level 1
};

class PageChangeTest : public MainWindowTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageChangeTest, OnlyTheUsersPageChangeEnablesTheScriptButtons)
{
    const PageCase &c = GetParam();
    writeSiteFile(*site, QStringLiteral("Setup.ini"), c.setupIni);
    // Two scripts. The second caption starts with "#" and is listed exactly as written.
    writeSiteFile(*site, QStringLiteral("Brindle.ini"), "[LEVEL_1]\nRECORD_COUNT=2\n1_TXT=First script\n2_TXT=#Second\n");
    // An installed Access Dialog, so "&Password" can take the focus.
    registry.setAction(MainWindowAction::Password, [](TfrmMain &, ShellContext &) {});
    TfrmMain &main = openWindow();
    // Pair of (OK enabled, SQL Editor enabled).
    auto enabled = [&] { return std::pair(main.okButton().isEnabled(), main.sqlEditorButton().isEnabled()); };
    // Clicks the centre of the tab on the tab bar, so the page change comes from the user rather
    // than from activatePage.
    auto clickTab = [&](int index) {
        QTabBar *bar = main.pages().tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    };

    EXPECT_EQ(main.activePage(), TfrmMain::Page::Level2);
    EXPECT_EQ(!main.scriptList().isHidden(), c.listShown);
    EXPECT_EQ(!main.okButton().isHidden(), c.listShown);
    EXPECT_EQ(!main.sqlEditorButton().isHidden(), c.listShown);
    // Whatever Setup.ini says, the window starts on Level 2 with both script buttons disabled.
    EXPECT_EQ(enabled(), std::pair(false, false));
    if (!c.listShown)
        EXPECT_EQ(main.focusWidget(), &main.passwordButton());

    // The list is filled unticked whether or not it is shown.
    ASSERT_EQ(main.scriptList().count(), 2);
    EXPECT_EQ(main.scriptList().item(1)->text(), QStringLiteral("#Second"));
    EXPECT_EQ(main.scriptList().item(0)->checkState(), Qt::Unchecked);

    // The program activating a page changes no enabling.
    main.activatePage(TfrmMain::Page::Level1);
    // A page change made by the program enables nothing.
    EXPECT_EQ(enabled(), std::pair(false, false));
    main.activatePage(TfrmMain::Page::Level2);

    clickTab(0);
    EXPECT_EQ(main.activePage(), TfrmMain::Page::Level1);
    // A user click on Level 1 enables OK. SQL Editor is enabled too only when the password is off.
    EXPECT_EQ(enabled(), std::pair(true, c.sqlEditorOnLevel1));
    main.activatePage(TfrmMain::Page::Level2);
    // Moving back to Level 2 by program keeps the enabling that the user's click set.
    EXPECT_EQ(enabled(), std::pair(true, c.sqlEditorOnLevel1));
    clickTab(0);
    clickTab(1);
    // Only a user click back onto Level 2 disables both buttons again.
    EXPECT_EQ(enabled(), std::pair(false, false));
    EXPECT_TRUE(user.messages.empty());
}

// SHOW_PASSWORD=F, in any letter case, starts unlocked. The value T, or a missing Setup.ini, keeps
// the script controls hidden.
INSTANTIATE_TEST_SUITE_P(Cases, PageChangeTest,
                         ::testing::Values(PageCase{.name = "PasswordOff",
                                                    .setupIni = "[GENERAL]\nSHOW_PASSWORD=F\n",
                                                    .listShown = true,
                                                    .sqlEditorOnLevel1 = true},
                                           PageCase{.name = "PasswordOffLowerCase",
                                                    .setupIni = "[GENERAL]\nshow_password=f\n",
                                                    .listShown = true,
                                                    .sqlEditorOnLevel1 = true},
                                           PageCase{.name = "PasswordOn",
                                                    .setupIni = "[GENERAL]\nSHOW_PASSWORD=T\n",
                                                    .listShown = false,
                                                    .sqlEditorOnLevel1 = false},
                                           PageCase{.name = "NoSetupIni",
                                                    .setupIni = QByteArray(),
                                                    .listShown = false,
                                                    .sqlEditorOnLevel1 = false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, RoundingMethodNotAWholeNumberStopsTheShowStep)
{
    // A rounding method that is not a whole number is read during the show step.
    writeSiteFile(*site, QStringLiteral("Setup.ini"), "[GENERAL]\nGENERAL_ROUNDING_METHOD=abc\nSHOW_PASSWORD=F\n");
    writeSiteFile(*site, QStringLiteral("Brindle.ini"), AllFunctionsOn + "[LEVEL_1]\nRECORD_COUNT=1\n1_TXT=Script\n");
    TfrmMain &main = openWindow();

    ASSERT_EQ(user.messages.size(), 1u);
    // Exactly one error message is shown. It is compared case-insensitively against the
    // conversion's wording.
    EXPECT_EQ(user.messages[0].kind, MessageKind::Error);
    // The value is quoted as Setup.ini's reading hands it to the conversion.
    EXPECT_EQ(user.messages[0].text.compare(QStringLiteral("'abc' is not a valid integer value"), Qt::CaseInsensitive), 0)
        << user.messages[0].text.toStdString();
    // Access start state, script list and function visibility never ran.
    EXPECT_TRUE(main.scriptList().isHidden());
    // The list stays empty and hidden and no button is visible, yet the window itself remains
    // shown.
    EXPECT_EQ(main.scriptList().count(), 0);
    EXPECT_EQ(visibleKeys(), QStringList());
    EXPECT_TRUE(main.isVisible());
}

TEST_F(MainWindowTest, FunctionButtonsOpenTheirRegisteredDialogWithModeAndContext)
{
    QStringList opened;
    for (const char *key : {"1.", "2.", "3.", "4.", "5."})
        registry.addFunction(QString::fromLatin1(key),
                             [&](QWidget *parent, ShellContext &context, const QPushButton &pressed) {
                                 // Each handler checks its context: the Tmp database is open, the
                                 // program folder is the site, the context's caption for the key
                                 // matches the button text, and a parent widget is given.
                                 EXPECT_TRUE(context.databases.isOpen(LogicalDb::Tmp));
                                 EXPECT_EQ(context.programFolder, site->folder());
                                 EXPECT_EQ(context.captionOf(functionKeyOf(pressed)), pressed.text());
                                 EXPECT_NE(parent, nullptr);
                                 opened << modeOf(pressed);
                             });
    // The exception from "6." is caught. Its text becomes the only user message, and the remaining
    // clicks still run.
    registry.addFunction(QStringLiteral("6."), [](QWidget *, ShellContext &, const QPushButton &) {
        throw std::runtime_error("Stock file not found");
    });
    TfrmMain &main = openWindow();

    // "7." has no registered function, so clicking its disabled button opens nothing.
    for (const char *key : {"1.", "2.", "3.", "4.", "5.", "6.", "7."})
        QTest::mouseClick(main.functionButton(QString::fromLatin1(key)), Qt::LeftButton);
    EXPECT_EQ(opened, (QStringList{"1", "2", "3", "4", "5"}));
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].text, QStringLiteral("Stock file not found"));

    // Not installed: shown per Brindle.ini but disabled, with a tooltip.
    QPushButton *absent = main.functionButton(QStringLiteral("7."));
    EXPECT_FALSE(absent->isHidden());
    EXPECT_FALSE(absent->isEnabled());
    EXPECT_FALSE(absent->toolTip().isEmpty());
    // With no Password action registered in this test, the Password button is disabled.
    EXPECT_FALSE(main.passwordButton().isEnabled());
}

TEST_F(MainWindowTest, PasswordButtonRunsItsActionWithTheWindow)
{
    // The action receives the window itself and can change its page and script controls directly.
    registry.setAction(MainWindowAction::Password, [](TfrmMain &main, ShellContext &) {
        main.activatePage(TfrmMain::Page::Level1);
        main.setScriptControlsVisible(true);
        main.setScriptButtonsEnabled(true);
    });
    TfrmMain &main = openWindow();
    QTest::mouseClick(&main.passwordButton(), Qt::LeftButton);
    // After the click the window shows exactly what the action set: Level 1, with the script list
    // visible and both script buttons enabled.
    EXPECT_EQ(main.activePage(), TfrmMain::Page::Level1);
    EXPECT_FALSE(main.scriptList().isHidden());
    EXPECT_TRUE(main.okButton().isEnabled());
    EXPECT_TRUE(main.sqlEditorButton().isEnabled());
}

} // namespace
