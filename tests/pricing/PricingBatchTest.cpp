// copy-price-level, delete-price-level and trim-barcodes as a shell script
// sees them: exit status, stdout, stderr, and the tables read back.

#include "BatchRun.h"
#include "ChildProcess.h"
#include "Databases.h"
#include "PricingFixture.h"
#include "Sql.h"

#include <csignal>
#include <gtest/gtest.h>

namespace brindler::test {
namespace {

// Each test gets a site with no content, seeded here with RETAIL and PROMO levels, two items, a
// RETAIL price for each, and one barcode each.
class PricingBatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QSqlDatabase app = this->app();
        for (const char *level : {"RETAIL", "PROMO"})
            addLevel(app, QLatin1String(level));
        for (const char *item : {"A-A", "B-B"})
            addItem(app, QLatin1String(item));
        addPrice(app, QStringLiteral("A-A"), QStringLiteral("RETAIL"), 1, 0);
        addPrice(app, QStringLiteral("B-B"), QStringLiteral("RETAIL"), 1, 1);
        // The leading space and tab make this the only barcode that trim-barcodes changes.
        addBarcode(app, QStringLiteral("A-A"), QStringLiteral(" 4711\t"));
        addBarcode(app, QStringLiteral("B-B"), QStringLiteral("0815"));
    }

    QSqlDatabase app() { return site.databases().db(LogicalDb::App); }

    // Runs the batch executable built for the tests against this site's folder and captures its
    // status, stdout and stderr.
    BatchRun batch(QStringList arguments)
    {
        return runBatch(QStringLiteral(BRINDLER_BATCH_PATH), site.folder(), arguments);
    }

    TempSite site{SiteContent::Empty};
};

// Exit status 2 marks a wrong argument count; 1 marks a refused or failed command.
TEST_F(PricingBatchTest, RefusalsChangeNothing)
{
    struct Case {
        QStringList arguments;
        int status;
        const char *errContains;
    } cases[] = {
        {{QStringLiteral("copy-price-level"), QStringLiteral("RETAIL")}, 2, "SOURCE and a TARGET"},
        {{QStringLiteral("copy-price-level"), QStringLiteral("RETAIL"), QStringLiteral("NOSUCH")}, 1,
         "\"NOSUCH\" is not in Mas_PriceLevel"},
        {{QStringLiteral("copy-price-level"), QStringLiteral("RETAIL"), QStringLiteral("RETAIL")}, 1,
         "error: Records Found in RETAIL Price Level !"},
        {{QStringLiteral("copy-price-level"), QStringLiteral("PROMO"), QStringLiteral("RETAIL")}, 1,
         "error: Records Found in RETAIL Price Level !"},
        {{QStringLiteral("delete-price-level"), QStringLiteral("RETAIL")}, 1, "--yes"},
        {{QStringLiteral("delete-price-level")}, 2, "exactly one price level"},
        {{QStringLiteral("delete-price-level"), QStringLiteral("NOSUCH"), QStringLiteral("--yes")}, 1,
         "not in Mas_PriceLevel"},
        {{QStringLiteral("trim-barcodes")}, 1, "Are you sure want to Trim Multiple Barcode?"},
        // An empty level is asked for as the dialog asks for it.
        {{QStringLiteral("copy-price-level"), QString(), QStringLiteral("PROMO")}, 1,
         "error: No Price Level !\nPlease define the price level."},
        {{QStringLiteral("copy-price-level"), QStringLiteral("RETAIL"), QString()}, 1, "error: No Price Level !"},
        {{QStringLiteral("delete-price-level"), QString(), QStringLiteral("--yes")}, 1, "error: No Price Level !"},
    };
    // The cases share one site and run in order, so each one depends on every earlier case having
    // changed nothing. SCOPED_TRACE prints the command line and its stderr with any failure.
    for (const Case &c : cases) {
        const BatchRun run = batch(c.arguments);
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString() + "\n" + run.err.toStdString());
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.err.contains(QLatin1String(c.errContains)));
    }
    // The brackets in barcodeRows show that the whitespace around 4711 survived every refusal.
    EXPECT_EQ(priceCount(app(), QStringLiteral("RETAIL")), 2);
    EXPECT_EQ(priceCount(app(), QStringLiteral("PROMO")), 0);
    EXPECT_TRUE(stampedItems(app()).isEmpty());
    EXPECT_EQ(barcodeRows(app()), (QStringList{QStringLiteral("A-A|[ 4711\t]"), QStringLiteral("B-B|[0815]")}));
}

TEST_F(PricingBatchTest, CopyDeleteAndTrimDoTheirWork)
{
    // The RETAIL snapshot is taken before the copy. PROMO must match it after the copy, and still
    // match after RETAIL is deleted.
    const auto retail = priceRows(app(), QStringLiteral("RETAIL"));

    BatchRun run = batch({QStringLiteral("copy-price-level"), QStringLiteral("RETAIL"), QStringLiteral("PROMO")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("copied 2 price rows from RETAIL to PROMO\n"));
    EXPECT_EQ(priceRows(app(), QStringLiteral("PROMO")), retail);
    EXPECT_EQ(stampedItems(app()), (QStringList{QStringLiteral("A-A"), QStringLiteral("B-B")}));

    run = batch({QStringLiteral("delete-price-level"), QStringLiteral("RETAIL"), QStringLiteral("--yes")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("info: Deleting Completed !"))) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("deleted 2 price rows of RETAIL\n"));
    EXPECT_EQ(priceCount(app(), QStringLiteral("RETAIL")), 0);
    EXPECT_EQ(priceRows(app(), QStringLiteral("PROMO")), retail);

    run = batch({QStringLiteral("trim-barcodes"), QStringLiteral("--yes")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("posted 2 barcode rows, 1 of them trimmed\n"));
    EXPECT_EQ(barcodeRows(app()), (QStringList{QStringLiteral("A-A|[4711]"), QStringLiteral("B-B|[0815]")}));
}

// A copy killed once its rows are written, before the items are stamped
// and the transaction commits, leaves App as before; the same command then
// does the whole copy.
TEST_F(PricingBatchTest, KilledCopyLeavesAppAsBeforeAndRunsAgain)
{
    const auto retail = priceRows(app(), QStringLiteral("RETAIL"));
    const QStringList copy{QStringLiteral("--site"), site.folder(), QStringLiteral("copy-price-level"),
                           QStringLiteral("RETAIL"), QStringLiteral("PROMO")};
    // runChild does not go through batch(), so --site is passed explicitly. The fault point makes
    // the child die by SIGKILL at the staged step instead of exiting.
    const ChildEnd killed = runChild(QStringLiteral(BRINDLER_BATCH_PATH), copy,
                                     {{QStringLiteral("BRINDLER_FAULT_POINT"), QStringLiteral("price-level.staged")}});
    ASSERT_FALSE(killed.exited) << killed.output.toStdString();
    EXPECT_EQ(killed.signal, SIGKILL);
    EXPECT_EQ(priceCount(app(), QStringLiteral("PROMO")), 0);
    EXPECT_EQ(priceRows(app(), QStringLiteral("RETAIL")), retail);
    EXPECT_TRUE(stampedItems(app()).isEmpty());

    // The rerun succeeds, which shows the killed run left no PROMO rows behind. Any leftover rows
    // would have been refused with "Records Found", as in the refusal cases.
    const BatchRun again = batch({QStringLiteral("copy-price-level"), QStringLiteral("RETAIL"), QStringLiteral("PROMO")});
    EXPECT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_EQ(priceRows(app(), QStringLiteral("PROMO")), retail);
    EXPECT_EQ(stampedItems(app()), (QStringList{QStringLiteral("A-A"), QStringLiteral("B-B")}));
}

TEST_F(PricingBatchTest, TrimCollisionExitsWithTheDatabaseError)
{
    // A second A-A barcode of 4711 makes trimming " 4711\t" collide with an existing key.
    addBarcode(app(), QStringLiteral("A-A"), QStringLiteral("4711"));
    const BatchRun run = batch({QStringLiteral("trim-barcodes"), QStringLiteral("--yes")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QLatin1String("error: ")) && run.err.contains(QLatin1String("PRIMARY or UNIQUE KEY")))
        << run.err.toStdString();
    // Zero rows posted shows the failed trim wrote nothing, including the untrimmed B-B row.
    EXPECT_EQ(run.out, QStringLiteral("posted 0 barcode rows, 0 of them trimmed\n"));
}

} // namespace
} // namespace brindler::test
