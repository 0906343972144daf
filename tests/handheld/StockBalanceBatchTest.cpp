// The stock take from the command line as a shop's script runs it: load,
// import of handheld files, report, with exit statuses and the figures.

#include "BatchRun.h"
#include "Databases.h"
#include "Sql.h"
#include "StockBalanceFixture.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace brindler::test {
namespace {

// Each test starts from the default stock take and runs the separate batch executable against the
// site's folder, so statuses, output and written files are checked as a calling script would see
// them.
class StockBalanceBatchTest : public ::testing::Test {
protected:
    void SetUp() override { fixture.fillDefault(); }

    BatchRun batch(QStringList arguments)
    {
        // BRINDLER_BATCH_PATH has to expand to a string literal naming the built executable, since
        // QStringLiteral takes it as one.
        return runBatch(QStringLiteral(BRINDLER_BATCH_PATH), fixture.site.folder(), arguments);
    }

    StockTakeSite fixture;
};

TEST_F(StockBalanceBatchTest, StockTakeFromLoadToReport)
{
    // Without --yes the load is expected to end with status 1 and write nothing, so store 001 has
    // no comparison rows yet.
    const BatchRun unanswered = batch({"stock-balance", "load", "--store", "001"});
    EXPECT_EQ(unanswered.status, 1) << unanswered.err.toStdString();
    EXPECT_TRUE(fixture.comparison("001").isEmpty());

    // With brands B1 to B2 only P1, P2 and P3 qualify: P4 is brand B3, P5 has no department and P6
    // no brand.
    const BatchRun load = batch({"stock-balance", "load", "--store", "001", "--brand", "B1", "B2", "--yes"});
    ASSERT_EQ(load.status, 0) << load.err.toStdString();
    EXPECT_EQ(fixture.comparison("001").keys(), (QStringList{"P1", "P2", "P3"}));

    fixture.writeFile("001#A1.#dt", {counted("P1", 4), counted("P3", 2.5)});
    fixture.writeFile("001#A2.#dt", {counted("P1", 1)});
    const BatchRun import = batch({"pda", "import", "--store", "001", "001#A1.#dt", "001#A2.#dt"});
    ASSERT_EQ(import.status, 0) << import.err.toStdString();
    EXPECT_TRUE(import.out.contains("2 files, 3 records, 3 counted into 3 rows")) << import.out.toStdString();
    // Both files count P1, 4 and 1, and the import adds them: 4 + 1 = 5.
    EXPECT_DOUBLE_EQ(fixture.comparison("001").value("P1").pdaBalance, 5);

    const QString csv = fixture.site.path("variance.csv");
    const BatchRun report = batch({"stock-balance", "report", "--store", "001", "--valued", "-o", csv});
    ASSERT_EQ(report.status, 0) << report.err.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // P1: 10 on the books, 5 counted, at average cost 4; P3: none on the
    // books, 2.5 counted, at unit cost 1.
    // The CSV carries the values in full (2.5, not the printed 3), the store
    // and the totals.
    EXPECT_TRUE(text.contains("\"P1\",\"Blue shirt\",\"RED\",\"L\",\"10\",\"5\",\"-5\",\"-20\"")) << text.toStdString();
    // The figures are counted minus books, times cost: P1 gives 5 − 10 = −5 and −5 × 4 = −20; P3
    // gives 2.5 − 0 = 2.5 and 2.5 × 1 = 2.5.
    EXPECT_TRUE(text.contains("\"P3\",\"Green cap\",\"RED\",\"L\",\"0\",\"2.5\",\"2.5\",\"2.5\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"STORE : 001")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"TOTAL :\"")) << text.toStdString();
}

// The built-in layout with its valued column shown leaves the least room:
// a 40-character description and figures in the billions print whole.
TEST_F(StockBalanceBatchTest, ReportPrintsLongDescriptionsAndLargeFiguresWhole)
{
    // Without --brand the load takes the default ranges and leaves four rows for 001, P1 to P4,
    // which the update below makes identical.
    ASSERT_EQ(batch({"stock-balance", "load", "--store", "001", "--yes"}).status, 0);
    const QString description = "STAINLESS STEEL KITCHEN KNIFE SET 5 PCS";
    // Every 001 row gets the same extreme values, which gives worked figures: 2345678 − (−1234567)
    // = 3580245 over, times 1234.5 = 4419812452.50; four rows make the totals −4938268, 9382712,
    // 14320980 and 17679249810.00.
    SqlQuery(fixture.site.databases().db(LogicalDb::Tmp))
        .prepare("Update Tmp_Stock_Pda Set M_Desc = ?, S_Balance = ?, S_AvgCost = ?, P_Balance = ? "
                 "Where S_Store = ?")
        .bind(0, description).bind(1, -1234567.0).bind(2, 1234.5).bind(3, 2345678.0).bind(4, "001").exec();

    const QString pdf = fixture.site.path("variance.pdf");
    const BatchRun report = batch({"stock-balance", "report", "--store", "001", "--valued", "-o", pdf});
    ASSERT_EQ(report.status, 0) << report.err.toStdString();
    QProcess pdftotext;
    // pdftotext must be on the path; -layout keeps each report line's columns together and '-'
    // sends the text to standard output, which is read once the process ends.
    pdftotext.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished());
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // Four items, each 3,580,245 over, valued at 1,234.50; then the totals.
    for (const char *whole : {"-1234567", "2345678", "3580245", "4419812452.50", "-4938268", "9382712", "14320980",
                              "17679249810.00"})
        EXPECT_TRUE(text.contains(whole)) << whole << "\n" << text.toStdString();
    EXPECT_EQ(text.count(description), 4) << text.toStdString();
    // No horizontal ellipsis anywhere means no field was shortened to fit its column.
    EXPECT_FALSE(text.contains(QChar(0x2026))) << text.toStdString();
}

TEST_F(StockBalanceBatchTest, UsageErrors)
{
    const struct {
        QStringList arguments;
        int status;
        const char *err;
    } cases[] = {
        {{"stock-balance"}, 2, "needs a subcommand"},
        {{"stock-balance", "load", "--yes"}, 2, "--store is required"},
        {{"stock-balance", "load", "--store", "001", "--brand", "B1"}, 2, "two codes"},
        {{"stock-balance", "report", "--store", "001"}, 2, "-o OUT"},
        {{"stock-balance", "report", "--store", "001", "-o", "x.doc"}, 2, ""},
        {{"pda", "import", "--store", "001"}, 2, "at least one FILE"},
        {{"pda", "import", "--store", "001", "missing.#dt"}, 2, "No such file"},
    };
    for (const auto &c : cases) {
        const BatchRun run = batch(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.join(' ').toStdString() << "\n" << run.err.toStdString();
        // An empty expected error matches any text, so the .doc case checks only that the status
        // is 2.
        EXPECT_TRUE(run.err.contains(QLatin1String(c.err))) << run.err.toStdString();
    }
}

} // namespace
} // namespace brindler::test
