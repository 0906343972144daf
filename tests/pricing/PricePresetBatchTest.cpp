// price-preset as a shell script sees it: exit status, stdout, stderr, and
// the price rows and history read back.

#include "BatchRun.h"
#include "Databases.h"
#include "IniFile.h"
#include "PresetFixture.h"
#include "Sql.h"

#include <QDir>
#include <gtest/gtest.h>

namespace brindler::test {
namespace {

class PricePresetBatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The shop is built before Setup.ini is written, so every test starts from the stamps and
        // prices listed in PresetFixture.h.
        buildPresetShop(app());
        IniFile setup(QDir(site.folder()).filePath(QStringLiteral("Setup.ini")));
        // STOCK_LOG set to T lets the runs write the log rows that readHistory and logRowCount
        // check. The two rounding settings are fixed so the expected figures do not depend on the
        // site's defaults.
        setup.writeString(QStringLiteral("GENERAL"), QStringLiteral("STOCK_LOG"), QStringLiteral("T"));
        setup.writeString(QStringLiteral("GENERAL"), QStringLiteral("PRICE_ROUNDING_CALCULATION"), QStringLiteral("1"));
        setup.writeString(QStringLiteral("GENERAL"), QStringLiteral("GENERAL_ROUNDING_CALCULATION"), QStringLiteral("1"));
    }

    QSqlDatabase app() { return site.databases().db(LogicalDb::App); }
    QSqlDatabase his() { return site.databases().db(LogicalDb::His); }

    // Runs the batch program in the site folder with "price-preset" put ahead of the given
    // arguments.
    BatchRun batch(QStringList arguments)
    {
        return runBatch(QStringLiteral(BRINDLER_BATCH_PATH), site.folder(), QStringList{QStringLiteral("price-preset")} + arguments);
    }

    // Checks I1's RETAIL price, that no item was stamped and that His has no log row.
    void expectUnchanged()
    {
        EXPECT_DOUBLE_EQ(*readPriceRow(app(), QStringLiteral("I1"), QStringLiteral("RETAIL"))->price, 1.99);
        EXPECT_TRUE(presetStampedItems(app()).isEmpty());
        EXPECT_EQ(logRowCount(his()), 0);
    }

    TempSite site{SiteContent::Empty};
};

TEST_F(PricePresetBatchTest, RefusalsChangeNothing)
{
    struct Case {
        QStringList arguments;
        // Argument errors exit with 2, and refusals by the task itself exit with 1.
        int status;
        const char *errContains;
    } cases[] = {
        {{"--task", "2", "--value", "3", "--all"}, 2, "needs --level"},
        {{"--level", "RETAIL", "--task", "6", "--value", "3", "--all"}, 2, "--task needs 0 to 5"},
        {{"--level", "RETAIL", "--task", "2", "--value", "3,5", "--all"}, 2, "--value needs a number"},
        {{"--level", "RETAIL", "--task", "2", "--value", "3", "--plu", "P001"}, 2, "--plu needs a FROM and a TO"},
        {{"--level", "RETAIL", "--task", "2", "--value", "3", "--plu", "A", "B", "--all"}, 2, "not by several"},
        {{"--level", "RETAIL", "--task", "3", "--value", "3", "--all", "--time-to", "25:00"}, 2, "HH:MM"},
        {{"--level", "", "--task", "2", "--value", "3", "--all", "--yes"}, 1, "No Price Level !"},
        {{"--level", "RETAIL", "--task", "2", "--value", "3", "--all"}, 1, "# Of Record Affected : 5"},
        {{"--level", "RETAIL", "--task", "0", "--value", "0", "--all", "--yes"}, 1, "No Unit Price % !"},
    };
    for (const Case &c : cases) {
        const BatchRun run = batch(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.join(' ').toStdString() << "\n" << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.errContains))) << run.err.toStdString();
    }
    expectUnchanged();
}

TEST_F(PricePresetBatchTest, PreviewListsCurrentAndNewPrices)
{
    // The P001 to P003 range also takes P002. 1.99 raised by 10% is 2.189, shown as 2.19, and 5.00
    // becomes 5.50. I3's zero price shows as "-".
    const BatchRun run = batch({"--level", "RETAIL", "--task", "Set Unit Price By %", "--value", "10", "--plu",
                                "P001", "P003", "--preview"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("PLU\tDescription\tAttribute\tSize\tUnit price\tNew unit price\tOffer price\t"
                                      "New offer price\n"
                                      "P001\tItem I1\tRED\tXL\t1.99\t2.19\t1.50\t1.50\n"
                                      "P002\tItem I2\tRED\tXL\t5.00\t5.50\t-\t-\n"
                                      "P003\tItem I3\tRED\tXL\t-\t-\t-\t-\n"
                                      "Total Records : 3\n"));
    expectUnchanged();

    // A code range left out reaches over every code of its list.
    const BatchRun brand = batch({"--level", "RETAIL", "--task", "2", "--value", "1", "--brand", "B2", "B2", "--preview"});
    // B2 to B2 matches I3 and I4.
    EXPECT_TRUE(brand.out.endsWith(QStringLiteral("Total Records : 2\n"))) << brand.out.toStdString();
}

TEST_F(PricePresetBatchTest, YesRunsTheOfferTaskWithItsWindowAndLog)
{
    // Task 5 with 1.25 on I1's price of 1.99 gives a discount amount of 0.74 and a percent of 0.74
    // / 1.99 × 100 = 37.19.
    const BatchRun run = batch({"--level", "RETAIL", "--task", "5", "--value", "1.25", "--all", "--date-from",
                                "2010-06-01", "--date-to", "2010-06-30", "--date-active", "--time-from", "10:00",
                                "--time-to", "14:30", "--yes"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Only two price rows change and two log entries are written, yet every one of the five items
    // matched by --all is stamped.
    EXPECT_EQ(run.out, QStringLiteral("updated 2 price rows of 5 items; 2 log entries\n"));
    const auto i1 = *readPriceRow(app(), QStringLiteral("I1"), QStringLiteral("RETAIL"));
    EXPECT_DOUBLE_EQ(*i1.discPrice, 1.25);
    EXPECT_DOUBLE_EQ(*i1.discAmt, 0.74);
    EXPECT_DOUBLE_EQ(*i1.discPerc, 37.19);
    EXPECT_EQ(i1.dateActive, QStringLiteral("T"));
    EXPECT_EQ(i1.dateFrom, QDate(2010, 6, 1));
    EXPECT_EQ(i1.dateTo, QDate(2010, 6, 30));
    // Without --time-active the time window is stored with its flag set to F.
    EXPECT_EQ(i1.timeActive, QStringLiteral("F"));
    EXPECT_EQ(i1.timeFrom, QTime(10, 0));
    EXPECT_EQ(i1.timeTo, QTime(14, 30));
    EXPECT_EQ(presetStampedItems(app()).size(), 5);
    EXPECT_TRUE(readHistory(his(), QStringLiteral("I2")).offer->endsWith(QStringLiteral("Price Pressetting   ")));
}

} // namespace
} // namespace brindler::test
