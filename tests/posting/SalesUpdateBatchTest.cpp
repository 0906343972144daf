// post-sales and sales-log of brindler-batch as cron and a shell see them:
// output, exit status, and the site lock shared with the window program.

#include "BatchRun.h"
#include "JobLock.h"
#include "PostingFixture.h"

#include <QCoreApplication>

using namespace brindler;
using namespace brindler::test;

namespace {

// Each test runs the built batch binary against the fixture's temporary site.
class SalesUpdateBatchTest : public PostingFixture {
protected:
    // runBatch gets the binary path and the site folder and returns the exit status with the
    // captured out and err.
    BatchRun batch(const QStringList &arguments)
    {
        return runBatch(QStringLiteral(BRINDLER_BATCH_PATH), site->folder(), arguments);
    }
};

// Two stores each have one sale on link 1-1, 2 units at A001 and 3 at B002.
TEST_F(SalesUpdateBatchTest, PostsTheChosenStoresAndPrintsTheLog)
{
    addStore(QStringLiteral("A001"), QStringLiteral("Main"));
    addStore(QStringLiteral("B002"), QStringLiteral("Bay"));
    addSale({QStringLiteral("A001"), QStringLiteral("1"), QStringLiteral("1-1"), 2.0, 1.0, 4.0});
    addSale({QStringLiteral("B002"), QStringLiteral("1"), QStringLiteral("1-1"), 3.0, 1.0, 4.0});

    // With --store B002 only B002 is posted, so A001 has no movement row afterwards.
    const BatchRun first = batch({QStringLiteral("post-sales"), QStringLiteral("--date"), QStringLiteral("2009-11-30"),
                                  QStringLiteral("--store"), QStringLiteral("B002")});
    EXPECT_EQ(first.status, 0) << first.err.toStdString();
    EXPECT_FALSE(movement(QStringLiteral("A001"), QStringLiteral("1-1")));
    EXPECT_DOUBLE_EQ(movement(QStringLiteral("B002"), QStringLiteral("1-1"))->sale, 3.0);

    // Without --store every store runs: A001 sends with code 0 "Normal End", while B002 reports
    // code 1 "File Exists" and its sale stays at 3, not 6, so a repeated date is not posted twice.
    const BatchRun second = batch({QStringLiteral("post-sales"), QStringLiteral("--date"), QStringLiteral("2009-11-30")});
    EXPECT_EQ(second.status, 0) << second.err.toStdString();
    EXPECT_TRUE(second.out.contains(QStringLiteral("A001\tsend\t0\tNormal End"))) << second.out.toStdString();
    EXPECT_TRUE(second.out.contains(QStringLiteral("B002\tsend\t1\tFile Exists"))) << second.out.toStdString();
    EXPECT_DOUBLE_EQ(movement(QStringLiteral("A001"), QStringLiteral("1-1"))->sale, 2.0);
    EXPECT_DOUBLE_EQ(movement(QStringLiteral("B002"), QStringLiteral("1-1"))->sale, 3.0);

    // The rows carry the time they were written: today.
    const BatchRun log = batch({QStringLiteral("sales-log"), QStringLiteral("--date"),
                                QDate::currentDate().toString(Qt::ISODate)});
    // The log is asked for today's date because its rows carry the time they were written, not the
    // sales date; the two runs give five lines, the first being B002's "Normal End" and the fourth
    // its "File Exists".
    EXPECT_EQ(log.status, 0);
    const QStringList lines = log.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("\tB002\tProcess Out Sales Date 11/30/2009\t0\tNormal End\t")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[3].contains(QStringLiteral("\tB002\tProcess Out Sales Date 11/30/2009\t1\tFile Exists")))
        << lines[3].toStdString();
}

// A trigger raises an exception on inserting link FAIL-1, so the receive phase ends with code 9;
// that becomes exit status 1 and an "error: " line on stderr.
TEST_F(SalesUpdateBatchTest, CodeNineGivesExitStatusOne)
{
    addStore(QStringLiteral("A001"), QStringLiteral("Main"));
    addSale({QStringLiteral("A001"), QStringLiteral("1"), QStringLiteral("FAIL-1"), 2.0, 1.0, 4.0});
    SqlQuery(stk()).exec(QStringLiteral("CREATE EXCEPTION REFUSED_LINE 'line refused'"));
    SqlQuery(stk()).exec(QStringLiteral("CREATE TRIGGER REFUSE_LINE FOR STK_MOVEMENT BEFORE INSERT AS BEGIN "
                                        "IF (NEW.S_PLULINKID = 'FAIL-1') THEN EXCEPTION REFUSED_LINE; END"));
    const BatchRun run = batch({QStringLiteral("post-sales"), QStringLiteral("--date"), QStringLiteral("2009-11-30")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.contains(QStringLiteral("A001\treceive\t9\tError End (Read Memo)"))) << run.out.toStdString();
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("error: "))) << run.err.toStdString();
}

// The sales update lock is taken in this test process under the job's name, so the refusal names
// this process id and the one unsent A001 line stays unsent.
TEST_F(SalesUpdateBatchTest, RefusedWhileTheSiteIsBeingUpdated)
{
    addStore(QStringLiteral("A001"), QStringLiteral("Main"));
    addSale({QStringLiteral("A001"), QStringLiteral("1"), QStringLiteral("1-1"), 2.0, 1.0, 4.0});
    JobLock window(site->folder(), posting::SalesUpdateJob, posting::SalesUpdateJobName);
    window.acquire();
    const BatchRun run = batch({QStringLiteral("post-sales"), QStringLiteral("--date"), QStringLiteral("2009-11-30")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("already running on this site (process %1 ").arg(QCoreApplication::applicationPid())))
        << run.err.toStdString();
    EXPECT_EQ(unsentLines(QStringLiteral("A001")), 1);
}

// Without --date, with a date not in ISO form, or running sales-log with no date, the status is 2;
// an unknown store gives 1; none of these writes a log row.
TEST_F(SalesUpdateBatchTest, UsageErrors)
{
    addStore(QStringLiteral("A001"), QStringLiteral("Main"));
    const std::pair<QStringList, int> cases[] = {
        {{QStringLiteral("post-sales")}, 2},
        {{QStringLiteral("post-sales"), QStringLiteral("--date"), QStringLiteral("30/11/2009")}, 2},
        {{QStringLiteral("sales-log")}, 2},
        {{QStringLiteral("post-sales"), QStringLiteral("--date"), QStringLiteral("2009-11-30"), QStringLiteral("--store"),
          QStringLiteral("ZZZ")}, 1},
    };
    for (const auto &[arguments, status] : cases) {
        const BatchRun run = batch(arguments);
        EXPECT_EQ(run.status, status) << arguments.join(QLatin1Char(' ')).toStdString() << run.err.toStdString();
    }
    EXPECT_TRUE(logRows().empty());
}

} // namespace
