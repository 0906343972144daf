// Start-up of the window program: the single-instance guard against a
// second process, and the creation step failing on a site whose database
// or settings cannot be reached.

#include "FunctionRegistry.h"
#include "InstanceLock.h"
#include "RecordingUserPort.h"
#include "StartUp.h"
#include "IniFile.h"
#include "TempSite.h"
#include "frm_Main.h"
#include "frm_StartLoad.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brindler;
using brindler::test::RecordingUserPort;
using brindler::test::TempSite;

namespace {

TEST(SingleInstance, SecondCopyIsRefusedUntilTheFirstIsGone)
{
    QTemporaryDir runtime;
    QProcess first;
    // The helper process holds the lock on the same runtime folder and prints held once it owns
    // it, so the test waits for that line before trying a second lock.
    first.start(QStringLiteral(LOCK_HOLDER_PATH), {runtime.path()});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(first.waitForReadyRead());
    ASSERT_EQ(first.readLine().trimmed(), QByteArray("held"));

    RecordingUserPort user;
    InstanceLock second(singleInstanceLockPath(runtime.path()));
    // A refusal reports exactly one error to the user, and holder() describes the owning process,
    // starting with its process id.
    EXPECT_FALSE(acquireSingleInstance(second, user));
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(user.messages[0].text, QStringLiteral("Program Already Running !"));
    EXPECT_TRUE(second.holder().startsWith(QStringLiteral("process %1 ").arg(first.processId())))
        << second.holder().toStdString();

    // The first copy dies without releasing its lock: the next start takes it over.
    first.kill();
    // Waiting for the process to finish makes sure it is gone before the retry; a successful
    // takeover adds no message.
    ASSERT_TRUE(first.waitForFinished());
    EXPECT_TRUE(acquireSingleInstance(second, user));
    EXPECT_EQ(user.messages.size(), 1u);
    // The lock file sits directly in the runtime folder.
    EXPECT_EQ(second.path(), runtime.filePath(QStringLiteral("TAVORA_POS_BRINDLER.lock")));
}

TEST(ProgramFolder, IsTheResolvedFolderWithoutTrailingSeparator)
{
    QTemporaryDir dir;
    const QString canonical = QFileInfo(dir.path()).canonicalFilePath();
    // Trailing separators and ./ segments are dropped, and the result equals the canonical path,
    // which also resolves symbolic links in the temporary folder's path.
    EXPECT_EQ(programFolderOf(dir.path() + QStringLiteral("/")), canonical);
    EXPECT_EQ(programFolderOf(dir.path() + QStringLiteral("/./")), canonical);
}

TEST(Splash, IsASmallCaptionedWindowSayingPleaseWait)
{
    TfrmStartLoad splash;
    // showNow shows the splash at once; it has no close or minimise/maximise buttons, and its two
    // labels are the icon and the bold text.
    splash.showNow();
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("Tavora POS Brindler"));
    EXPECT_EQ(splash.size(), QSize(219, 46));
    EXPECT_FALSE(splash.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));
    const auto labels = splash.findChildren<QLabel *>();
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0]->pixmap().size(), QSize(32, 32));
    EXPECT_EQ(labels[1]->text(), QStringLiteral("Please Wait..."));
    EXPECT_TRUE(labels[1]->font().bold());
    EXPECT_EQ(labels[1]->font().pixelSize(), 16);
}

class StartUpTest : public ::testing::Test {
protected:
    // One TempSite is shared by the whole suite, created before the first test and deleted after
    // the last.
    static void SetUpTestSuite() { site = new TempSite; }
    static void TearDownTestSuite()
    {
        delete site;
        site = nullptr;
    }

    // Reports whether a main window or a splash is still a top-level widget, so a failed start can
    // be checked to leave none behind.
    static bool anyWindowLeft()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmMain *>(widget) || qobject_cast<TfrmStartLoad *>(widget))
                return true;
        return false;
    }

    static inline TempSite *site = nullptr;
    FunctionRegistry registry;
    RecordingUserPort user;
};

TEST_F(StartUpTest, CreatesTheMainWindowAndRemovesTheSplash)
{
    // On success the main window exists but is hidden, the Tmp database is open, and the splash is
    // already gone.
    auto main = createMainWindow(site->folder(), registry, user);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->databases().isOpen(LogicalDb::Tmp));
    EXPECT_EQ(main->settings().ProgramFolder, site->folder());
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(user.messages.empty());
    for (QWidget *widget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TfrmStartLoad *>(widget), nullptr);
}

TEST_F(StartUpTest, MissingTmpDatabaseStopsWithTheClientsMessage)
{
    // A site whose four aliases are fine but without TavoTmp.gdb beside the program.
    QTemporaryDir folder;
    QFile::copy(site->path(SiteIniName), QDir(folder.path()).filePath(SiteIniName));
    const SiteConfig original = SiteConfig::load(site->folder());
    IniFile copy(QDir(folder.path()).filePath(SiteIniName));
    // Each alias keeps the DATABASE value loaded from the shared site, so those still reach its
    // databases. Tmp is set to the bare file name, which resolves in the new folder, where no such
    // file exists.
    for (LogicalDb db : {LogicalDb::App, LogicalDb::Stk, LogicalDb::His, LogicalDb::Sys})
        copy.writeString(aliasOf(db), QStringLiteral("DATABASE"), original.params(db).database);
    copy.writeString(aliasOf(LogicalDb::Tmp), QStringLiteral("DATABASE"), TmpDatabaseFile);
    QString clientMessage;
    try {
        // Opening Tmp directly captures the database client's message, which must name the file.
        // createMainWindow is then expected to show that same text as its only error.
        Databases(SiteConfig::load(folder.path())).openTmp();
    } catch (const DatabaseError &error) {
        clientMessage = error.message();
    }
    ASSERT_TRUE(clientMessage.contains(TmpDatabaseFile)) << clientMessage.toStdString();

    EXPECT_EQ(createMainWindow(folder.path(), registry, user), nullptr);
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(user.messages[0].text, clientMessage);
    EXPECT_FALSE(anyWindowLeft());
}

TEST_F(StartUpTest, MissingSiteSettingsStopWithTheFileNamed)
{
    QTemporaryDir folder;
    // With no Site.ini, creation fails with one message naming the full path looked for.
    EXPECT_EQ(createMainWindow(folder.path(), registry, user), nullptr);
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_TRUE(user.messages[0].text.contains(QDir(folder.path()).filePath(SiteIniName)))
        << user.messages[0].text.toStdString();
    EXPECT_FALSE(anyWindowLeft());
}

} // namespace
