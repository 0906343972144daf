// Data, Log and handheld folders that are full or read-only under a batch
// job: the job fails with a message naming the path, leaves no half-written
// file behind (above all no sales text file that would mark a store as
// sent), changes no rows it could not account for, and a later run on a
// sound folder does the work.
//
// The folder is replaced, for the job's process only, by a small tmpfs in
// a mount namespace of its own (unshare), holding what the folder held.

#include "ChildProcess.h"
#include "Databases.h"
#include "SiteFiles.h"
#include "Sql.h"
#include "TempSite.h"
#include "TestNames.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace brindler::test {
namespace {

// Full fills the small tmpfs so writes run out of room; ReadOnly remounts it read-only.
enum class Fault { Full, ReadOnly };

// The shell lines that put a tmpfs over `folder` with its old content.
QString mountLines(const QString &folder, const QString &stash, Fault fault)
{
    // The folder's content is copied to the stash, the 64 KB tmpfs is mounted over the folder and
    // the content copied back, so the job sees the same files; set -e ends the script at the first
    // failing step.
    QString lines = QStringLiteral("set -e; mkdir -p '%1'; cp -a '%1'/. '%2'/; mount -t tmpfs -o size=64k tmpfs '%1'; "
                                   "cp -a '%2'/. '%1'/; ")
                        .arg(folder, stash);
    // Writing 1 MB into 64 KB fails once the tmpfs is full; || true keeps set -e from ending the
    // script there, and the error text is dropped.
    if (fault == Fault::Full)
        lines += QStringLiteral("head -c 1M /dev/zero > '%1/.filler' 2>/dev/null || true; ").arg(folder);
    else
        lines += QStringLiteral("mount -o remount,ro '%1'; ").arg(folder);
    return lines;
}

// unshare -m as root, unshare -rm (a user namespace) otherwise.
QStringList unshareCommand()
{
    // The probe mounts a tmpfs on /mnt inside a new mount namespace, so the host's /mnt is
    // untouched; -m alone works for root, and -rm adds a user namespace that maps any other user
    // to root.
    for (const QStringList &command : {QStringList{"unshare", "-m"}, QStringList{"unshare", "-rm"}}) {
        const ChildEnd probe = runChild(QStringLiteral("/usr/bin/env"),
                                        command + QStringList{"sh", "-c", "mount -t tmpfs tmpfs /mnt"});
        if (probe.exited && probe.exitCode == 0)
            return command;
    }
    // An empty command makes SetUp skip the test.
    return {};
}

const QDate Closing{2009, 11, 30};

// One fault case: which folder breaks and how, the job's arguments, and the paths and figure
// checked after the failed and the sound run.
struct FolderCase {
    const char *name;
    QString folder;             // below the site
    Fault fault;
    QStringList arguments;      // after --site
    QString messagePath;        // below the site: the path the message names
    QString absentFile;         // below the site: no such file after the failure (when set)
    QString madeFile;           // below the site: the file a sound run writes
    const char *rowsSql;        // a figure the failed run leaves alone and a sound run changes (when set)
};

// gtest prints a parameter through PrintTo, so failures show the case's name rather than its
// bytes.
void PrintTo(const FolderCase &c, std::ostream *out)
{
    *out << c.name;
}

class FolderFaultTest : public ::testing::TestWithParam<FolderCase> {
protected:
    void SetUp() override
    {
        // Probed for each test before any rows are written, so a host without namespaces skips at
        // once.
        m_unshare = unshareCommand();
        if (m_unshare.isEmpty())
            GTEST_SKIP() << "no mount namespace can be made here";
        Databases &dbs = site.databases();
        SqlQuery(dbs.db(LogicalDb::Sys)).exec(QStringLiteral("Insert Into Mas_Store (M_Code, M_Desc) Values ('A001', 'Main')"));
        const QSqlDatabase stk = dbs.db(LogicalDb::Stk);
        // Unsent sales of the closing date, and sent sales of the day before
        // that never reached stock movement (for the repair).
        for (int i = 1; i <= 30; ++i) {
            // Thirty items, P1 to P30, each with an unsent ('F') sales line of quantity 3 on the
            // closing date, a sent ('T') line on the day before, and a stock movement row with no
            // sale and a balance of 5.
            const QString code = QStringLiteral("P%1").arg(i);
            // Each pair is a date and its Sdtl_Update flag; binds 0 and 1 fill those, and binds 2
            // to 4 put the item code in PluNo, the stock link code and the link id.
            for (const auto &[date, flag] : {std::pair{Closing, "F"}, std::pair{Closing.addDays(-1), "T"}})
                SqlQuery(stk)
                    .prepare(QStringLiteral("Insert Into Pos_SalesDtl (Sdtl_Store, Sdtl_CtrNo, Sdtl_CloseDate, "
                                            "Sdtl_Status, Sdtl_ItemType, Sdtl_Update, Sdtl_PluNo, Sdtl_ShortDesc, "
                                            "Sdtl_Stk_LinkCode, Sdtl_PluLinkId, Sdtl_Qty, Sdtl_UnitCost, Sdtl_NetPrice, "
                                            "Sdtl_DiscByMny, Sdtl_DiscSubTotal) Values ('A001', '01', ?, 'NS', 'NM', ?, "
                                            "?, 'ITEM', ?, ?, 3, 1, 2, 0, 0)"))
                    .bind(0, date).bind(1, QString::fromLatin1(flag)).bind(2, code).bind(3, code).bind(4, code)
                    .exec();
            SqlQuery(stk)
                .prepare(QStringLiteral("Insert Into Stk_Movement (S_Store, S_PluLinkId, S_PluCode, S_Sale, S_Balance) "
                                        "Values ('A001', ?, ?, 0, 5)"))
                .bind(0, code).bind(1, code)
                .exec();
        }
    }

    QVariant figure(const char *sql)
    {
        // A case with no figure gives an empty QVariant on both sides, so the before and after
        // checks compare two empties.
        if (!sql)
            return {};
        return SqlQuery::scalar(site.databases().db(LogicalDb::Stk), QString::fromLatin1(sql));
    }

    ChildEnd batch(const QStringList &arguments)
    {
        // The sound run: the job on the site's real folders, with no namespace.
        return runChild(QStringLiteral(BRINDLER_BATCH_PATH), QStringList{"--site", site.folder()} + arguments);
    }

    // The job with the case's folder full or read-only.
    ChildEnd batchOnFaultyFolder(const FolderCase &c)
    {
        // The fault lines run first and exec then replaces the shell with the job, still inside
        // the namespace; the sh after the script becomes $0, so the job's path and arguments are
        // $@.
        const QString script = mountLines(site.path(c.folder), stash.path(), c.fault) + QStringLiteral("exec \"$@\"");
        return runChild(QStringLiteral("/usr/bin/env"),
                        m_unshare + QStringList{"sh", "-c", script, "sh", QStringLiteral(BRINDLER_BATCH_PATH), "--site",
                                                site.folder()} +
                            c.arguments);
    }

    QStringList m_unshare;
    QTemporaryDir stash;
    TempSite site{SiteContent::Empty};
};

// Fails the job on the broken folder, then runs it again on the sound one against the same site,
// so the second run starts from what the first left.
TEST_P(FolderFaultTest, TheJobNamesThePathAndLeavesNothingHalfDone)
{
    const FolderCase &c = GetParam();
    site.databases(); // rows are in; the job runs in its own process
    const QVariant before = figure(c.rowsSql);

    const ChildEnd failed = batchOnFaultyFolder(c);
    ASSERT_TRUE(failed.exited) << failed.output.toStdString();
    // Exit code 1 and a message holding the full path under the site are what the case demands of
    // a failed job.
    EXPECT_EQ(failed.exitCode, 1) << failed.output.toStdString();
    EXPECT_TRUE(failed.output.contains(site.path(c.messagePath))) << failed.output.toStdString();
    if (!c.absentFile.isEmpty())
        EXPECT_FALSE(QFile::exists(site.path(c.absentFile)));
    // The figure must not move: the 30 unsent sales lines stay 30, and the posted sale total stays
    // 0.
    EXPECT_EQ(figure(c.rowsSql), before);

    const ChildEnd sound = batch(c.arguments);
    // The same arguments on a sound folder must succeed, write the case's file and change the
    // figure.
    EXPECT_TRUE(sound.exited && sound.exitCode == 0) << sound.output.toStdString();
    EXPECT_TRUE(QFile::exists(site.path(c.madeFile))) << c.madeFile.toStdString();
    if (c.rowsSql)
        EXPECT_NE(figure(c.rowsSql), before);
}

// Sales of store A001 for November 2009; the day's sales file is named after day 30.
const QString MonthFolder = QStringLiteral("Data/Z/A001/2009M11");
const QString SalesFile = MonthFolder + QStringLiteral("/30PLU.txt");
// The repair log is named after the day the test binary runs, not after the dates repaired.
const QString RepairLog = QStringLiteral("Log/Brindler/") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
                          QStringLiteral(".txt");
const QString HandheldFile = HandheldFolderName + QStringLiteral("/A001#S1.#dt");
const QStringList PostSales{"post-sales", "--date", "2009-11-30"};
// Repairs only 2009-11-29, the day whose lines are already marked sent, for store A001.
const QStringList RepairSales{"repair-sales", "--from", "2009-11-29", "--to", "2009-11-29", "--store", "A001",
                              "--update", "--yes"};
const QStringList PdaNew{"pda", "new", "--store", "A001", "--shelf", "S1"};
// 30 before any run; the sound run must change it.
const char *const UnsentLines = "Select Count(*) From Pos_SalesDtl Where Sdtl_Update='F'";
// The sum of S_Sale, 0 as set up.
const char *const PostedSales = "Select Sum(S_Sale) From Stk_Movement";

// Seven cases: the month folder full and read-only, the Data/Z folder read-only with the message
// naming the month folder, the repair log folder full and read-only, and the handheld folder both
// ways.
INSTANTIATE_TEST_SUITE_P(Folders, FolderFaultTest,
                         ::testing::Values(FolderCase{.name = "sales_month_folder_full",
                                                      .folder = MonthFolder,
                                                      .fault = Fault::Full,
                                                      .arguments = PostSales,
                                                      .messagePath = SalesFile,
                                                      .absentFile = SalesFile,
                                                      .madeFile = SalesFile,
                                                      .rowsSql = UnsentLines},
                                           FolderCase{.name = "sales_month_folder_read_only",
                                                      .folder = MonthFolder,
                                                      .fault = Fault::ReadOnly,
                                                      .arguments = PostSales,
                                                      .messagePath = SalesFile,
                                                      .absentFile = SalesFile,
                                                      .madeFile = SalesFile,
                                                      .rowsSql = UnsentLines},
                                           FolderCase{.name = "sales_folder_read_only",
                                                      .folder = QStringLiteral("Data/Z"),
                                                      .fault = Fault::ReadOnly,
                                                      .arguments = PostSales,
                                                      .messagePath = MonthFolder,
                                                      .absentFile = SalesFile,
                                                      .madeFile = SalesFile,
                                                      .rowsSql = UnsentLines},
                                           FolderCase{.name = "repair_log_folder_full",
                                                      .folder = QStringLiteral("Log/Brindler"),
                                                      .fault = Fault::Full,
                                                      .arguments = RepairSales,
                                                      .messagePath = RepairLog,
                                                      .absentFile = {},
                                                      .madeFile = RepairLog,
                                                      .rowsSql = PostedSales},
                                           FolderCase{.name = "repair_log_folder_read_only",
                                                      .folder = QStringLiteral("Log/Brindler"),
                                                      .fault = Fault::ReadOnly,
                                                      .arguments = RepairSales,
                                                      .messagePath = RepairLog,
                                                      .absentFile = RepairLog,
                                                      .madeFile = RepairLog,
                                                      .rowsSql = PostedSales},
                                           FolderCase{.name = "handheld_folder_full",
                                                      .folder = HandheldFolderName,
                                                      .fault = Fault::Full,
                                                      .arguments = PdaNew,
                                                      .messagePath = HandheldFile,
                                                      .absentFile = HandheldFile,
                                                      .madeFile = HandheldFile,
                                                      .rowsSql = nullptr},
                                           FolderCase{.name = "handheld_folder_read_only",
                                                      .folder = HandheldFolderName,
                                                      .fault = Fault::ReadOnly,
                                                      .arguments = PdaNew,
                                                      .messagePath = HandheldFile,
                                                      .absentFile = HandheldFile,
                                                      .madeFile = HandheldFile,
                                                      .rowsSql = nullptr}),
                         [](const ::testing::TestParamInfo<FolderCase> &info) { return testNameOf(info.param.name); });

} // namespace
} // namespace brindler::test
