// Update scripts on a real site: the registry in Brindle.ini, the script
// files below Sql/, and runs of ticked scripts against the four databases.

#include "Conversion.h"
#include "Databases.h"
#include "IniFile.h"
#include "RecordingUserPort.h"
#include "TempSite.h"
#include "UpdateScripts.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace brindler;
using brindler::test::RecordingUserPort;
using brindler::test::TempSite;

namespace {

// One registry entry. target is written as the script's _GDB number; an empty text means no script
// file is written.
struct Script {
    QString caption;
    int target;
    QString text; // empty: no file
};

// Each test gets a fresh site and a user port that records messages, update-window captions and
// gauge steps.
class UpdateScriptsTest : public ::testing::Test {
protected:
    void SetUp() override { site = std::make_unique<TempSite>(); }

    // Registers scripts 1..n and writes their files with the given names.
    void registerScripts(const std::vector<Script> &scripts, const QString &extension = QStringLiteral(".SQL"))
    {
        // Writes RECORD_COUNT and then n_TXT and n_GDB for n = 1..size into LEVEL_1. The default
        // upper-case ".SQL" extension lets a test check that a file's case is kept.
        IniFile ini(site->path("Brindle.ini"));
        ini.writeInteger("LEVEL_1", "RECORD_COUNT", int(scripts.size()));
        QDir(site->folder()).mkpath("Sql");
        for (std::size_t i = 0; i < scripts.size(); ++i) {
            const int n = int(i) + 1;
            ini.writeString("LEVEL_1", QString::number(n) + "_TXT", scripts[i].caption);
            ini.writeInteger("LEVEL_1", QString::number(n) + "_GDB", scripts[i].target);
            if (scripts[i].text.isEmpty())
                continue;
            QFile file(site->path("Sql/" + ScriptRegistry::baseName(n) + extension));
            // ASSERT_TRUE in a void helper returns from the helper only; the calling test goes on
            // after a failure.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(scripts[i].text.toUtf8());
        }
    }

    // Runs a one-value query on the given logical database and reads the result as an int.
    int count(LogicalDb db, const QString &sql) { return SqlQuery::scalar(site->databases().db(db), sql).toInt(); }

    std::unique_ptr<TempSite> site;
    RecordingUserPort user;
};

} // namespace

TEST_F(UpdateScriptsTest, RunsTickedScriptsAgainstTheirTargetsWithGauges)
{
    // The assertions below show targets 0, 1 and 3 reaching Sys, App and His in turn.
    registerScripts({
        {"Add store", 0, "INSERT INTO MAS_STORE (M_CODE, M_DESC) VALUES ('X1', 'MEN''S STORE')"},
        {"Add brand", 1, "INSERT INTO MAS_BRAND (M_CODE, M_DESC) VALUES ('B1', 'Brand')"},
        {"Add audit", 3, "INSERT INTO CTRAUDIT (AUD_STORE, AUD_CODE, AUD_CLOSEDATE)\r\nVALUES ('X1', 'T1', '11/30/2009')"},
    });
    const ScriptRegistry registry(site->folder());
    std::vector<bool> ticked{true, false, true};
    ScriptRunner runner(registry, site->databases(), user);
    // Each script is told as handled before the final message.
    QStringList handled;
    // Records position, the tick after handling, and how many messages have arrived so far.
    // "0:0:0" means script 0 was reported unticked before any message.
    runner.setScriptHandled([&](int position, bool stillTicked) {
        handled << QStringLiteral("%1:%2:%3").arg(position).arg(stillTicked).arg(user.messages.size());
    });
    runner.run(ticked);

    // Unticked script 1 is not reported at all.
    EXPECT_EQ(handled, (QStringList{"0:0:0", "2:0:0"}));
    EXPECT_EQ(ticked, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(user.updateCaptions, (QStringList{"Updating [1:1]", "Updating [3:3]"}));
    // Two ticked scripts: stepped(1,2) and stepped(2,2) set the overall gauge to 50 and then 100,
    // each time pushing a 0 step. Each script's partDone calls then push 50 and 100.
    EXPECT_EQ(user.gauges, (std::vector<std::pair<int, int>>{{50, 0}, {50, 50}, {50, 100}, {100, 0}, {100, 50}, {100, 100}}));
    EXPECT_EQ(user.updateClosed, 2);
    EXPECT_EQ(user.texts(), QStringList{"Update Completed."});
    EXPECT_EQ(count(LogicalDb::Sys, "SELECT COUNT(*) FROM MAS_STORE WHERE M_DESC = 'MEN''S STORE'"), 1);
    EXPECT_EQ(count(LogicalDb::App, "SELECT COUNT(*) FROM MAS_BRAND"), 0) << "unticked script 2 not run";
    EXPECT_EQ(count(LogicalDb::His, "SELECT COUNT(*) FROM CTRAUDIT"), 1);
}

TEST_F(UpdateScriptsTest, CancelledMissingAndUnknownTargetScripts)
{
    registerScripts({
        {"#Old fix", 2, ""},                       // cancelled, and its file is missing too
        {"Lost script", 2, ""},                    // no file
        {"Elsewhere", 7, "DELETE FROM NOWHERE"},   // target outside 0..3: skipped silently
        {"Stock", 2, "UPDATE STK_MOVEMENT SET S_BALANCE = 0"},
    });
    std::vector<bool> ticked(4, true);
    ScriptRunner(ScriptRegistry(site->folder()), site->databases(), user).run(ticked);

    // The cancelled and missing scripts keep their ticks. The unknown-target script and the one
    // that ran are unticked.
    EXPECT_EQ(ticked, (std::vector<bool>{true, true, false, false}));
    ASSERT_EQ(user.messages.size(), 3u);
    // The cancelled caption (leading '#') is reported as information and the missing file as an
    // error, in registry order, before the completion message.
    EXPECT_EQ(user.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(user.messages[0].text, "SQL Script Cancelled !\r\n#Old fix");
    EXPECT_EQ(user.messages[1].kind, MessageKind::Error);
    EXPECT_EQ(user.messages[1].text, "SQL File Not Found !\r\nLost script");
    EXPECT_EQ(user.messages[2].text, "Update Completed.");
}

TEST_F(UpdateScriptsTest, ARejectedStatementStopsTheRunAndKeepsLaterTicks)
{
    registerScripts({
        {"First", 1, "INSERT INTO MAS_BRAND (M_CODE, M_DESC) VALUES ('B1', 'One')"},
        {"Broken", 1, "INSERT INTO MAS_BRAND (M_CODE, NO_SUCH_COLUMN) VALUES ('B2', 'x')"},
        {"Third", 1, "INSERT INTO MAS_BRAND (M_CODE, M_DESC) VALUES ('B3', 'Three')"},
    });
    std::vector<bool> ticked(3, true);
    // The failing statement's DatabaseError leaves run() unhandled.
    EXPECT_THROW(ScriptRunner(ScriptRegistry(site->folder()), site->databases(), user).run(ticked), DatabaseError);
    // Only the script that succeeded loses its tick. The failed one and the one after it keep
    // theirs, so a later run can retry them.
    EXPECT_EQ(ticked, (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(user.texts().isEmpty()) << "no \"Update Completed.\" after a failure";
    // Every update window that was opened has been closed, even though run threw.
    EXPECT_EQ(user.updateCaptions.size(), user.updateClosed) << "the progress window is closed";
    EXPECT_EQ(count(LogicalDb::App, "SELECT COUNT(*) FROM MAS_BRAND"), 1) << "the first script stays committed";
}

TEST_F(UpdateScriptsTest, RegistryNumbersMustBeWholeNumbers)
{
    IniFile ini(site->path("Brindle.ini"));
    ini.writeString("LEVEL_1", "RECORD_COUNT", "two");
    // RECORD_COUNT is parsed when captions() is read, and a non-number throws ConversionError.
    EXPECT_THROW(ScriptRegistry(site->folder()).captions(), ConversionError);
    ini.writeString("LEVEL_1", "RECORD_COUNT", "1");
    ini.writeString("LEVEL_1", "1_GDB", "stock");
    EXPECT_THROW(ScriptRegistry(site->folder()).target(1), ConversionError);
    ini.writeString("LEVEL_1", "1_GDB", "0x2");
    // The "0x2" case shows that a hexadecimal prefix is accepted as the whole number 2.
    EXPECT_EQ(ScriptRegistry(site->folder()).target(1), 2);
}

TEST_F(UpdateScriptsTest, SavingNewAndExistingScripts)
{
    registerScripts({{"One", 0, "SELECT 1 FROM RDB$DATABASE"}, {"Two", 1, "OLD TEXT"}, {"Three", 2, "X"}});
    ScriptRegistry registry(site->folder());
    // Numbers are zero-padded to three digits; 1000 keeps all four.
    EXPECT_EQ(ScriptRegistry::baseName(1), "Uti-001");
    EXPECT_EQ(ScriptRegistry::baseName(12), "Uti-012");
    EXPECT_EQ(ScriptRegistry::baseName(1000), "Uti-1000");

    // saveNew returns the next number, 4 after three scripts, and writes a lower-case ".sql" file.
    EXPECT_EQ(registry.saveNew("Four", 3, "UPDATE A\nSET B = 1"), 4);
    QFile four(site->path("Sql/Uti-004.sql"));
    ASSERT_TRUE(four.open(QIODevice::ReadOnly));
    // The saved text has LF turned into CRLF and gets a final CRLF.
    EXPECT_EQ(four.readAll(), QByteArray("UPDATE A\r\nSET B = 1\r\n"));
    EXPECT_EQ(registry.count(), 4);
    EXPECT_EQ(registry.caption(4), "Four");
    EXPECT_EQ(registry.target(4), 3);
    EXPECT_EQ(registry.existingFile(4), site->path("Sql/Uti-004.sql")) << "the runner finds the .sql file";

    // Script 2's file is named in upper case: it is rewritten, not doubled.
    registry.save(2, "Two renamed", 2, "NEW TEXT");
    // Only the existing "Uti-002.SQL" is left: no second file with another case of extension was
    // written.
    EXPECT_EQ(QDir(site->path("Sql")).entryList({"Uti-002*"}, QDir::Files, QDir::Name),
              QStringList{"Uti-002.SQL"});
    // text() returns the file as saved, with the CRLF that save appends.
    EXPECT_EQ(registry.text(2), "NEW TEXT\r\n");
    EXPECT_EQ(registry.caption(2), "Two renamed");
    EXPECT_EQ(registry.count(), 4);
}

TEST_F(UpdateScriptsTest, AScriptFileThatCannotBeWrittenLeavesBrindleIniAlone)
{
    registerScripts({{"One", 0, "SELECT 1 FROM RDB$DATABASE"}});
    // A folder where the file should be: the write fails whoever runs it.
    QDir(site->folder()).mkpath("Sql/Uti-002.sql");
    QFile ini(site->path("Brindle.ini"));
    ini.open(QIODevice::ReadOnly);
    // A byte-for-byte snapshot of Brindle.ini, taken before the save that should fail.
    const QByteArray before = ini.readAll();
    ini.close();

    ScriptRegistry registry(site->folder());
    try {
        registry.saveNew("Two", 1, "X");
        FAIL() << "expected an error";
    } catch (const std::runtime_error &e) {
        // The error is a std::runtime_error whose message names the script's file.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("Uti-002")) << e.what();
    }
    ini.open(QIODevice::ReadOnly);
    // An unchanged Brindle.ini shows that no registry entry is written when the script file cannot
    // be.
    EXPECT_EQ(ini.readAll(), before);
}
