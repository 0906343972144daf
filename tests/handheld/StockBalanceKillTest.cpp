// A stock balance load killed half-way, then run again, leaves the store's
// comparison rows exactly as one uninterrupted load does, with the
// handheld counts of the killed load's predecessor cleared; a killed
// handheld import leaves no count behind.

#include "ChildProcess.h"
#include "TestNames.h"
#include "StockBalanceFixture.h"

#include <csignal>
#include <gtest/gtest.h>

namespace brindler::test {
namespace {

class StockTakeKillTest : public ::testing::Test {
protected:
    void SetUp() override { fixture.fillDefault(); }

    ChildEnd batch(QStringList arguments, const ChildProcess::Environment &environment = {})
    {
        arguments.prepend(fixture.site.folder());
        arguments.prepend(QStringLiteral("--site"));
        return runChild(QStringLiteral(BRINDLER_BATCH_PATH), arguments, environment);
    }

    const QStringList load{"stock-balance", "load", "--store", "001", "--yes"};
    StockTakeSite fixture;
};

class StockBalanceKillTest : public StockTakeKillTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(StockBalanceKillTest, RunAgainAfterAKillGivesTheRowsOfOneLoad)
{
    const ChildEnd first = batch(load);
    ASSERT_TRUE(first.exited && first.exitCode == 0) << first.output.toStdString();
    const auto loaded = fixture.comparison("001");
    ASSERT_EQ(loaded.size(), 4);

    fixture.writeFile("001#A1.#dt", {counted("P1", 4), counted("P4", 2)});
    const ChildEnd counts = batch({"pda", "import", "--store", "001", "001#A1.#dt"});
    ASSERT_TRUE(counts.exited && counts.exitCode == 0) << counts.output.toStdString();
    ASSERT_NE(fixture.comparison("001"), loaded);

    const ChildEnd killed = batch(load, {{"BRINDLER_FAULT_POINT", GetParam()}});
    ASSERT_FALSE(killed.exited) << "the load never reached " << GetParam() << ":\n" << killed.output.toStdString();
    ASSERT_EQ(killed.signal, SIGKILL);

    const ChildEnd again = batch(load);
    ASSERT_TRUE(again.exited && again.exitCode == 0) << again.output.toStdString();
    EXPECT_EQ(fixture.comparison("001"), loaded);
}

INSTANTIATE_TEST_SUITE_P(Points, StockBalanceKillTest,
                         ::testing::Values("balance.deleted", "balance.row-appended:2", "balance.row-updated:2"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return testNameOf(info.param); });

// An import killed after its first file is counted, or after its last,
// commits nothing: the same import run again counts every file once. (The
// counts are read only at the end: a reader meeting the rows of a killed
// import's transaction waits until the engine finds its process gone.)
TEST_F(StockTakeKillTest, KilledImportCountsEachFileOnceWhenRunAgain)
{
    const ChildEnd first = batch(load);
    ASSERT_TRUE(first.exited && first.exitCode == 0) << first.output.toStdString();
    fixture.writeFile("001#A1.#dt", {counted("P1", 4), counted("P4", 2)});
    fixture.writeFile("001#A2.#dt", {counted("P1", 1)});
    const QStringList import{"pda", "import", "--store", "001", "001#A1.#dt", "001#A2.#dt"};

    for (const char *point : {"handheld.file-counted", "handheld.file-counted:2"}) {
        const ChildEnd killed = batch(import, {{"BRINDLER_FAULT_POINT", point}});
        ASSERT_FALSE(killed.exited) << "the import never reached " << point << ":\n" << killed.output.toStdString();
    }
    const ChildEnd again = batch(import);
    ASSERT_TRUE(again.exited && again.exitCode == 0) << again.output.toStdString();
    const auto counts = fixture.comparison("001");
    EXPECT_EQ(counts.value(QStringLiteral("P1")).pdaBalance, 5);
    EXPECT_EQ(counts.value(QStringLiteral("P4")).pdaBalance, 2);
}

} // namespace
} // namespace brindler::test
