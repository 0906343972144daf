// The journals of the price runs and undo on a real site: every job's run
// taken back leaves the price table exactly as before, rows changed since
// are left alone, runs that never committed cannot be undone, and a run
// killed at its commit is settled on the side it fell.

#include "BarcodeReader.h"
#include "BatchRun.h"
#include "ChildProcess.h"
#include "CopyPriceLevel.h"
#include "Databases.h"
#include "PresetFixture.h"
#include "PricePreset.h"
#include "PriceRowValues.h"
#include "PriceRunUndo.h"
#include "PricingFixture.h"
#include "RecordingUserPort.h"
#include "Settings.h"
#include "Sql.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

namespace brindler::test
{
namespace
{

using pricing::PresetRequest;
using pricing::PriceTask;
using pricing::RunOutcome;
using pricing::UndoStatus;

// The price level that every job here works on and every check reads.
const QString Retail = QStringLiteral("RETAIL");

// Every column of every price row in the database's own text form, so
// that times and fractions compare to the last digit; a line a row. The
// stamps of logged changes left out on request.
std::string priceTable(const QSqlDatabase &app, bool withStamps = true)
{
    // Each column becomes Coalesce(Cast(… As VarChar(60)), '<null>'), so a null reads differently
    // from an empty string. The columns are joined with '|' into one text per row.
    QStringList reads;
    // When withStamps is false, the unit and offer stamp columns are skipped. The killed-run test
    // uses this because its undo stamps the rows it puts back anew.
    for (const pricing::PriceColumn &column : pricing::priceColumns(app))
        if (withStamps ||
            !(pricing::UnitStampColumns.contains(column.name) || pricing::OfferStampColumns.contains(column.name)))
            reads << QStringLiteral("Coalesce(Cast(%1 As VarChar(60)), '<null>')").arg(column.readExpression());
    SqlQuery query(app);
    // Ordering by the whole row key makes two snapshots line up row for row, whatever order the
    // database stores them in.
    query.exec(QStringLiteral("Select %1 From Mas_Stock_Price Order By M_PluLinkID, M_Level, M_Qty, M_OfQty")
                   .arg(reads.join(QStringLiteral(" || '|' || "))));
    QStringList rows;
    while (query.next())
        rows << query.text(0);
    // The rows are joined by newlines into one std::string, which gtest compares and prints whole.
    return rows.join(QLatin1Char('\n')).toStdString();
}

PresetRequest everyItem(PriceTask task, double value)
{
    // With no item filter, every item at RETAIL is chosen. The date and time window is switched
    // on, so offer runs write a window that undo must put back.
    PresetRequest request{.level = Retail, .task = task, .value = value};
    request.selection.filter = false;
    request.window = {.dateActive = true,
                      .dateFrom = QDate(2026, 1, 2),
                      .dateTo = QDate(2026, 3, 4),
                      .timeActive = true,
                      .timeFrom = QTime(8, 30),
                      .timeTo = QTime(20, 0)};
    return request;
}

class PriceRunUndoTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // Each test builds the preset shop anew in its own TempSite before I1 is altered below.
        buildPresetShop(app());
        // A time with ten-thousandths, as the POS writes them, on a row the runs change.
        SqlQuery(app()).exec(QStringLiteral("Update Mas_Stock_Price Set M_TimeFrom = '07:15:30.1234', "
                                            "M_Update_Price = '2020-05-06 07:08:09.4321', M_Update_DiscPrice = "
                                            "'2021-06-07 08:09:10.5432' Where M_PluLinkID = 'I1'"));
        // Price rounding is on for every job these tests run.
        settings.PriceRounding = true;
    }
    QSqlDatabase app() { return site.databases().db(LogicalDb::App); }
    QSqlDatabase his() { return site.databases().db(LogicalDb::His); }
    // Journals live in a folder derived from the site's program folder. The blocking test puts a
    // plain file at this very path.
    QString folder() { return pricing::journalFolder(site.databases().config().programFolder); }

    pricing::PresetRunResult preset(const PresetRequest &request, const QString &stockLog = QStringLiteral("F"))
    {
        // A new job is built per call, with the fixture's settings and recording port. The
        // stock-log flag defaults to "F", and the logged cases pass "T".
        pricing::PricePreset job(site.databases(), settings, port, stockLog);
        // The C locale keeps the job's handling of numbers from depending on the machine's locale
        // settings.
        job.setLocale(QLocale::c());
        return job.run(request);
    }
    pricing::UndoResult undo(const QString &run, const QString &stockLog = QStringLiteral("F"))
    {
        // Undo is built the same way as a preset job, so a run and its undo can be given different
        // log flags.
        pricing::PriceRunUndo job(site.databases(), settings, port, stockLog);
        job.setLocale(QLocale::c());
        return job.undo(run);
    }
    // The first entry listRuns returns is taken as the newest run. Each test calls this right
    // after the run it means.
    QString newestRun() { return pricing::listRuns(folder()).front().header.id; }

    TempSite site;
    Settings settings;
    RecordingUserPort port;
};

// Expected counts in the undo plan. A case sets only the counts its job produces, and the rest
// stay 0.
struct RoundTripCase {
    const char *name;
    std::function<void(PriceRunUndoTest &)> run;
    qint64 putBack = 0;
    qint64 removed = 0;
    qint64 reinserted = 0;
};

class RoundTripTest : public PriceRunUndoTest, public ::testing::WithParamInterface<RoundTripCase>
{
};

// Run, undo, undo the undo: the table goes to exactly what it held before
// the run, then to exactly what the run left.
TEST_P(RoundTripTest, UndoPutsBackEveryColumnAndAnUndoCanBeUndone)
{
    const std::string before = priceTable(app());
    GetParam().run(*this);
    const QString run = newestRun();
    const std::string afterRun = priceTable(app());
    // The job must change the table; otherwise the equality checks after the undo would pass with
    // nothing done.
    ASSERT_NE(afterRun, before);
    EXPECT_EQ(pricing::listRuns(folder()).front().outcome, RunOutcome::Committed);

    const auto undone = undo(run);
    // On failure, the texts the port recorded are printed to show why the undo stopped.
    ASSERT_EQ(undone.status, UndoStatus::Done) << port.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(undone.plan.putBack, GetParam().putBack);
    EXPECT_EQ(undone.plan.removed, GetParam().removed);
    EXPECT_EQ(undone.plan.reinserted, GetParam().reinserted);
    // Nothing touched the table between the run and the undo, so no row may be left alone.
    EXPECT_EQ(undone.plan.leftAlone, 0);
    // This is a full compare including stamps, so every column, times and fractions included, must
    // be back.
    EXPECT_EQ(priceTable(app()), before);

    // An undo is a run with its own runId. Undoing that run reapplies the original, so the table
    // must equal the snapshot taken after it.
    ASSERT_EQ(undo(undone.runId).status, UndoStatus::Done) << port.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(priceTable(app()), afterRun);
}

// Each preset case puts back 2 rows. Copying RETAIL to EMPTY adds 5 rows, which undo deletes.
// Removing RETAIL deletes 5 rows, which undo inserts again.
INSTANTIATE_TEST_SUITE_P(
    Jobs, RoundTripTest,
    ::testing::Values(
        RoundTripCase{.name = "UnitPriceByPercent",
                      .run = [](PriceRunUndoTest &t) { t.preset(everyItem(PriceTask::UnitPriceByPercent, 10)); },
                      .putBack = 2},
        RoundTripCase{.name = "FixedOfferPriceWithItsWindow",
                      .run = [](PriceRunUndoTest &t) { t.preset(everyItem(PriceTask::FixedOfferPrice, 0.75)); },
                      .putBack = 2},
        // Run with the log on, undone with it off: the stamp columns the run
        // set go back to what they held, to the ten-thousandth.
        RoundTripCase{.name = "UnitPriceByPercentLogged",
                      .run =
                          [](PriceRunUndoTest &t) {
                              t.preset(everyItem(PriceTask::UnitPriceByPercent, 10), QStringLiteral("T"));
                          },
                      .putBack = 2},
        RoundTripCase{
            .name = "FixedOfferPriceLogged",
            .run =
                [](PriceRunUndoTest &t) { t.preset(everyItem(PriceTask::FixedOfferPrice, 0.75), QStringLiteral("T")); },
            .putBack = 2},
        RoundTripCase{.name = "CopyLevel",
                      .run =
                          [](PriceRunUndoTest &t) {
                              pricing::CopyPriceLevel(t.site.databases(), t.port).copy(Retail, QStringLiteral("EMPTY"));
                          },
                      .removed = 5},
        RoundTripCase{
            .name = "DeleteLevel",
            .run = [](PriceRunUndoTest &t) { pricing::CopyPriceLevel(t.site.databases(), t.port).remove(Retail); },
            .reinserted = 5}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PriceRunUndoTest, RowsChangedSinceTheRunAreLeftAloneAndListed)
{
    // A fixed unit price of 7 on every item gives the run rows to take back.
    ASSERT_TRUE(preset(everyItem(PriceTask::FixedUnitPrice, 7)).done());
    const QString run = newestRun();
    // A price changed at the POS, a row deleted, and a deleted level row back with other values.
    execAll(app(), {QStringLiteral("Update Mas_Stock_Price Set M_Price = 8.5 Where M_PluLinkID = 'I1' And M_Qty = 1 "
                                   "And M_Level = 'RETAIL'"),
                    QStringLiteral("Delete From Mas_Stock_Price Where M_PluLinkID = 'I2' And M_Level = 'RETAIL'")});

    // Between the run and the undo, I1's RETAIL price went to 8.5 and I2's RETAIL rows were
    // deleted. The undo must still complete.
    const auto undone = undo(run);
    ASSERT_EQ(undone.status, UndoStatus::Done);
    // Only those two rows are left alone, each with its reason. Every other row is put back.
    EXPECT_EQ(undone.plan.leftAlone, 2);
    QStringList leftAlone;
    // Each left-alone row is written as "item:reason", in plan order, to compare with the expected
    // list.
    for (const pricing::UndoRow &row : undone.plan.rows)
        if (row.action == pricing::UndoAction::LeaveAlone)
            leftAlone << row.row->key.pluLinkId + QLatin1Char(':') + row.reason;
    EXPECT_EQ(leftAlone,
              (QStringList{QStringLiteral("I1:changed since the run"), QStringLiteral("I2:the row no longer exists")}));
    // For I1, the plan's current field holds the value found at undo time, which is the POS price
    // 8.5.
    const auto i1 = std::find_if(undone.plan.rows.begin(), undone.plan.rows.end(),
                                 [](const auto &r) { return r.row->key.pluLinkId == QLatin1String("I1"); });
    EXPECT_EQ(pricing::findColumn(i1->current, QStringLiteral("M_PRICE"))->toDouble(), 8.5);
    // I1 keeps the POS price. I3 goes back to 0, and I4 reads -1, which value_or gives when the
    // row has no price; both are the values they held before the run.
    EXPECT_DOUBLE_EQ(readPriceRow(app(), QStringLiteral("I1"), Retail)->price.value_or(-1), 8.5);
    EXPECT_DOUBLE_EQ(readPriceRow(app(), QStringLiteral("I3"), Retail)->price.value_or(-1), 0);
    EXPECT_DOUBLE_EQ(readPriceRow(app(), QStringLiteral("I4"), Retail)->price.value_or(-1), -1);
}

TEST_F(PriceRunUndoTest, UndoWithTheLogOnStampsAndLogsLikeAPresettingRun)
{
    // The run itself logs with "T", so I1's history already holds the run's entry before the undo
    // adds its own.
    ASSERT_TRUE(preset(everyItem(PriceTask::FixedUnitPrice, 7), QStringLiteral("T")).done());
    const auto undone = undo(newestRun(), QStringLiteral("T"));
    ASSERT_EQ(undone.status, UndoStatus::Done);
    EXPECT_DOUBLE_EQ(readPriceRow(app(), QStringLiteral("I1"), Retail)->price.value_or(-1), 1.99);
    // After the undo, I1's unit stamp names the presetting job. Its old value is 7, the price the
    // undo replaced.
    const PriceStampColumns stamp = readStamp(app(), QStringLiteral("I1"), Retail, false);
    EXPECT_EQ(stamp.from.toString(), QStringLiteral("Price Presetting"));
    EXPECT_DOUBLE_EQ(stamp.oldValue.toDouble(), 7);
    // The run's entry and the undo's, the undo's from 7.00 back to 1.99.
    const QStringList lines =
        readHistory(his(), QStringLiteral("I1")).price.value_or(QString()).split(QStringLiteral("\r\n"));
    // Splitting the history on CRLF gives four parts. Only the fourth part is checked for both
    // prices.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[3].contains(QStringLiteral("7.00")) && lines[3].contains(QStringLiteral("1.99")))
        << lines[3].toStdString();
}

TEST_F(PriceRunUndoTest, RunsThatNeverCommittedCannotBeUndone)
{
    // The trigger raises E_Refused on any update of I3, so the run fails part way and rolls back.
    // Its note then carries the exception's text.
    SqlQuery(app()).exec(QStringLiteral("Create Exception E_Refused 'refused'"));
    SqlQuery(app()).exec(QStringLiteral("Create Trigger T_Refuse For Mas_Stock_Price Before Update As\n"
                                        "Begin\n  If (New.M_PluLinkID = 'I3') Then Exception E_Refused;\nEnd"));
    ASSERT_EQ(preset(everyItem(PriceTask::FixedUnitPrice, 7)).status, pricing::PresetRunStatus::RolledBack);
    const pricing::RunSummary run = pricing::listRuns(folder()).front();
    EXPECT_EQ(run.outcome, RunOutcome::RolledBack);
    EXPECT_TRUE(run.note.contains(QStringLiteral("refused")));

    port.messages.clear();
    // A rolled-back run is refused with exactly one message that names its outcome. An id with no
    // journal is refused as well.
    EXPECT_EQ(undo(run.header.id).status, UndoStatus::Refused);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_TRUE(port.messages[0].text.contains(QStringLiteral("was not committed (rolled-back)")));
    EXPECT_EQ(undo(QStringLiteral("no-such-run")).status, UndoStatus::Refused);
}

TEST_F(PriceRunUndoTest, AJournalThatCannotBeWrittenStopsTheRunBeforeItChangesAnything)
{
    const std::string before = priceTable(app());
    // The parent folder is made first, so only the journal folder's own path is blocked.
    QDir().mkpath(QFileInfo(folder()).absolutePath());
    QFile blocker(folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder belongs
    blocker.close();
    // The preset run reports RolledBack, and removing a level is refused. Neither leaves a changed
    // row or a presetting stamp behind.
    EXPECT_EQ(preset(everyItem(PriceTask::FixedUnitPrice, 7)).status, pricing::PresetRunStatus::RolledBack);
    EXPECT_EQ(pricing::CopyPriceLevel(site.databases(), port).remove(Retail).status, pricing::LevelRunStatus::Refused);
    EXPECT_EQ(priceTable(app()), before);
    EXPECT_TRUE(presetStampedItems(app()).isEmpty());
}

// ---- killed runs, through brindler-batch ------------------------------------

struct KillCase {
    const char *name;
    // This value is passed to the child as BRINDLER_FAULT_POINT, the place where the child is
    // expected to die.
    const char *point;
    // The outcome the journal holds once the listing has settled it.
    RunOutcome settled;
    bool changed; // App holds the run's changes
};

class KilledRunTest : public PriceRunUndoTest, public ::testing::WithParamInterface<KillCase>
{
};

// Killed with its journal complete, before or after the commit: the next
// run of the job settles the journal on the side the commit fell, and only
// a committed run can be undone.
TEST_P(KilledRunTest, TheNextRunSettlesTheJournal)
{
    // The site logs price changes: undo stamps the rows it puts back anew.
    const std::string before = priceTable(app(), false);
    // This is the batch form of a preset on every item at RETAIL with value 7. The task is given
    // by its number.
    const QStringList command{QStringLiteral("--site"),
                              site.folder(),
                              QStringLiteral("price-preset"),
                              QStringLiteral("--level"),
                              Retail,
                              QStringLiteral("--task"),
                              QStringLiteral("2"),
                              QStringLiteral("--value"),
                              QStringLiteral("7"),
                              QStringLiteral("--all"),
                              QStringLiteral("--yes")};
    // Runs the batch program with the fault point set in its environment.
    const ChildEnd killed = runChild(QStringLiteral(BRINDLER_BATCH_PATH), command,
                                     {{QStringLiteral("BRINDLER_FAULT_POINT"), QLatin1String(GetParam().point)}});
    // The child must not exit normally; if it does, its output is printed.
    ASSERT_FALSE(killed.exited) << killed.output.toStdString();
    const QString run = newestRun();
    // In both cases the journal was completed before the kill, so it reads Complete, neither
    // Committed nor Open.
    EXPECT_EQ(pricing::listRuns(folder()).front().outcome, RunOutcome::Complete);
    // With stamps left out, the table differs from before only when the kill came after the
    // commit.
    EXPECT_EQ(priceTable(app(), false) != before, GetParam().changed);

    // The listing settles what no running job holds.
    const BatchRun list = runBatch(QStringLiteral(BRINDLER_BATCH_PATH), site.folder(),
                                   {QStringLiteral("price-runs"), QStringLiteral("list")});
    EXPECT_EQ(list.status, 0) << list.err.toStdString();
    EXPECT_TRUE(list.out.contains(run + QLatin1Char('\t'))) << list.out.toStdString();
    // Read without its rows, the journal now holds Interrupted or Committed.
    EXPECT_EQ(pricing::readJournal(pricing::journalPath(folder(), run), false).summary.outcome, GetParam().settled);

    const BatchRun undone =
        runBatch(QStringLiteral(BRINDLER_BATCH_PATH), site.folder(),
                 {QStringLiteral("price-runs"), QStringLiteral("undo"), run, QStringLiteral("--yes")});
    // The undo exits 0 only in the committed case and 1 in the interrupted one. Either way the
    // table ends as it was before, apart from stamps.
    EXPECT_EQ(undone.status, GetParam().changed ? 0 : 1) << undone.err.toStdString();
    EXPECT_EQ(priceTable(app(), false), before);
}

INSTANTIATE_TEST_SUITE_P(Points, KilledRunTest,
                         ::testing::Values(KillCase{.name = "BeforeTheCommit",
                                                    .point = "price-run.journaled",
                                                    .settled = RunOutcome::Interrupted,
                                                    .changed = false},
                                           KillCase{.name = "AfterTheCommit",
                                                    .point = "price-run.committed",
                                                    .settled = RunOutcome::Committed,
                                                    .changed = true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PriceRunUndoTest, ListShowAndPreviewOnTheCommandLine)
{
    // A fixed price of 7 gives the run rows for show and preview to print.
    ASSERT_TRUE(preset(everyItem(PriceTask::FixedUnitPrice, 7)).done());
    const QString run = newestRun();
    const QString batch = QStringLiteral(BRINDLER_BATCH_PATH);
    const BatchRun show = runBatch(batch, site.folder(), {QStringLiteral("price-runs"), QStringLiteral("show"), run});
    EXPECT_EQ(show.status, 0) << show.err.toStdString();
    // Show prints each row tab-separated: change, item, level, the two key numbers, column, old
    // value and new value.
    EXPECT_TRUE(show.out.contains(QStringLiteral("update\tI1\tRETAIL\t1\t1\tM_PRICE\t1.99\t7\n")))
        << show.out.toStdString();

    const std::string before = priceTable(app());
    const BatchRun preview = runBatch(
        batch, site.folder(), {QStringLiteral("price-runs"), QStringLiteral("undo"), run, QStringLiteral("--preview")});
    EXPECT_EQ(preview.status, 0) << preview.err.toStdString();
    EXPECT_TRUE(preview.out.contains(QStringLiteral("put back\tI1\tRETAIL\t1\t1\tM_PRICE\t7\t7\t\n")))
        << preview.out.toStdString();
    // Preview ends with a count line, here 4 rows put back and none in any other group.
    EXPECT_TRUE(preview.out.endsWith(QStringLiteral("4 rows put back, 0 deleted, 0 inserted again, 0 left alone\n")));
    EXPECT_EQ(priceTable(app()), before);
    // The run list still holds only the run, so a preview leaves no journal of its own.
    EXPECT_EQ(pricing::listRuns(folder()).size(), 1u);

    const BatchRun unknown =
        runBatch(batch, site.folder(), {QStringLiteral("price-runs"), QStringLiteral("show"), QStringLiteral("../x")});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("No price run ../x"))) << unknown.err.toStdString();
}

// The labels of a run: the items it changed, at its level, read back by a
// scanner; a run that only deleted rows has none to print.
TEST_F(PriceRunUndoTest, LabelsOfARunCarryTheItemsItChanged)
{
    PresetRequest request = everyItem(PriceTask::FixedUnitPrice, 7);
    // Only items with codes P001 and P002 are chosen, so the run changes just those two.
    request.selection.filter = true;
    request.selection.pluCode = true;
    request.selection.plu = {QStringLiteral("P001"), QStringLiteral("P002")};
    ASSERT_TRUE(preset(request).done());
    const QString run = newestRun();
    const QString png = QDir(site.folder()).filePath(QStringLiteral("run-labels.png"));
    // The run's labels are drawn to a PNG, and the scanner must read back exactly those two codes
    // in that order.
    const BatchRun labels =
        runBatch(QStringLiteral(BRINDLER_BATCH_PATH), site.folder(),
                 {QStringLiteral("price-runs"), QStringLiteral("labels"), run, QStringLiteral("--png"), png});
    ASSERT_EQ(labels.status, 0) << labels.err.toStdString();
    EXPECT_EQ(decodedCodes({png}), (QStringList{QStringLiteral("P001"), QStringLiteral("P002")}));

    // Removing MEMBER makes a newest run that only deleted rows. Asking for its labels as a PDF
    // fails with exit status 1.
    ASSERT_TRUE(pricing::CopyPriceLevel(site.databases(), port).remove(QStringLiteral("MEMBER")).done());
    const BatchRun none = runBatch(QStringLiteral(BRINDLER_BATCH_PATH), site.folder(),
                                   {QStringLiteral("price-runs"), QStringLiteral("labels"), newestRun(),
                                    QStringLiteral("--pdf"), png + QStringLiteral(".pdf")});
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.err.contains(QStringLiteral("left no price to label"))) << none.err.toStdString();
}

} // namespace
} // namespace brindler::test
