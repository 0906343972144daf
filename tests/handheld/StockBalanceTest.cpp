// Step A and the variance report on a real site: which items are loaded,
// which balances they take, what the report's filters keep and what its
// totals add up to.

#include "Databases.h"
#include "RecordingUserPort.h"
#include "Settings.h"
#include "Sql.h"
#include "StockBalanceFixture.h"
#include "StockBalanceLoad.h"
#include "StockBalanceReport.h"
#include "StockBalanceTexts.h"

#include <gtest/gtest.h>

namespace brindler::test {
namespace {

using handheld::CodeRange;
using handheld::LoadOutcome;
using handheld::StockBalanceLoad;
using handheld::StockBalanceRanges;

// Used for each of the four ranges (brand, category, group, department, in the order the master
// query tests them) when a test does not narrow that one; the first test shows P1 to P4 all fall
// inside it.
const CodeRange All{QStringLiteral("A"), QStringLiteral("Z")};

class StockBalanceTest : public ::testing::Test {
protected:
    void SetUp() override { fixture.fillDefault(); }

    // Each call builds a new StockBalanceLoad over the site's databases and the one shared
    // RecordingUserPort, so questions and messages pile up across calls unless a test clears them.
    handheld::LoadResult load(const QString &store, const StockBalanceRanges &ranges = {All, All, All, All})
    {
        StockBalanceLoad job(fixture.site.databases(), port);
        return job.run(store, ranges);
    }
    // Writes a handheld count straight into P_Balance of the comparison row for that store and
    // PLU; a test can then see whether a later load clears it.
    void setCount(const QString &store, const QString &plu, double count)
    {
        const QSqlDatabase tmp = fixture.site.databases().db(LogicalDb::Tmp);
        SqlQuery(tmp).prepare("Update Tmp_Stock_Pda Set P_Balance = ? Where S_Store = ? and M_PluCode = ?")
            .bind(0, count).bind(1, store).bind(2, plu).exec();
    }

    StockTakeSite fixture;
    RecordingUserPort port;
};

TEST_F(StockBalanceTest, LoadsClassifiedItemsWithTheirBalances)
{
    const auto result = load("001");
    EXPECT_EQ(result.outcome, LoadOutcome::Completed);
    // P5 has no department and P6 no brand: BETWEEN is never true for null.
    const QMap<QString, ComparisonRow> expected{
        {"P1", {10, 4.0, 0}},
        {"P2", {-3, 2.0, 0}},
        {"P3", {0, 0, 0}},     // a zero balance is not read
        {"P4", {7, 1.25, 0}},
    };
    EXPECT_EQ(fixture.comparison("001"), expected);
    EXPECT_EQ(result.loaded, 4);
    // loaded counts inserted items, balances counts balance rows read, so the two can differ.
    EXPECT_EQ(result.balances, 4) << "P1, P2, P4 and P6, whose row is outside the load";
    // The load asks one confirmation naming the store before it touches any row; the parts are
    // joined with CR LF.
    EXPECT_EQ(port.questions, QStringList{"Are You Sure To Process ?\r\n\r\nStore : 001"});
    EXPECT_EQ(port.texts(), QStringList{"Import Completed !"});
}

TEST_F(StockBalanceTest, ReloadStartsTheStoreOverAndLeavesOthers)
{
    // Loading 002 first gives a second store whose rows and count must survive every reload of
    // 001.
    load("002");
    load("001");
    setCount("001", "P1", 6);
    setCount("002", "P1", 49);
    fixture.addMovement("001", "P5", 1, 1);  // outside: no department

    // Only the category range is narrowed, to exactly C1; P1 still loads, so C1 is its category.
    const auto result = load("001", {All, {"C1", "C1"}, All, All});
    ASSERT_EQ(result.outcome, LoadOutcome::Completed);
    // The fields read as balance, cost, handheld count: the count of 6 goes back to 0 because the
    // store's rows are built again from the master query's zero P_BALANCE.
    EXPECT_EQ(fixture.comparison("001").value("P1"), (ComparisonRow{10, 4.0, 0})) << "the count is reset";
    // Store 002 keeps the count of 49 it was given, though 001 was reloaded twice since.
    EXPECT_EQ(fixture.comparison("002").value("P1"), (ComparisonRow{50, 4.0, 49})) << "other stores untouched";
    EXPECT_EQ(fixture.comparison("002").size(), 4);

    // Narrower and reversed ranges.
    const struct {
        StockBalanceRanges ranges;
        QStringList loaded;
    } cases[] = {
        {{{"B2", "B3"}, All, All, All}, {"P2", "P3", "P4"}},
        {{{"B2", "B2"}, All, All, All}, {"P2", "P3"}},
        {{{"B3", "B1"}, All, All, All}, {}},
        {{All, All, {"G2", "G9"}, All}, {}},
        {{All, All, All, {"D1", "A"}}, {}},
    };
    // Each case reloads 001 and compares its keys in map order; a reversed range such as B3 to B1
    // matches nothing, since BETWEEN with the low end above the high end is never true, yet the
    // load still reports completion.
    for (const auto &c : cases) {
        port.messages.clear();
        EXPECT_EQ(load("001", c.ranges).outcome, LoadOutcome::Completed);
        EXPECT_EQ(fixture.comparison("001").keys(), c.loaded);
        EXPECT_EQ(port.texts(), QStringList{"Import Completed !"});
    }
    EXPECT_EQ(fixture.comparison("002").size(), 4);
}

TEST_F(StockBalanceTest, DeclinedChangesNothingAndErrorsAreReported)
{
    load("001");
    setCount("001", "P1", 6);
    // The next confirmation is answered no: the load returns Declined and P1 keeps its count of 6,
    // so nothing was deleted first.
    port.answers = {false};
    EXPECT_EQ(load("001").outcome, LoadOutcome::Declined);
    EXPECT_DOUBLE_EQ(fixture.comparison("001").value("P1").pdaBalance, 6);

    // A store code longer than the comparison column is refused by the server.
    port.messages.clear();
    const auto failed = load("00001");
    EXPECT_EQ(failed.outcome, LoadOutcome::Failed);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].kind, MessageKind::Error);
    // Only the prefix is fixed; the rest of the text is the server's own error.
    EXPECT_TRUE(port.messages[0].text.startsWith("Import Error !\r\n")) << port.messages[0].text.toStdString();
}

TEST_F(StockBalanceTest, ReportFiltersKeepPositiveValuesOnly)
{
    load("001");
    setCount("001", "P1", 12);
    setCount("001", "P2", -1);
    setCount("001", "P3", 4);
    // zeroBalance keeps rows with S_Balance above 0 and zeroPda rows with P_Balance above 0. With
    // balances 10, -3, 0, 7 and counts 12, -1, 4, 0 for P1 to P4, zeroBalance keeps P1 and P4,
    // zeroPda keeps P1 and P3, and both keep only P1.
    const struct {
        bool zeroBalance, zeroPda;
        QStringList plus;
    } cases[] = {
        {false, false, {"P1", "P2", "P3", "P4"}},
        {true, false, {"P1", "P4"}},
        {false, true, {"P1", "P3"}},
        {true, true, {"P1"}},
    };
    for (const auto &c : cases) {
        // Rows come back in M_PluLinkID order, which here is P1 to P4.
        const auto data = handheld::stockBalanceData(fixture.site.databases(), "001", {c.zeroBalance, c.zeroPda});
        QStringList plus;
        for (int r = 0; r < data.rowCount(); ++r)
            plus << data.value(r, "M_PLUCODE").toString();
        EXPECT_EQ(plus, c.plus) << c.zeroBalance << c.zeroPda;
    }
}

// PC total is 10 - 3 + 0 + 7 = 14, PDA total is 12 - 1 + 4 + 0 = 15, and the variance is 15 - 14 =
// 1; each line's variance is count minus balance.
TEST_F(StockBalanceTest, ReportShowsVarianceTotalsAndValuedVariance)
{
    load("001");
    setCount("001", "P1", 12);  // +2 at 4.00
    setCount("001", "P2", -1);  // +2 at 2.00
    setCount("001", "P3", 4);   // +4 at unit cost 1.00 (no average cost)
    // P4: -7 at 1.25
    Settings settings;
    settings.ProgramFolder = fixture.site.folder();
    settings.LicenseeName = "Brindle Shop";
    settings.LicenseeReg = "REG-1";
    settings.QuantityPicture = "#,##0.00";
    settings.AmountPicture = "#,##0.00";

    // Collects the text of every rendered text item by element name over all pages.
    const auto texts = [](const report::Report &report) {
        QMap<QString, QString> byElement;
        for (const auto &page : report.pages())
            for (const auto &item : page.items)
                if (item.kind == report::RenderedItem::Text)
                    byElement[item.element] = item.text;  // the last page's summary wins
        return byElement;
    };
    // Default options: the valued variance column and its total are not rendered.
    const auto plain = texts(handheld::buildStockBalanceReport(settings, fixture.site.databases(), "001", {}));
    EXPECT_EQ(plain.value("Company"), "Brindle Shop REG-1");
    EXPECT_EQ(plain.value("Store"), "001");
    EXPECT_EQ(plain.value("Total PC Qty"), "14.00");
    EXPECT_EQ(plain.value("Total PDA Qty"), "15.00");
    EXPECT_EQ(plain.value("Total Variance"), "1.00");
    EXPECT_FALSE(plain.contains("Total Valued Variance")) << "hidden by default";

    // forceValued brings in the valued variance total and its VALUE heading.
    handheld::StockBalanceReportOptions valued;
    valued.forceValued = true;
    const auto withValue = texts(handheld::buildStockBalanceReport(settings, fixture.site.databases(), "001", valued));
    // 2*4 + 2*2 + 4*1 - 7*1.25
    EXPECT_EQ(withValue.value("Total Valued Variance"), "7.25");
    EXPECT_EQ(withValue.value("Valued Variance Heading"), "VALUE");
}

TEST(StockBalanceStatementsTest, TextsAsTheServerReadsThem)
{
    // The quote in B'1 checks that literals are quoted by doubling single quotes.
    const StockBalanceRanges ranges{{"B'1", "B9"}, {"C1", "C2"}, {"G1", "G2"}, {"D1", "D2"}};
    // The store code goes in as a literal S_STORE column and the three balances as zero constants;
    // the four ranges are joined with And.
    EXPECT_EQ(handheld::masterQueryText("001", ranges),
              "Select M_PLUCODE,M_LINKCODE,M_PLULINKID, M_BARCODE,M_ALU,M_DESC,M_COLOR,M_SIZE, "
              "M_BRAND,M_CATEGORY,M_GROUP,M_DEPARTMENT, M_UNITCOST, '001' S_STORE, 0 S_BALANCE, 0 S_AVGCOST, "
              "0 P_BALANCE from Mas_Stock Where (M_Brand Between 'B''1' And 'B9') And   (M_Category Between 'C1' "
              "And 'C2') And   (M_Group Between 'G1' And 'G2') And   (M_Department Between 'D1' And 'D2') ");
    EXPECT_EQ(handheld::deleteStoreRowsText("0'1"), "Delete From Tmp_Stock_Pda Where S_Store = '0''1'");
    // The progress text shows the current row and the total.
    EXPECT_EQ(handheld::updateProgressText(3, 40), "...Update 3/40...");
    const struct {
        bool zeroBalance, zeroPda;
        const char *sql;
    } cases[] = {
        {false, false, "Select * From Tmp_Stock_Pda Where S_Store = '001'Order By M_PluLinkID"},
        {true, false, "Select * From Tmp_Stock_Pda Where S_Store = '001'And (S_Balance>0) Order By M_PluLinkID"},
        {false, true, "Select * From Tmp_Stock_Pda Where S_Store = '001'And (P_Balance>0) Order By M_PluLinkID"},
        {true, true,
         "Select * From Tmp_Stock_Pda Where S_Store = '001'And (S_Balance>0 and P_Balance>0) Order By M_PluLinkID"},
    };
    // The filter clause comes after the store literal and before the ordering.
    for (const auto &c : cases)
        EXPECT_EQ(handheld::stockBalanceQueryText("001", {c.zeroBalance, c.zeroPda}), c.sql);
}

} // namespace
} // namespace brindler::test
