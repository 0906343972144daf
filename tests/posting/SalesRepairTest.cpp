// The repair of a not-completed sales update on real databases and a real
// log folder: what is listed, what each correction changes, what the log
// file holds, how a failing correction stops the update, and how the
// repair and post-sales keep out of each other's way.

#include "ChildProcess.h"
#include "JobLock.h"
#include "PostingFixture.h"
#include "SalesRepair.h"
#include "TestNames.h"

#include <functional>
#include <memory>
#include <set>
#include <tuple>

using namespace brindler;
using namespace brindler::posting;
using namespace brindler::test;

namespace {

// Follows an update: the rows it corrects as it starts, each row it is on.
struct UpdateSteps : Progress {
    std::function<void(qint64 rows)> listed;
    std::function<void(int row)> current;

    void stageStarted(const ProgressStage &stage) override
    {
        if (listed)
            listed(stage.total);
    }
    void stepped(qint64 n, qint64, const QString &) override
    {
        if (current)
            current(int(n - 1));
    }
};

const QDate Opened{2009, 12, 2};
const QString Store = QStringLiteral("S001");

class SalesRepairTest : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        SqlQuery(dbs().db(LogicalDb::App))
            .exec("INSERT INTO MAS_STOCK (M_PLUCODE, M_PLULINKID, M_DESC) VALUES ('P1', 'P1-P1', 'MEN''S SHIRT')");
    }

    static QString linkOf(const QString &plu) { return plu + "-" + plu; }

    // Sales lines marked as sent (flag "T") unless told otherwise.
    void sold(const QString &plu, double qty, const QString &itemType = "NM", const QString &flag = "T",
              const QDate &date = Closing, const QString &store = Store)
    {
        Sale sale{store, plu, linkOf(plu), qty, 1.0, 2.0};
        sale.itemType = itemType;
        sale.update = flag;
        sale.date = date;
        addSale(sale);
    }
    void posted(const QString &plu, double sale, double balance = 100, const QString &store = Store)
    {
        SqlQuery(stk())
            .prepare("INSERT INTO STK_MOVEMENT (S_STORE, S_PLULINKID, S_SALE, S_YSALE, S_BALANCE, S_LSDATE) "
                     "VALUES (?, ?, ?, ?, ?, '11/29/2009 10:15:00')")
            .bind(0, store).bind(1, linkOf(plu)).bind(2, sale).bind(3, sale).bind(4, balance)
            .exec();
    }
    // Another process brings a movement row to `sale`, as a run's receive phase does.
    void postedMeanwhile(const QString &plu, double sale)
    {
        SqlQuery(stk())
            .prepare("UPDATE STK_MOVEMENT SET S_SALE = ?, S_YSALE = ? WHERE S_STORE = ? AND S_PLULINKID = ?")
            .bind(0, sale).bind(1, sale).bind(2, Store).bind(3, linkOf(plu))
            .exec();
    }
    // S_SALE, S_YSALE, S_BALANCE and the date of S_LSDATE.
    std::tuple<double, double, double, QDate> counters(const QString &plu)
    {
        const auto row = movement(Store, linkOf(plu));
        EXPECT_TRUE(row) << plu.toStdString();
        return row ? std::make_tuple(row->sale, row->ySale, row->balance, row->lsDate.date())
                   : std::make_tuple(0.0, 0.0, 0.0, QDate());
    }
    QStringList logLines(const SalesRepair &repair)
    {
        QFile file(repair.logFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    }
    SalesRepair repairFor(const QStringList &stores)
    {
        QString condition;
        if (!stores.isEmpty()) {
            QStringList parts;
            for (const QString &store : stores)
                parts << " Sdtl_Store=" + q(store);
            condition = " And (" + parts.join(" OR ") + ") ";
        }
        return SalesRepair(site->databases(), user, site->folder(), condition, Opened);
    }
    // (PLU code, sold, posted) of the listed rows; posted is empty without a movement row.
    static std::set<std::tuple<QString, double, QString>> listed(const std::vector<RepairRow> &rows)
    {
        std::set<std::tuple<QString, double, QString>> set;
        for (const RepairRow &row : rows)
            set.insert({row.pluNo, row.salesQty.toDouble(),
                        row.updatedQty.isNull() ? QString() : QString::number(row.updatedQty.toDouble())});
        return set;
    }
};

} // namespace

TEST_F(SalesRepairTest, ListsEachItemWhoseMarkedSalesDifferFromItsMovement)
{
    sold("P1", 6);
    sold("P1", 4);               // 10 sold in all
    posted("P1", 7);
    sold("P2", 3);
    posted("P2", 3);             // equal: not listed
    sold("P3", 5);               // no movement row: listed without a posted quantity
    sold("P4", 2, "NM", "F");
    posted("P4", 0);             // not marked as sent: not listed
    sold("P1", 9, "NM", "T", Closing, "S002");
    posted("P1", 1, 100, "S002"); // another store: not chosen
    sold("P5", 1, "NM", "T", Closing.addDays(-40));
    posted("P5", 0);             // outside the date range
    sold("P6", 4, "NM");
    sold("P6", 3, "CS");
    posted("P6", 7);             // both item types together are what was posted: not listed
    sold("P7", 4, "NM");
    sold("P7", 3, "CS");
    posted("P7", 2);             // one row for both item types

    SalesRepair repair = repairFor({Store});
    EXPECT_EQ(repair.logFile(), site->path("Log/Brindler/20091202.txt"));
    const auto &rows = repair.filter(Closing.addDays(-29), Closing);
    EXPECT_EQ(listed(rows), (std::set<std::tuple<QString, double, QString>>{{"P1", 10, "7"}, {"P3", 5, ""}, {"P7", 7, "2"}}));
    const int p1 = repair.find("P1");
    ASSERT_GE(p1, 0);
    EXPECT_EQ(rows[p1].store, Store);
    EXPECT_EQ(rows[p1].description, "MEN'S SHIRT");
    EXPECT_EQ(repair.find("p1"), -1) << "Find compares exactly";
    EXPECT_TRUE(rows[repair.find("P3")].lastUpdated.isNull());
}

TEST_F(SalesRepairTest, UpdateAddsTheMissingWholeUnitsAndLogsEachCorrection)
{
    const QDate today = QDate::currentDate();
    const QDate before{2009, 11, 29};
    const QString lastUpdated = QLocale().toString(before, QLocale::ShortFormat) + " " +
                                QLocale().toString(QTime(10, 15), QLocale::LongFormat);
    struct Case {
        const char *plu;
        std::vector<std::pair<double, const char *>> sales; // quantity, item type
        std::optional<double> posted;                      // movement row with balance 50
        std::optional<std::tuple<double, double, double, QDate>> after;
        QString logLine;                                   // empty: nothing logged
    };
    const Case cases[] = {
        {"P1", {{10, "NM"}}, 7, {{10, 10, 47, today}}, "S001,P1-P1,P1,MEN'S SHIRT,10,7," + lastUpdated},
        {"P2", {{7, "NM"}}, 10, {{10, 10, 50, before}}, {}}, // posted more than sold: skipped
        // 2.5 is 2 in whole units: difference 0, only the date changes.
        {"P3", {{2.5, "NM"}}, 2, {{2, 2, 50, today}}, "S001,P3-P3,P3,,2.5,2," + lastUpdated},
        {"P4", {{5, "NM"}}, std::nullopt, {{5, 5, -5, today}}, "S001,P4-P4,P4,,5,,"}, // the row is created
        {"P5", {{4, "NM"}, {3, "CS"}}, 2, {{7, 7, 45, today}}, "S001,P5-P5,P5,,7,2," + lastUpdated},
        {"P6", {{-3, "NM"}}, std::nullopt, std::nullopt, {}}, // returned more than sold: no row made
    };
    for (const Case &c : cases) {
        for (const auto &[qty, itemType] : c.sales)
            sold(c.plu, qty, itemType);
        if (c.posted)
            posted(c.plu, *c.posted, 50);
    }

    SalesRepair repair = repairFor({Store});
    ASSERT_EQ(repair.filter(Closing, Closing).size(), std::size(cases));
    std::vector<int> visited;
    UpdateSteps steps;
    steps.current = [&](int row) { visited.push_back(row); };
    repair.setProgress(steps);
    EXPECT_EQ(repair.updateNow(), SalesRepair::Outcome::Completed);
    EXPECT_EQ(user.questions, QStringList{"Are You Sure Want to Update Now?"});
    EXPECT_EQ(user.texts(), QStringList{"Update Completed!"});
    EXPECT_EQ(visited.size(), std::size(cases));

    const QStringList lines = logLines(repair);
    QStringList expectedLines;
    for (const Case &c : cases) {
        if (c.after)
            EXPECT_EQ(counters(c.plu), *c.after) << c.plu;
        else
            EXPECT_FALSE(movement(Store, linkOf(c.plu))) << c.plu;
        if (!c.logLine.isEmpty()) {
            expectedLines << c.logLine;
            EXPECT_TRUE(lines.contains(c.logLine)) << c.logLine.toStdString();
        }
    }
    EXPECT_EQ(lines.size(), expectedLines.size()) << lines.join("\n").toStdString();
    const auto created = movement(Store, linkOf("P4"));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->pluCode, "P4");
    EXPECT_EQ(SqlQuery::scalar(stk(), "SELECT S_LINKCODE FROM STK_MOVEMENT WHERE S_PLULINKID = 'P4-P4'").toString(),
              "P4");

    // Still different after the refresh: what was posted beyond the sales,
    // the half unit that whole units leave out, and the return without a row.
    EXPECT_EQ(listed(repair.filter(Closing, Closing)),
              (std::set<std::tuple<QString, double, QString>>{{"P2", 7, "10"}, {"P3", 2.5, "2"}, {"P6", -3, ""}}));
}

namespace {

// What happens between a Filter and Update Now decides what the update adds.
enum class Meanwhile { Nothing, SalesPosted, LockHeld };

struct MeanwhileCase {
    const char *name;
    Meanwhile meanwhile;
    std::optional<SalesRepair::Outcome> outcome; // none: refused as already running
    double sale;                                 // S_SALE afterwards (10 sold, 7 posted at the Filter)
    int rowsListedAgain;                         // -1: the list was not read again
};

void PrintTo(const MeanwhileCase &c, std::ostream *out)
{
    *out << c.name;
}

class SalesRepairMeanwhileTest : public SalesRepairTest, public ::testing::WithParamInterface<MeanwhileCase> {};

} // namespace

TEST_P(SalesRepairMeanwhileTest, UpdateNowReadsItsListAgainUnderTheSalesUpdateLock)
{
    const MeanwhileCase &c = GetParam();
    addStore(Store, "Main");
    sold("P1", 10);
    posted("P1", 7);
    SalesRepair repair = repairFor({Store});
    ASSERT_EQ(repair.filter(Closing, Closing).size(), 1u);

    JobLock run(site->folder(), SalesUpdateJob, SalesUpdateJobName);
    if (c.meanwhile == Meanwhile::SalesPosted)
        postedMeanwhile("P1", 10);
    if (c.meanwhile == Meanwhile::LockHeld) {
        ASSERT_TRUE(run.tryAcquire());
    }

    int listedAgain = -1;
    bool postSalesRefused = false;
    UpdateSteps steps;
    steps.listed = [&](qint64 rows) { listedAgain = int(rows); };
    steps.current = [&](int) {
        try {
            runAll();
        } catch (const JobAlreadyRunning &) {
            postSalesRefused = true;
        }
    };
    repair.setProgress(steps);
    if (c.outcome)
        EXPECT_EQ(repair.updateNow(), *c.outcome);
    else
        EXPECT_THROW(repair.updateNow(), JobAlreadyRunning);
    EXPECT_EQ(listedAgain, c.rowsListedAgain);
    EXPECT_EQ(postSalesRefused, c.outcome == SalesRepair::Outcome::Completed)
        << "post-sales is refused while the update corrects";
    EXPECT_EQ(std::get<0>(counters("P1")), c.sale);
}

INSTANTIATE_TEST_SUITE_P(Cases, SalesRepairMeanwhileTest,
                         ::testing::Values(MeanwhileCase{.name = "nothing",
                                                         .meanwhile = Meanwhile::Nothing,
                                                         .outcome = SalesRepair::Outcome::Completed,
                                                         .sale = 10,
                                                         .rowsListedAgain = 1},
                                           MeanwhileCase{.name = "sales_posted",
                                                         .meanwhile = Meanwhile::SalesPosted,
                                                         .outcome = SalesRepair::Outcome::NothingToDo,
                                                         .sale = 10,
                                                         .rowsListedAgain = 0},
                                           MeanwhileCase{.name = "lock_held",
                                                         .meanwhile = Meanwhile::LockHeld,
                                                         .outcome = std::nullopt,
                                                         .sale = 7,
                                                         .rowsListedAgain = -1}),
                         [](const ::testing::TestParamInfo<MeanwhileCase> &info) {
                             return testNameOf(info.param.name);
                         });

TEST_F(SalesRepairTest, WithoutAChosenStoreNothingIsListedOrUpdated)
{
    sold("P1", 10);
    posted("P1", 7);
    SalesRepair repair = repairFor({});
    EXPECT_EQ(repair.storeCondition(), " And Sdtl_Store='0'");
    EXPECT_TRUE(repair.filter(Closing, Closing).empty());
    EXPECT_EQ(repair.updateNow(), SalesRepair::Outcome::NothingToDo);
    EXPECT_TRUE(user.questions.isEmpty());
}

TEST_F(SalesRepairTest, AFailingCorrectionStopsWithItsStatementShownAndLogged)
{
    sold("P1", 10);
    posted("P1", 7, 50);
    sold("P2", 5);
    posted("P2", 1, 50);
    SqlQuery(stk()).exec("CREATE EXCEPTION MOVEMENT_LOCKED 'movement row is locked'");
    SqlQuery(stk()).exec("CREATE TRIGGER P2_LOCKED FOR STK_MOVEMENT BEFORE UPDATE AS BEGIN "
                         "IF (NEW.S_PLULINKID = 'P2-P2') THEN EXCEPTION MOVEMENT_LOCKED; END");

    SalesRepair repair = repairFor({Store});
    const auto &rows = repair.filter(Closing, Closing);
    ASSERT_EQ(rows.size(), 2u);
    const int failing = rows[0].pluNo == "P2" ? 0 : 1;
    const QString statement = correctionStatement(rows[failing], 4, QDate::currentDate());
    EXPECT_EQ(repair.updateNow(), SalesRepair::Outcome::StoppedByDatabase);

    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_TRUE(user.messages[0].text.contains("movement row is locked"));
    EXPECT_TRUE(user.messages[0].text.endsWith("\n\r" + statement)) << user.messages[0].text.toStdString();
    EXPECT_TRUE(logLines(repair).join("\r\n").contains(statement));
    if (failing == 1) {
        EXPECT_EQ(std::get<0>(counters("P1")), 10.0) << "the correction before the failure stays";
    }
    EXPECT_EQ(std::get<0>(counters("P2")), 1.0);
}

TEST_F(SalesRepairTest, StatementsAndTheLogFolder)
{
    RepairRow row;
    row.store = "S'1";
    row.pluNo = "P'1";
    row.linkCode = "L'1";
    row.pluLinkId = "A'B";
    row.hasMovement = true;
    EXPECT_EQ(correctionStatement(row, 3, QDate(2009, 12, 2)),
              "Update Stk_Movement Set S_Sale=S_sale+3,S_Balance=S_Balance-3,S_YSale=S_YSale+3,"
              "S_LSDate='12/02/2009'\n\rWhere S_PluLinkId='A''B' And S_Store='S''1'");
    row.hasMovement = false;
    EXPECT_EQ(correctionStatement(row, 3, QDate(2009, 12, 2)),
              "Insert Into Stk_Movement (S_Store, S_PluCode, S_LinkCode, S_PluLinkId, S_Sale, S_YSale, S_Balance, "
              "S_LSDate)\n\rValues ('S''1','P''1','L''1','A''B',3,3,-3,'12/02/2009')");
    const QString list = repairListStatement(QDate(2009, 11, 1), Closing, " And ( Sdtl_Store='S001') ");
    EXPECT_TRUE(list.contains("Where Sdtl_Status='NS' And Sdtl_Update='T'\n\r And Sdtl_CloseDate>='11/01/2009' And "
                              "Sdtl_CloseDate<='11/30/2009'\n\r And ( Sdtl_Store='S001') \n\rGroup by"));

    struct Case {
        double value;
        qint64 units;
    };
    for (const Case &c : {Case{2.5, 2}, Case{3.5, 4}, Case{2.49, 2}, Case{-0.5, 0}, Case{7, 7}})
        EXPECT_EQ(wholeUnits(c.value), c.units) << c.value;

    // A file where the log folder should be: the repair cannot open.
    QFile blocker(site->path("Log"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        repairFor({Store});
        FAIL() << "expected an error";
    } catch (const std::runtime_error &error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), "Cannot create " + site->path("Log/Brindler"));
    }
}

namespace {

// repair-sales --update and post-sales as two processes on one site: the
// one started while the other runs is refused, whichever came first, and
// the sales reach stock movement once. The repair is held right after its
// list is read, where a list read without the lock would go stale.
struct TogetherCase {
    const char *name;
    bool repairFirst;
    const char *firstHeldAt;
};

void PrintTo(const TogetherCase &c, std::ostream *out)
{
    *out << c.name;
}

class SalesRepairTogetherTest : public SalesRepairTest, public ::testing::WithParamInterface<TogetherCase> {
protected:
    QStringList postSales() const { return {"post-sales", "--date", Closing.toString(Qt::ISODate)}; }
    QStringList repairSales() const
    {
        return {"repair-sales", "--from", Closing.toString(Qt::ISODate), "--to", Closing.toString(Qt::ISODate),
                "--store", Store, "--update", "--yes"};
    }
    std::unique_ptr<ChildProcess> start(const QStringList &arguments, const char *heldAt)
    {
        return std::make_unique<ChildProcess>(
            QStringLiteral(BRINDLER_BATCH_PATH), QStringList{"--site", site->folder()} + arguments,
            ChildProcess::Environment{{"BRINDLER_FAULT_POINT", heldAt}, {"BRINDLER_FAULT_ACTION", "stop"}});
    }
};

} // namespace

TEST_P(SalesRepairTogetherTest, RepairSalesUpdateAndPostSalesNeverRunTogether)
{
    const TogetherCase &c = GetParam();
    addStore(Store, "Main");
    sold("P1", 4);             // marked by a run that never posted it
    posted("P1", 0, 100);
    sold("P2", 5, "NM", "F");  // today's sales, still to send
    posted("P2", 0, 100);

    const auto first = start(c.repairFirst ? repairSales() : postSales(), c.firstHeldAt);
    ASSERT_TRUE(first->waitStopped()) << first->wait().output.toStdString();
    const auto second = start(c.repairFirst ? postSales() : repairSales(), "repair.listed");
    const bool secondHeld = second->waitStopped();
    first->resume();
    const ChildEnd firstEnd = first->wait();
    if (secondHeld)
        second->resume();
    const ChildEnd secondEnd = second->wait();

    EXPECT_TRUE(firstEnd.exited && firstEnd.exitCode == 0) << firstEnd.output.toStdString();
    EXPECT_TRUE(secondEnd.exited && secondEnd.exitCode == 1) << secondEnd.output.toStdString();
    EXPECT_TRUE(secondEnd.output.contains("A sales update is already running on this site"))
        << secondEnd.output.toStdString();
    EXPECT_FALSE(secondEnd.output.contains("Record :")) << "refused before it read a list";

    // The refused one run again afterwards: every sale reaches stock movement once.
    for (const QStringList &again : {postSales(), repairSales()}) {
        const ChildEnd end = runChild(QStringLiteral(BRINDLER_BATCH_PATH), QStringList{"--site", site->folder()} + again);
        EXPECT_TRUE(end.exited && end.exitCode == 0) << end.output.toStdString();
    }
    for (const auto &[plu, qty] : {std::pair{"P1", 4.0}, std::pair{"P2", 5.0}}) {
        const auto row = movement(Store, linkOf(plu));
        ASSERT_TRUE(row) << plu;
        EXPECT_EQ(row->sale, qty) << plu;
        EXPECT_EQ(row->balance, 100 - qty) << plu;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SalesRepairTogetherTest,
    // A process held by SIGSTOP keeps the embedded engine's page locks, so
    // post-sales is held before its first statement, with the lock taken.
    ::testing::Values(
        TogetherCase{.name = "post_sales_first", .repairFirst = false, .firstHeldAt = "sales-update.locked"},
        TogetherCase{.name = "repair_sales_first", .repairFirst = true, .firstHeldAt = "repair.listed"}),
    [](const ::testing::TestParamInfo<TogetherCase> &info) { return testNameOf(info.param.name); });
