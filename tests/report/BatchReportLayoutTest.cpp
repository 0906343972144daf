// brindler-batch report-layout on a real site folder.

#include "HandheldLayouts.h"
#include "LayoutFile.h"
#include "TempSite.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace brindler;
using namespace brindler::report;

namespace {
// Exit status and standard error of one run of the batch program.
struct BatchRun {
    int status;
    QString err;
};

// Runs the program at BATCH_PATH with --site set to the given folder, waits up to 60 seconds, and
// returns its exit code and its standard error decoded from the local 8-bit encoding.
BatchRun batch(const QString &site, const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(BATCH_PATH), QStringList{QStringLiteral("--site"), site} + arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
}
} // namespace

TEST(BatchReportLayout, ChecksWritesAndReportsBrokenLayoutFiles)
{
    brindler::test::TempSite site;
    const QString reports = site.path(QStringLiteral("Reports"));
    const QString data = QDir(reports).filePath(pdadata::FileName);
    const QString balance = QDir(reports).filePath(stockbalance::FileName);

    // Checking alone succeeds and names each report still on its built-in layout.
    BatchRun run = batch(site.folder(), {QStringLiteral("report-layout")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // The two handheld reports and the shelf labels.
    EXPECT_EQ(run.err.count(QStringLiteral("the built-in layout is used")), 3) << run.err.toStdString();

    // With --write the files written read back as the built-in layouts.
    run = batch(site.folder(), {QStringLiteral("report-layout"), QStringLiteral("--write")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(readLayoutFile(data), pdaPalmDataLayout());
    EXPECT_EQ(readLayoutFile(balance), pdaPalmStockBalanceLayout());

    // A file the users broke is named, and --write leaves it alone.
    QFile broken(data);
    // Truncated JSON, so the data layout file no longer reads.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("{ \"format\": ");
    broken.close();
    // Both the plain and the --write run exit 1, name the broken file first in the error and still
    // report the balance file as in use.
    for (const QStringList &arguments : {QStringList{QStringLiteral("report-layout")},
                                         QStringList{QStringLiteral("report-layout"), QStringLiteral("--write")}}) {
        run = batch(site.folder(), arguments);
        EXPECT_EQ(run.status, 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("error: The report layout file \"") + data)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(balance + QStringLiteral(": layout file in use"))) << run.err.toStdString();
    }

    // --force lets --write replace the broken file with the built-in layout.
    run = batch(site.folder(), {QStringLiteral("report-layout"), QStringLiteral("--write"), QStringLiteral("--force")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(readLayoutFile(data), pdaPalmDataLayout());
}
