// An import of stock data killed half-way, then run again, leaves the same
// rows as one uninterrupted import of the file on a twin site: each item,
// category, department, supplier link and price row once.

#include "ChildProcess.h"
#include "Databases.h"
#include "ImportFixture.h"
#include "Sql.h"
#include "TestNames.h"

#include <QSqlRecord>
#include <csignal>
#include <gtest/gtest.h>

namespace brindler::test {
namespace {

// 1,300 lines: three commits of 500 lines, categories and departments
// first seen in every chunk.
QByteArray importFile()
{
    QByteArray text;
    for (int i = 1; i <= 1300; ++i)
        text += QStringLiteral("K%1,C%2,D%3,RED,x,Item %1,BLUE,XL\r\n")
                    .arg(i, 4, 10, QLatin1Char('0'))
                    .arg(i / 97)
                    .arg(i / 131)
                    .toUtf8();
    return text;
}

// Every row of a table as text, in key order; time stamps left out, as
// they tell the two runs apart.
QStringList tableText(const QSqlDatabase &db, const QString &table, const QString &order)
{
    SqlQuery query(db);
    query.exec(QStringLiteral("Select * From %1 Order By %2").arg(table, order));
    QStringList rows;
    while (query.next()) {
        const QSqlRecord record = query.raw().record();
        QStringList row;
        for (int i = 0; i < record.count(); ++i) {
            const QVariant value = query.value(i);
            const int type = value.metaType().id();
            // Date and time columns hold the moment of each run, so they would always differ
            // between the killed site and its twin.
            if (type == QMetaType::QDateTime || type == QMetaType::QDate || type == QMetaType::QTime)
                continue;
            row << record.fieldName(i) + QLatin1Char('=') + (value.isNull() ? QStringLiteral("<null>") : value.toString());
        }
        // One string per row, columns joined by |, so a failed comparison shows which row differs.
        rows << row.join(QLatin1Char('|'));
    }
    return rows;
}

class ImportKillTest : public ::testing::TestWithParam<const char *> {
protected:
    ChildEnd import(const TempSite &site, const ChildProcess::Environment &environment = {})
    {
        // The same content is written before every run, so the rerun on the killed site reads what
        // the killed run read.
        const QString file = writeSiteFile(site, QStringLiteral("items.txt"), importFile());
        // The batch program runs as a child process so a fault point can kill it without ending
        // the test.
        return runChild(QStringLiteral(BRINDLER_BATCH_PATH),
                        {"--site", site.folder(), "import-stock", file, "--customer", "MERLE", "--supplier", "SUP1",
                         "--price-level", "RETAIL"},
                        environment);
    }

    TempSite killedSite{SiteContent::Empty};
    TempSite twinSite{SiteContent::Empty};
};

TEST_P(ImportKillTest, RunAgainAfterAKillGivesTheRowsOfOneImport)
{
    // The fault point named in the environment makes the child die at that place. The test expects
    // SIGKILL there, not an exit.
    const ChildEnd killed = import(killedSite, {{"BRINDLER_FAULT_POINT", GetParam()}});
    // An exit means the fault point was never reached, and the rerun would prove nothing.
    ASSERT_FALSE(killed.exited) << "the import never reached " << GetParam() << ":\n" << killed.output.toStdString();
    ASSERT_EQ(killed.signal, SIGKILL);
    // No fault point this time. The rerun must finish cleanly over whatever the killed run
    // committed.
    const ChildEnd again = import(killedSite);
    ASSERT_TRUE(again.exited && again.exitCode == 0) << again.output.toStdString();

    const ChildEnd once = import(twinSite);
    ASSERT_TRUE(once.exited && once.exitCode == 0) << once.output.toStdString();

    const QSqlDatabase killedApp = killedSite.databases().db(LogicalDb::App);
    const QSqlDatabase twinApp = twinSite.databases().db(LogicalDb::App);
    // All 1300 codes are present once, whatever had been committed before the kill.
    EXPECT_EQ(stockCodes(killedApp).size(), 1300);
    const std::pair<const char *, const char *> tables[] = {{"Mas_Stock", "M_PluCode"},
                                                            {"Mas_Category", "M_Code"},
                                                            {"Mas_Department", "M_Code"},
                                                            {"Mas_Stock_Supp", "M_PluCode"},
                                                            {"Mas_Stock_Price", "M_PluCode"}};
    // Each table's rows must equal the twin site's rows, which came from one uninterrupted run.
    for (const auto &[table, order] : tables)
        EXPECT_EQ(tableText(killedApp, table, order), tableText(twinApp, table, order)) << table;
}

// Kill points: before the first commit, right after the first chunk's commit, and inside a later
// 500-line chunk.
INSTANTIATE_TEST_SUITE_P(Points, ImportKillTest,
                         ::testing::Values("import.line-inserted:3", "import.chunk-committed:1",
                                           "import.line-inserted:777"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return testNameOf(info.param); });

} // namespace
} // namespace brindler::test
