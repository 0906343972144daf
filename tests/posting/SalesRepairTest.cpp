// The repair of a not-completed sales update on real databases and a real
// log folder: what is listed, what each correction changes, what the log
// file holds, and how a failing correction stops the update.

#include "Databases.h"
#include "RecordingUserPort.h"
#include "SalesRepair.h"
#include "Sql.h"
#include "TempSite.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace brindler;
using namespace brindler::posting;
using brindler::test::RecordingUserPort;
using brindler::test::TempSite;

namespace {

const QDate Day{2009, 11, 30};
const QDate Opened{2009, 12, 2};

class SalesRepairTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        site = std::make_unique<TempSite>();
        SqlQuery(db(LogicalDb::App))
            .exec("INSERT INTO MAS_STOCK (M_PLUCODE, M_PLULINKID, M_DESC) VALUES ('P1', 'P1-P1', 'MEN''S SHIRT')");
    }

    QSqlDatabase db(LogicalDb which) { return site->databases().db(which); }

    void sold(const QString &store, const QString &plu, double qty, const QString &itemType = "NM",
              const QString &flag = "T", const QDate &date = Day)
    {
        SqlQuery(db(LogicalDb::Stk))
            .exec(QStringLiteral("INSERT INTO POS_SALESDTL (SDTL_STORE, SDTL_CTRNO, SDTL_CLOSEDATE, SDTL_STATUS, "
                                 "SDTL_ITEMTYPE, SDTL_UPDATE, SDTL_PLUNO, SDTL_PLULINKID, SDTL_QTY, SDTL_UNITCOST, "
                                 "SDTL_NETPRICE, SDTL_DISCAMT) VALUES (%1, '01', %2, 'NS', %3, %4, %5, %6, %7, 1, 2, 0)")
                      .arg(q(store), qDate(date), q(itemType), q(flag), q(plu), q(plu + "-" + plu))
                      .arg(qty));
    }
    void posted(const QString &store, const QString &plu, double sale, double balance = 100)
    {
        SqlQuery(db(LogicalDb::Stk))
            .exec(QStringLiteral("INSERT INTO STK_MOVEMENT (S_STORE, S_PLULINKID, S_SALE, S_YSALE, S_BALANCE, S_LSDATE) "
                                 "VALUES (%1, %2, %3, %3, %4, '11/29/2009 10:15:00')")
                      .arg(q(store), q(plu + "-" + plu))
                      .arg(sale)
                      .arg(balance));
    }
    std::tuple<double, double, double, QDate> movement(const QString &store, const QString &plu)
    {
        SqlQuery query(db(LogicalDb::Stk));
        query.exec(QStringLiteral("SELECT S_SALE, S_YSALE, S_BALANCE, S_LSDATE FROM STK_MOVEMENT WHERE S_STORE = %1 "
                                  "AND S_PLULINKID = %2")
                       .arg(q(store), q(plu + "-" + plu)));
        EXPECT_TRUE(query.next());
        return {query.number(0), query.number(1), query.number(2), query.value(3).toDate()};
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

    std::unique_ptr<TempSite> site;
    RecordingUserPort user;
};

} // namespace

TEST_F(SalesRepairTest, ListsMarkedSalesThatDifferFromTheirMovement)
{
    sold("S001", "P1", 6);
    sold("S001", "P1", 4);       // 10 sold in all
    posted("S001", "P1", 7);
    sold("S001", "P2", 3);
    posted("S001", "P2", 3);     // equal: not listed
    sold("S001", "P3", 5);       // no movement row: not listed
    sold("S001", "P4", 2, "NM", "F");
    posted("S001", "P4", 0);     // not marked as sent: not listed
    sold("S002", "P1", 9);
    posted("S002", "P1", 1);     // another store: not chosen
    sold("S001", "P5", 1, "NM", "T", Day.addDays(-40));
    posted("S001", "P5", 0);     // outside the date range

    SalesRepair repair = repairFor({"S001"});
    EXPECT_EQ(repair.logFile(), site->path("Log/Brindler/20091202.txt"));
    const auto &rows = repair.filter(Day.addDays(-29), Day);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].store, "S001");
    EXPECT_EQ(rows[0].pluNo, "P1");
    EXPECT_EQ(rows[0].description, "MEN'S SHIRT");
    EXPECT_DOUBLE_EQ(rows[0].salesQty.toDouble(), 10);
    EXPECT_DOUBLE_EQ(rows[0].updatedQty.toDouble(), 7);
    EXPECT_EQ(repair.find("P1"), 0);
    EXPECT_EQ(repair.find("p1"), -1) << "Find compares exactly";
}

TEST_F(SalesRepairTest, UpdateAddsTheMissingWholeUnitsAndLogsEachCorrection)
{
    sold("S001", "P1", 10);
    posted("S001", "P1", 7, 50);
    sold("S001", "P2", 7);
    posted("S001", "P2", 10, 50);  // posted more than sold: skipped
    sold("S001", "P3", 2.5);
    posted("S001", "P3", 2, 50);   // 2.5 is 2 in whole units: difference 0

    SalesRepair repair = repairFor({"S001"});
    ASSERT_EQ(repair.filter(Day, Day).size(), 3u);
    std::vector<int> visited;
    EXPECT_EQ(repair.updateNow([&](int row) { visited.push_back(row); }), SalesRepair::Outcome::Completed);
    EXPECT_EQ(user.questions, QStringList{"Are You Sure Want to Update Now?"});
    EXPECT_EQ(user.texts(), QStringList{"Update Completed!"});
    EXPECT_EQ(visited.size(), 3u);

    const QDate today = QDate::currentDate();
    EXPECT_EQ(movement("S001", "P1"), std::make_tuple(10.0, 10.0, 47.0, today));
    EXPECT_EQ(movement("S001", "P2"), std::make_tuple(10.0, 10.0, 50.0, QDate(2009, 11, 29)));
    EXPECT_EQ(movement("S001", "P3"), std::make_tuple(2.0, 2.0, 50.0, today));

    const QStringList lines = logLines(repair);
    ASSERT_EQ(lines.size(), 2);
    const QString lastUpdated = QLocale().toString(QDate(2009, 11, 29), QLocale::ShortFormat) + " " +
                                QLocale().toString(QTime(10, 15), QLocale::LongFormat);
    const QStringList expected{"S001,P1-P1,P1,MEN'S SHIRT,10,7," + lastUpdated, "S001,P3-P3,P3,,2.5,2," + lastUpdated};
    for (const QString &line : expected)
        EXPECT_TRUE(lines.contains(line)) << line.toStdString();

    // The row of difference 0 is still listed after the refresh.
    const auto &after = repair.filter(Day, Day);
    ASSERT_EQ(after.size(), 2u);
}

TEST_F(SalesRepairTest, TwoItemTypesGiveTwoRowsAgainstOneMovementRow)
{
    sold("S001", "P1", 4, "NM");
    sold("S001", "P1", 3, "CS");
    posted("S001", "P1", 2, 20);
    SalesRepair repair = repairFor({"S001"});
    ASSERT_EQ(repair.filter(Day, Day).size(), 2u);
    EXPECT_EQ(repair.updateNow(), SalesRepair::Outcome::Completed);
    // Each row was compared with the S_Sale read at the filter: 2 + 2 + 1.
    EXPECT_EQ(std::get<0>(movement("S001", "P1")), 5.0);
}

TEST_F(SalesRepairTest, WithoutAChosenStoreNothingIsListedOrUpdated)
{
    sold("S001", "P1", 10);
    posted("S001", "P1", 7);
    SalesRepair repair = repairFor({});
    EXPECT_EQ(repair.storeCondition(), " And Sdtl_Store='0'");
    EXPECT_TRUE(repair.filter(Day, Day).empty());
    EXPECT_EQ(repair.updateNow(), SalesRepair::Outcome::NothingToDo);
    EXPECT_TRUE(user.questions.isEmpty());
}

TEST_F(SalesRepairTest, AFailingCorrectionStopsWithItsStatementShownAndLogged)
{
    sold("S001", "P1", 10);
    posted("S001", "P1", 7, 50);
    sold("S001", "P2", 5);
    posted("S001", "P2", 1, 50);
    SqlQuery(db(LogicalDb::Stk)).exec("CREATE EXCEPTION MOVEMENT_LOCKED 'movement row is locked'");
    SqlQuery(db(LogicalDb::Stk))
        .exec("CREATE TRIGGER P2_LOCKED FOR STK_MOVEMENT BEFORE UPDATE AS BEGIN "
              "IF (NEW.S_PLULINKID = 'P2-P2') THEN EXCEPTION MOVEMENT_LOCKED; END");

    SalesRepair repair = repairFor({"S001"});
    const auto &rows = repair.filter(Day, Day);
    ASSERT_EQ(rows.size(), 2u);
    const int failing = rows[0].pluNo == "P2" ? 0 : 1;
    const QString statement = correctionStatement(rows[failing], 4, QDate::currentDate());
    EXPECT_EQ(repair.updateNow(), SalesRepair::Outcome::StoppedByDatabase);

    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_TRUE(user.messages[0].text.contains("movement row is locked"));
    EXPECT_TRUE(user.messages[0].text.endsWith("\n\r" + statement)) << user.messages[0].text.toStdString();
    EXPECT_TRUE(logLines(repair).join("\r\n").contains(statement));
    if (failing == 1)
        EXPECT_EQ(std::get<0>(movement("S001", "P1")), 10.0) << "the correction before the failure stays";
    EXPECT_EQ(std::get<0>(movement("S001", "P2")), 1.0);
}

TEST_F(SalesRepairTest, StatementsAndTheLogFolder)
{
    RepairRow row;
    row.store = "S'1";
    row.pluLinkId = "A'B";
    EXPECT_EQ(correctionStatement(row, 3, QDate(2009, 12, 2)),
              "Update Stk_Movement Set S_Sale=S_sale+3,S_Balance=S_Balance-3,S_YSale=S_YSale+3,"
              "S_LSDate='12/02/2009'\n\rWhere S_PluLinkId='A''B' And S_Store='S''1'");
    const QString list = repairListStatement(QDate(2009, 11, 1), Day, " And ( Sdtl_Store='S001') ");
    EXPECT_TRUE(list.contains("Where Sdtl_Status='NS' And Sdtl_Update='T'\n\r And Sdtl_CloseDate>='11/01/2009' And "
                              "Sdtl_CloseDate<='11/30/2009'\n\r And ( Sdtl_Store='S001') \n\rGroup by"));
    EXPECT_TRUE(list.endsWith("S_LSDate having Sum(Sdtl_Qty) <> S_Sale "));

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
        repairFor({"S001"});
        FAIL() << "expected an error";
    } catch (const std::runtime_error &error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), "Cannot create " + site->path("Log/Brindler"));
    }
}
