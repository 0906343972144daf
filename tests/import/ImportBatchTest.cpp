// brindler-batch import-stock as a shop's script runs it: exit status,
// stdout, stderr, and the rows read back.

#include "BatchRun.h"
#include "Databases.h"
#include "ImportFixture.h"
#include "Sql.h"

#include <gtest/gtest.h>

namespace brindler::test {
namespace {

// Each test gets an empty site with one item OLD and a five-line file whose lines are a new item,
// the present OLD, an empty description, a second new item and a repeat of N1.
class ImportBatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        addStockItem(app(), QStringLiteral("OLD"));
        // The file name holds a space, so the path must reach the program as one argument.
        file = writeSiteFile(site, QStringLiteral("customer file.txt"),
                             "\"N1\",\"C1\",\"D1\",\"RED\",\"x\",\"Men's shirt\",\"BLUE\",\"XL\"\r\n"
                             "\"OLD\",\"C1\",\"D1\",\"RED\",\"x\",\"Present\",\"BLUE\",\"XL\"\r\n"
                             "\"N2\",\"C1\",\"D2\",\"RED\",\"x\",\"\",\"BLUE\",\"XL\"\r\n"
                             "\"N3\",\"C1\",\"D2\",\"RED\",\"x\",\"Cap\",\"BLUE\",\"S\"\r\n"
                             "\"N1\",\"C1\",\"D1\",\"RED\",\"x\",\"Again\",\"BLUE\",\"XL\"\r\n");
    }

    // The App database, read back after each run to see what the program committed.
    QSqlDatabase app() { return site.databases().db(LogicalDb::App); }

    // Passes the site folder, then the given arguments, to the batch executable.
    BatchRun batch(QStringList arguments)
    {
        return runBatch(QStringLiteral(BRINDLER_BATCH_PATH), site.folder(), arguments);
    }

    TempSite site{SiteContent::Empty};
    QString file;
};

TEST_F(ImportBatchTest, RefusalsChangeNothing)
{
    // Status 2 marks bad usage, status 1 a refused input; in both cases nothing goes to stdout.
    struct Case {
        QStringList arguments;
        int status;
        QString errContains;
    } cases[] = {
        {{"import-stock"}, 2, "exactly one FILE"},
        {{"import-stock", "--customer", "MERLE", "--colour", "x", file}, 2, "colour"},
        {{"import-stock", site.path("none.txt"), "--customer", "MERLE"}, 1,
         "error: File Not Found !\n" + site.path("none.txt")},
        {{"import-stock", file}, 1, "error: Customer Code Empty !\nPlease key in the customer code."},
        {{"import-stock", file, "--customer", "merle", "--check"}, 1, "error: Customer Code Empty !"},
    };
    // Each case is traced with its arguments and stderr, and after all of them only OLD is in
    // Mas_Stock.
    for (const Case &c : cases) {
        const BatchRun run = batch(c.arguments);
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString() + "\n" + run.err.toStdString());
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.err.contains(c.errContains));
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_EQ(stockCodes(app()), QStringList{"OLD"});
}

TEST_F(ImportBatchTest, CheckListsEveryLineThenImportDoesIt)
{
    // The separator is given with spaces around it and is still accepted.
    const QStringList common{"import-stock", file, "--customer", "MERLE", "--separator", " \",\" ",
                             "--supplier", "SUP1", "--price-level", "RETAIL"};
    // --check reports each line and the totals but writes no rows.
    BatchRun run = batch(common + QStringList{"--check"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral(
                           "line 1: created N1 (new category C1, new department D1, supplier link, price row)\n"
                           "line 2: skipped OLD: code present\n"
                           "line 3: skipped N2: empty description\n"
                           "line 4: created N3 (new department D2, supplier link, price row)\n"
                           "line 5: skipped N1: duplicate in file\n"
                           "would create 2 items (1 new categories, 2 new departments, 2 supplier links, 2 price "
                           "rows); 3 of 5 lines skipped, 0 would be refused\n"));
    // Neither list names the supplier or the level: a note, no error.
    EXPECT_TRUE(run.err.contains("info: \"SUP1\" is not in Mas_Supplier.")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("info: \"RETAIL\" is not in Mas_PriceLevel."));
    EXPECT_EQ(stockCodes(app()), QStringList{"OLD"});

    // The same arguments without --check commit the two items the check listed.
    run = batch(common);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("created 2 items (1 new categories, 2 new departments, 2 supplier links, "
                                      "2 price rows); 3 of 5 lines skipped\n"));
    EXPECT_EQ(stockCodes(app()), (QStringList{"N1", "N3", "OLD"}));
    // The colour column joins the file's fourth and seventh fields with a dot.
    EXPECT_EQ(rowText(app(), "Select M_Desc, M_Color, M_Size From Mas_Stock Where M_PluCode = 'N3'"),
              (QStringList{"M_DESC=Cap", "M_COLOR=RED.BLUE", "M_SIZE=S\""}));
    EXPECT_EQ(supplierLinkCodes(app()), (QStringList{"N1", "N3"}));
    EXPECT_EQ(priceRowCodes(app()), (QStringList{"N1", "N3"}));
}

TEST_F(ImportBatchTest, RefusedLineExitsWithTheClientsMessageAndTheLine)
{
    // The second line's description is 50 characters, more than M_DESC takes.
    const QString bad = writeSiteFile(site, "bad.txt", "A1,C,D,R,x,One\nA2,C,D,R,x," + QByteArray(50, 'z') + "\n");
    BatchRun run = batch({"import-stock", bad, "--customer", "MERLE", "--check"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.contains("line 2: refused A2: MAS_STOCK.M_DESC takes at most 40 characters")) << run.out.toStdString();
    EXPECT_EQ(stockCodes(app()), QStringList{"OLD"});

    // Without --check the good first line is committed before the refusal stops the run, so A1
    // stays and the summary counts one item.
    run = batch({"import-stock", bad, "--customer", "MERLE"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("error: ")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("\nLine 2 of file " + bad + "\n")) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("created 1 items (1 new categories, 1 new departments, 0 supplier links, "
                                      "0 price rows); 0 of 2 lines skipped\n"));
    EXPECT_EQ(stockCodes(app()), (QStringList{"A1", "OLD"}));
}

TEST_F(ImportBatchTest, NonNumericItemDefaultStopsBeforeAnything)
{
    // A non-numeric MAX_QTY in Setup.ini stops the run before any line is read or any row written.
    writeSiteFile(site, "Setup.ini", "[GENERAL]\nMAX_QTY=lots\n");
    const BatchRun run = batch({"import-stock", file, "--customer", "MERLE", "--separator", "\",\""});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("error: 'lots' is not a valid floating point value")) << run.err.toStdString();
    EXPECT_EQ(stockCodes(app()), QStringList{"OLD"});
}

} // namespace
} // namespace brindler::test
