// The Access Dialog on a real site: the two codes in any letter case, the
// function-visibility list read from and saved to Brindle.ini, and what
// the main window shows afterwards.

#include "FunctionBox.h"
#include "FunctionRegistry.h"
#include "IniFile.h"
#include "RecordingUserPort.h"
#include "ScriptList.h"
#include "TempSite.h"
#include "dlg_Access.h"
#include "frm_Main.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace brindler;
using brindler::test::RecordingUserPort;
using brindler::test::TempSite;

namespace {

// Reads the whole file as raw bytes, so a test can compare Brindle.ini byte for byte before and
// after a dialog action.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Removes the file before writing, so the file holds exactly these bytes and nothing is left over
// from a longer earlier copy.
void writeAll(const QString &path, const QByteArray &text)
{
    QFile::remove(path);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
}

// One temporary site serves the whole suite. Before each test, Setup.ini and Brindle.ini are
// rewritten, and a new main window and Access Dialog are built over them.
class AccessDialogTest : public ::testing::Test {
protected:
    // The site is made once per suite, so a test that alters a site file must put it back, as the
    // Site.ini test does, because later tests reuse the same folder.
    static void SetUpTestSuite() { site = new TempSite; }
    static void TearDownTestSuite() { delete site; }

    void SetUp() override
    {
        // SHOW_PASSWORD=T starts the window locked, so the script list stays hidden until a code
        // unlocks it.
        writeAll(site->path("Setup.ini"), "[GENERAL]\nSHOW_PASSWORD=T\n");
        // Only 91. and 92. are switched on, which is why the list test expects ticks on just the
        // last two of its eleven entries.
        writeAll(site->path("Brindle.ini"), "[LEVEL_2]\n91.=1\n92.=1\n");
        // The registry is filled before the window is constructed, because the window receives the
        // registry there.
        registerScriptListFill(registry);
        window = std::make_unique<TfrmMain>(site->folder(), registry, user);
        window->show();
        // The window must be exposed before the dialog is built, so its show step has already set
        // the locked state that the tests start from.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The codes are loaded from the site at this moment. The no-codes test relies on a dialog
        // keeping the codes it was built with.
        dialog = std::make_unique<TdlgAccess>(*window, AccessCodes::load(site->folder()), user, window.get());
        dialog->show();
    }

    // Sets the text directly rather than typing it, then clicks OK as a user would, so the
    // dialog's own OK handling decides the outcome.
    void typeAndPressOk(const QString &code)
    {
        dialog->passwordEdit().setText(code);
        QTest::mouseClick(&dialog->okButton(), Qt::LeftButton);
    }

    // Collects the keys of the buttons that are not hidden, in box order, for comparison with an
    // expected list.
    QStringList visibleFunctions() const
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
    // Declared after window, so the unique_ptr destroys the dialog before the window, even though
    // the window is also its Qt parent.
    std::unique_ptr<TdlgAccess> dialog;
};

} // namespace

// The first code typed in lowercase is accepted. The dialog closes as Accepted, the window moves
// to Level 1 with the script controls shown and enabled, and the user gets no message.
TEST_F(AccessDialogTest, FirstCodeInAnyCaseUnlocksLevelOne)
{
    EXPECT_EQ(dialog->windowTitle(), "Access Dialog");
    EXPECT_EQ(dialog->passwordEdit().echoMode(), QLineEdit::Password);
    EXPECT_TRUE(window->scriptList().isHidden());

    typeAndPressOk("granite");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(window->activePage(), TfrmMain::Page::Level1);
    EXPECT_FALSE(window->scriptList().isHidden());
    EXPECT_FALSE(window->okButton().isHidden());
    EXPECT_TRUE(window->okButton().isEnabled());
    EXPECT_TRUE(window->sqlEditorButton().isEnabled());
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(AccessDialogTest, WrongCodesAreIgnoredSilently)
{
    // Covers a trailing space, a leading space, a code one letter short and empty input. None is
    // trimmed or matched.
    for (const QString &code : {QStringLiteral("GRANITE "), QStringLiteral(" LANTERNS"), QStringLiteral("granit"),
                                QString()}) {
        typeAndPressOk(code);
        EXPECT_TRUE(dialog->isVisible()) << code.toStdString();
        EXPECT_EQ(dialog->passwordEdit().text(), code);
        // A rejected code leaves the dialog open, keeps the typed text and never shows the
        // function list.
        EXPECT_FALSE(dialog->functionListShowing());
    }
    EXPECT_TRUE(window->scriptList().isHidden());
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(AccessDialogTest, SecondCodeShowsStoredTicksAndCancelWritesNothing)
{
    const QByteArray before = readAll(site->path("Brindle.ini"));
    typeAndPressOk("Lanterns");
    ASSERT_TRUE(dialog->isVisible());
    ASSERT_TRUE(dialog->functionListShowing());
    QListWidget &list = dialog->functionList();
    // The list has one entry per function key, eleven in all. Index 6 is "7." and index 8 is
    // "90.".
    ASSERT_EQ(list.count(), 11);
    EXPECT_EQ(list.item(6)->text(), "7. Synchronize Pda Palm Data");
    EXPECT_EQ(list.item(8)->text(), "90. Update Not Complete Sales Update");
    // Only entries 9 and 10 are ticked: these are 91. and 92., the two keys SetUp sets to 1.
    for (int i = 0; i < list.count(); ++i)
        EXPECT_EQ(list.item(i)->checkState() == Qt::Checked, i >= 9) << list.item(i)->text().toStdString();
    EXPECT_EQ(dialog->okButton().y(), 220);
    EXPECT_EQ(dialog->cancelButton().y(), 220);
    // Every function name shows whole; the buttons stay inside at the right.
    for (int i = 0; i < list.count(); ++i)
        EXPECT_LE(list.visualItemRect(list.item(i)).right(), list.viewport()->width()) << list.item(i)->text().toStdString();
    // The viewport is at least as wide as the widest entry, so no function name is clipped.
    EXPECT_GE(list.viewport()->width(), list.sizeHintForColumn(0));
    EXPECT_LE(dialog->cancelButton().geometry().right(), dialog->width());

    QTest::mouseClick(&dialog->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // Cancel after the second code leaves Brindle.ini exactly as it was before the code was typed.
    EXPECT_EQ(readAll(site->path("Brindle.ini")), before);
}

TEST_F(AccessDialogTest, SavingTheListWritesEveryKeyAndAppliesIt)
{
    typeAndPressOk("LANTERNS");
    QListWidget &list = dialog->functionList();
    for (int i = 0; i < list.count(); ++i)
        list.item(i)->setCheckState(Qt::Unchecked);
    list.item(1)->setCheckState(Qt::Checked);
    QTest::mouseClick(&dialog->okButton(), Qt::LeftButton);

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const IniFile ini(site->path("Brindle.ini"));
    // Existing keys 91. and 92. stay first and the missing keys are appended in list order. Every
    // key is written, not just the ticked ones.
    EXPECT_EQ(ini.keys("LEVEL_2"), (QStringList{"91.", "92.", "1.", "2.", "3.", "4.", "5.", "6.", "7.", "8.", "90."}));
    for (const char *key : {"1.", "3.", "90.", "91.", "92."})
        EXPECT_EQ(ini.readString("LEVEL_2", key), "0") << key;
    EXPECT_EQ(ini.readString("LEVEL_2", "2."), "1");
    // Saving moves the window to Level 2 and applies the new list at once, so only the single
    // ticked function shows.
    EXPECT_EQ(window->activePage(), TfrmMain::Page::Level2);
    EXPECT_EQ(visibleFunctions(), QStringList{"2."});
}

TEST_F(AccessDialogTest, UnwritableBrindleIniKeepsTheDialogOpen)
{
    typeAndPressOk("LANTERNS");
    // Brindle.ini replaced by a folder: nothing can be written to it.
    const QString path = site->path("Brindle.ini");
    QFile::remove(path);
    // A folder now sits at the file's path, so opening it for writing fails.
    QDir().mkpath(path);
    QTest::mouseClick(&dialog->okButton(), Qt::LeftButton);
    // The folder is removed right after the click so later tests in the shared site can write a
    // file there again.
    QDir(path).removeRecursively();

    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].text, "Unable to write to " + path);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(AccessDialogTest, ASiteWithoutAccessCodesCannotUnlock)
{
    const QByteArray siteIni = readAll(site->path("Site.ini"));
    QByteArray stripped;
    // Keeps every line that does not start with LEVEL_, so this copy of Site.ini holds no codes.
    for (const QByteArray &line : siteIni.split('\n'))
        if (!line.startsWith("LEVEL_"))
            stripped += line + '\n';
    writeAll(site->path("Site.ini"), stripped);
    TdlgAccess locked(*window, AccessCodes::load(site->folder()), user, window.get());
    // Site.ini is restored at once, and the next line proves the restored file yields codes again.
    // The failures below therefore come from the empty codes the dialog was built with.
    writeAll(site->path("Site.ini"), siteIni);
    EXPECT_FALSE(AccessCodes::load(site->folder()).check("GRANITE") == AccessCode::None);

    locked.show();
    // Both codes, in the uppercase that other tests accept, leave this dialog open without the
    // list.
    for (const char *code : {"GRANITE", "LANTERNS"}) {
        locked.passwordEdit().setText(code);
        QTest::mouseClick(&locked.okButton(), Qt::LeftButton);
        EXPECT_TRUE(locked.isVisible());
        EXPECT_FALSE(locked.functionListShowing());
    }
}
