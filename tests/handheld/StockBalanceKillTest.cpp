// A stock balance load killed half-way, then run again, leaves the store's
// comparison rows exactly as one uninterrupted load does, with the
// handheld counts of the killed load's predecessor cleared.

#include "ChildProcess.h"
#include "TestNames.h"
#include "StockBalanceFixture.h"

#include <csignal>
#include <gtest/gtest.h>

namespace brindler::test {
namespace {

class StockBalanceKillTest : public ::testing::TestWithParam<const char *> {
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

} // namespace
} // namespace brindler::test
