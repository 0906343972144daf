// The program's texts under a translation. brindler_de.ts beside this file
// is a small German test translation that the build compiles; each case
// puts it in a site's Language folder, installs it as the programs do, and
// checks that window captions, menu buttons and job messages follow it,
// while what the sales update writes to its log table and its sales files
// stays English.

#include "FunctionBox.h"
#include "FunctionRegistry.h"
#include "JobLock.h"
#include "Localizer.h"
#include "PostingFixture.h"
#include "SalesUpdateTexts.h"
#include "StartUp.h"
#include "UpdateScripts.h"
#include "dlg_AddSql.h"
#include "dlg_Note.h"
#include "dlg_PdaPalmMaintenance.h"
#include "dlg_PdaStockBalance.h"
#include "dlg_SalesUpdate.h"
#include "dlg_TrimBarcode.h"
#include "frm_Main.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>
#include <functional>
#include <memory>

using namespace brindler;
using namespace brindler::test;

namespace {

// The translation's name without the .qm suffix, as the localiser setting names it.
const QString TestLanguage = QStringLiteral("brindler_de");

// PostingFixture provides the site, the user port, dbs() and the sales-update helpers (addStore,
// addSale, runAll, logRows, fileText).
class TranslationTest : public PostingFixture
{
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        // The compiled test translation is copied from TEST_LANGUAGE_DIR into the site's language
        // folder, where installTranslations looks for it.
        const QString folder = languageFolder(site->folder());
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_LANGUAGE_DIR "/brindler_de.qm"),
                                QDir(folder).filePath(QStringLiteral("brindler_de.qm"))));
    }

    // Translators are removed and deleted, and the default locale is reset to US English, so later
    // tests see the untranslated texts.
    void TearDown() override
    {
        // installTranslations gives its translators to the application.
        for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        PostingFixture::TearDown();
    }

    // ASSERT_TRUE in this helper only returns from the helper, so the calling test runs on if
    // installation fails.
    void installTestLanguage() { ASSERT_TRUE(installTranslations(*qApp, site->folder(), TestLanguage)); }

    Settings settings;
};

TEST_F(TranslationTest, TheTranslationIsFoundByItsNameOrBySystemLocale)
{
    struct Case {
        const char *name;
        QString language; // the localiser's setting; empty: the system locale's file
        QLocale locale;
        bool loaded;
    };
    // A named file is found whatever the locale, with or without its .qm suffix. An empty name
    // picks the file for the default locale, and false means no file was found.
    const Case cases[] = {
        {.name = "named", .language = TestLanguage, .locale = QLocale(QLocale::French), .loaded = true},
        {.name = "named with its suffix",
         .language = QStringLiteral("brindler_de.qm"),
         .locale = QLocale(QLocale::French),
         .loaded = true},
        {.name = "by locale", .language = {}, .locale = QLocale(QLocale::German, QLocale::Germany), .loaded = true},
        {.name = "no file for the locale", .language = {}, .locale = QLocale(QLocale::French), .loaded = false},
        {.name = "no file of that name",
         .language = QStringLiteral("brindler_fr"),
         .locale = QLocale(QLocale::German),
         .loaded = false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The default locale is set before installing, since an empty language setting picks its
        // file by locale.
        QLocale::setDefault(c.locale);
        EXPECT_EQ(installTranslations(*qApp, site->folder(), c.language), c.loaded);
        // alreadyRunningMessage serves as a probe text that is present in the test translation.
        EXPECT_EQ(alreadyRunningMessage(), c.loaded ? QStringLiteral("Programm l\u00e4uft bereits !")
                                                    : QStringLiteral("Program Already Running !"));
        // Each case's translators are removed so the next case starts from English; the check
        // after the loop confirms that.
        for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    EXPECT_EQ(alreadyRunningMessage(), QStringLiteral("Program Already Running !"));
}

TEST_F(TranslationTest, WindowCaptionsAndMenuButtonsFollowTheTranslation)
{
    installTestLanguage();
    // The shell context that the two handheld menu windows take.
    ShellContext context{dbs(), settings, user, site->folder(), {}};
    struct Case {
        const char *name;
        std::function<std::unique_ptr<QWidget>()> open;
        QString caption;
    };
    const Case cases[] = {
        {"note", [] { return std::make_unique<TdlgNote>(); }, QStringLiteral("Hinweis")},
        {"SQL editor", [&] { return std::make_unique<TdlgAddSql>(site->folder(), ScriptSection, user); },
         QStringLiteral("SQL-Editor")},
        {"barcode trim", [&] { return std::make_unique<TdlgTrimBarcode>(dbs(), user); },
         QStringLiteral("Mehrfache Barcodes k\u00fcrzen")},
        {"sales update repair",
         [&] {
             // The repair form of the sales update window is opened with a store filter and false
             // as its last argument.
             return std::make_unique<posting::TdlgSalesUpdate>(dbs(), user, site->folder(), nullptr,
                                                               QStringLiteral(" And ( Sdtl_Store='A001') "), false);
         },
         QStringLiteral("Verkaufsaktualisierung")},
        {"handheld menu", [&] { return std::make_unique<handheld::TdlgPdaPalmMaintenance>(context); },
         QStringLiteral("7. Pda-Palm-Datenpflege")},
        {"stock balance menu", [&] { return std::make_unique<handheld::TdlgPdaStockBalance>(context); },
         QStringLiteral("8. Pda-Bestandsvergleich")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QWidget> window = c.open();
        EXPECT_EQ(window->windowTitle(), c.caption);
    }

    FunctionRegistry registry;
    TfrmMain mainWindow(site->folder(), registry, user);
    // The main window's title stays English even with the translation installed.
    EXPECT_EQ(mainWindow.windowTitle(), QStringLiteral("Tavora POS Brindler Version ") + ProgramVersion);
    // Buttons are looked up by their number prefix; the '&' marks the accelerator key.
    EXPECT_EQ(mainWindow.functionBox().button(QStringLiteral("3."))->text(), QStringLiteral("&3. Preisstufe kopieren"));
    // A text the translation leaves out stays English.
    EXPECT_EQ(mainWindow.functionBox().button(QStringLiteral("4."))->text(), QStringLiteral("&4. Delete Price Level"));
}

TEST_F(TranslationTest, JobMessagesFollowTheTranslation)
{
    installTestLanguage();

    std::vector<bool> noneTicked;
    // With an empty tick list nothing runs, yet the completion message comes, translated.
    ScriptRunner(ScriptRegistry(site->folder()), dbs(), user).run(noneTicked);
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].text, QStringLiteral("Aktualisierung abgeschlossen."));

    // The lock's message and the job's name in it, marked where the job names itself.
    addStore(QStringLiteral("A001"), QStringLiteral("Main Street"));
    // A lock on the same site and job, held by this test, makes runAll refuse to start.
    JobLock other(site->folder(), posting::SalesUpdateJob, posting::SalesUpdateJobName);
    other.acquire();
    try {
        runAll();
        ADD_FAILURE() << "the run went on beside another";
    } catch (const JobAlreadyRunning &error) {
        // Only the start is compared, since the rest of the message depends on who holds the lock.
        EXPECT_TRUE(QString::fromStdString(error.what())
                        .startsWith(QStringLiteral("Eine Verkaufsaktualisierung l\u00e4uft schon auf dieser Site (")))
            << error.what();
    }
}

TEST_F(TranslationTest, TheSalesUpdateLogAndFilesStayEnglish)
{
    installTestLanguage();
    addStore(QStringLiteral("A001"), QStringLiteral("Main Street"));
    addSale({QStringLiteral("A001"), QStringLiteral("100001"), QStringLiteral("100001-100001"), 2.0, 1.5, 10.0});

    // One store with one sale is posted for the last closing day.
    const posting::RunSummary summary = runAll();

    // What the window shows is translated ...
    EXPECT_EQ(summary.resultLine(Closing), QStringLiteral("1 Filiale gebucht."));
    EXPECT_EQ(posting::statusDescription(0), QStringLiteral("Normales Ende"));
    // ... what the run keeps in the log table and the sales file is not.
    const std::vector<LogEntry> rows = logRows();
    ASSERT_EQ(rows.size(), 2u);
    // The log rows stay English, with the date as MM/dd/yyyy; out and in are the only two rows
    // written.
    EXPECT_EQ(rows[0].message, QStringLiteral("Process Out Sales Date 11/30/2009"));
    EXPECT_EQ(rows[1].message, QStringLiteral("Process In Sales Date 11/30/2009"));
    // The sales file line is pipe-separated and ends with CRLF, with no translated text in it.
    EXPECT_EQ(fileText(QStringLiteral("A001")), "A001|100001|100001|100001-100001|2.00|0.00|10.00|3.00\r\n");
}

} // namespace
