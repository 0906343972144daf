// brindler-batch pda new / list / print as a shop's script runs them:
// exit status, output, and the files they leave.

#include "BatchRun.h"
#include "DbfTable.h"
#include "HandheldEntry.h"
#include "HandheldFiles.h"
#include "HandheldFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace brindler::test {
namespace {

// Runs the batch program's pda subcommands against one seeded site, as a script would, and checks
// each run's exit status, standard output and standard error, plus the files it leaves behind. The
// site is created and seeded once for the whole suite, so both tests share its handheld folder and
// every file earlier steps left there. NewListAndPrint depends on its own order: the first new
// creates the file that the second new trips over and that both print runs read. fileText reads a
// file as UTF-8 and drops every carriage return, so comparisons only ever see newlines.
QString fileText(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll()).remove(QLatin1Char('\r'));
}

class HandheldBatchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        site = new TempSite;
        seedStockTake(*site);
    }
    static void TearDownTestSuite()
    {
        delete site;
        site = nullptr;
    }
    // Each call starts a fresh process of the binary built into BRINDLER_BATCH_PATH, in the site's
    // folder, with "pda" put before the given arguments.
    static BatchRun batch(QStringList arguments)
    {
        return runBatch(QStringLiteral(BRINDLER_BATCH_PATH), site->folder(), QStringList{"pda"} + arguments);
    }
    static inline TempSite *site = nullptr;
};

TEST_F(HandheldBatchTest, NewListAndPrint)
{
    const QString folder = handheldFolder(*site);
    const QString path = QDir(folder).filePath("01#A1.#dt");

    BatchRun run = batch({"new", "--store", "01", "--shelf", "A1"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, path + "\n");
    EXPECT_TRUE(recordsOf(path).isEmpty());

    // The file from the previous step is still there, so the same store and shelf now fail with
    // status 1.
    run = batch({"new", "--store", "01", "--shelf", "A1"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("error: File Exists ! ")) << run.err.toStdString();

    // 010#B2.#dt shows that listing store 01 matches by name prefix and so includes store 010's
    // file. The #dr file only shows up when --type Stock Receive is asked for.
    touch(folder, "010#B2.#dt");
    touch(folder, "01#C1.#dr");
    run = batch({"list", "--store", "01"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, QStringLiteral("01#A1.#dt\n010#B2.#dt\n"));
    run = batch({"list", "--store", "01", "--type", "Stock Receive"});
    EXPECT_EQ(run.out, QStringLiteral("01#C1.#dr\n"));

    {
        // The table is destroyed at the end of this block, before the batch process opens the same
        // file.
        DbfTable file(path);
        handheld::HandheldEntry::appendLine(file, {"P1", "Prepared mug", 3, 4.5, 2.5});
        handheld::HandheldEntry::appendLine(file, {"P3", "No cost yet", 1.5, 0, {}});
    }
    // The rows as a table, quantities through the site's picture "0" ...
    const QString csv = site->path("sheet.csv");
    // A bare file name is looked for in the handheld folder. The P3 entry was appended with no
    // cost, and the CSV shows that cost as 0.
    run = batch({"print", "01#A1.#dt", "-o", csv});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // (the CSV holds the quantity itself, 1.5, where the page prints 2)
    EXPECT_TRUE(fileText(csv).contains(QStringLiteral("\n\"NO\",\"CODE\",\"DESCRIPTION\",\"UNIT COST\",\"UNIT PRICE\",\"QUANTITY\"\n"
                                                      "\"1\",\"P1\",\"Prepared mug\",\"2.5\",\"4.5\",\"3\"\n"
                                                      "\"2\",\"P3\",\"No cost yet\",\"0\",\"0\",\"1.5\"\n")))
        << fileText(csv).toStdString();

    // ... and the printed page with its heading and total, read back from the PDF.
    const QString pdf = site->path("sheet.pdf");
    run = batch({"print", QDir(folder).filePath("01#A1.#dt"), "--format", "pdf", "-o", pdf});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // The trailing "-" makes pdftotext write the text to standard output. The wait allows up to 60
    // seconds.
    QProcess toText;
    toText.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(toText.waitForFinished(60000));
    const QString page = QString::fromUtf8(toText.readAllStandardOutput());
    for (const char *expected : {"Brindler Demo Trading", "Pda Palm Data Report By Shelf", "STORE :", "01 (Main Street)",
                                 "SHELF :", "CODE TYPE :", "Plu Code", "Physical Count By :", "Cross Checked By :",
                                 "Page : 1 of 1"})
        EXPECT_TRUE(page.contains(QLatin1String(expected))) << expected << "\n" << page.toStdString();
    // The regular expressions let any run of layout spaces sit between a label and its value.
    EXPECT_TRUE(page.contains(QRegularExpression("SHELF :\\s+A1\\s"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QRegularExpression("TOTAL :\\s+5\\s"))) << page.toStdString();
}

TEST_F(HandheldBatchTest, UsageErrors)
{
    // Each case gives the arguments after pda, the expected status and a fragment of standard
    // error. Usage mistakes exit with 2 and failed work exits with 1.
    const struct {
        QStringList arguments;
        int status;
        const char *err;
    } cases[] = {
        {{}, 2, "pda needs a subcommand"},
        {{"burn"}, 2, "Unknown pda subcommand"},
        {{"new", "--store", "01"}, 2, "--shelf is required"},
        {{"list", "--store", "01", "--type", "#zz"}, 2, "Unknown --type"},
        {{"print", "01#none.#dt", "-o", site->path("x.pdf")}, 1, "File not found"},
        {{"print", "01#A1.#dt", "-o", site->path("x.doc")}, 1, "x.doc"},
    };
    for (const auto &c : cases) {
        const BatchRun run = batch(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.err))) << run.err.toStdString();
    }
}

} // namespace
} // namespace brindler::test
