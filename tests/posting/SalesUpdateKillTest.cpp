// A post-sales run killed at points of its send and receive phases, then
// run again: no sales line reaches Stk_Movement twice, no line is left
// unsent, and what still differs is exactly what repair-sales lists (for
// stores whose log shows no completed receive); its update closes the gap.

#include "ChildProcess.h"
#include "TestNames.h"
#include "PostingFixture.h"

#include <csignal>
#include <map>
#include <set>

using namespace brindler;
using namespace brindler::test;

namespace {

const QStringList Stores{QStringLiteral("A001"), QStringLiteral("B002"), QStringLiteral("C003")};
const QStringList Links{QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3"), QStringLiteral("L4")};
constexpr double OpeningBalance = 100;

struct KillCase {
    const char *point;
    std::set<QString> storesToRepair;
};

void PrintTo(const KillCase &kill, std::ostream *out)
{
    *out << kill.point;
}

class SalesUpdateKillTest : public PostingFixture, public ::testing::WithParamInterface<KillCase> {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        for (const QString &store : Stores) {
            addStore(store, QStringLiteral("Store ") + store);
            for (int l = 0; l < Links.size(); ++l) {
                addMovement(store, Links[l], 0, OpeningBalance);
                // Two lines a PLU, so the file's sums differ from the lines.
                addSale({store, QStringLiteral("P%1").arg(l), Links[l], double(l + 1), 1.0, 2.0});
                addSale({store, QStringLiteral("P%1").arg(l), Links[l], double(2 * l + 3), 1.0, 2.0});
            }
        }
    }

    ChildEnd batch(const QStringList &arguments, const ChildProcess::Environment &environment = {})
    {
        return runChild(QStringLiteral(BRINDLER_BATCH_PATH),
                        QStringList{QStringLiteral("--site"), site->folder()} + arguments, environment);
    }

    QStringList postSales() const
    {
        return {QStringLiteral("post-sales"), QStringLiteral("--date"), Closing.toString(Qt::ISODate)};
    }

    QStringList repairSales(bool update) const
    {
        QStringList arguments{QStringLiteral("repair-sales"), QStringLiteral("--from"), Closing.toString(Qt::ISODate),
                              QStringLiteral("--to"), Closing.toString(Qt::ISODate)};
        for (const QString &store : Stores)
            arguments << QStringLiteral("--store") << store;
        if (update)
            arguments << QStringLiteral("--update") << QStringLiteral("--yes");
        return arguments;
    }

    // Sales quantity marked "T" per store and link id.
    std::map<std::pair<QString, QString>, double> markedSales()
    {
        SqlQuery query(stk());
        query.exec(QStringLiteral("Select Sdtl_Store, Sdtl_PluLinkId, Sum(Sdtl_Qty) From Pos_SalesDtl "
                                  "Where Sdtl_Update='T' Group by Sdtl_Store, Sdtl_PluLinkId"));
        std::map<std::pair<QString, QString>, double> sums;
        while (query.next())
            sums[{query.text(0).trimmed(), query.text(1).trimmed()}] = query.number(2);
        return sums;
    }

    // (store, PLU code) rows that repair-sales lists.
    std::set<std::pair<QString, QString>> repairList()
    {
        const ChildEnd listed = batch(repairSales(false));
        EXPECT_TRUE(listed.exited && listed.exitCode == 0) << listed.output.toStdString();
        std::set<std::pair<QString, QString>> rows;
        for (const QString &line : listed.output.split(QLatin1Char('\n'))) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.size() >= 5)
                rows.insert({fields[0].trimmed(), fields[1].trimmed()});
        }
        return rows;
    }

    std::set<QString> storesWithCompletedReceive()
    {
        std::set<QString> stores;
        for (const LogEntry &row : logRows())
            if (row.message.startsWith(QStringLiteral("Process In")) && row.status == 0)
                stores.insert(row.store.trimmed());
        return stores;
    }
};

TEST_P(SalesUpdateKillTest, ARunKilledThenRunAgainLeavesWhatTheRepairLists)
{
    const KillCase &kill = GetParam();
    const ChildEnd killed = batch(postSales(), {{QStringLiteral("BRINDLER_FAULT_POINT"), QString::fromLatin1(kill.point)}});
    ASSERT_FALSE(killed.exited) << "the run never reached " << kill.point << ":\n" << killed.output.toStdString();
    ASSERT_EQ(killed.signal, SIGKILL);

    const ChildEnd again = batch(postSales());
    ASSERT_TRUE(again.exited && again.exitCode == 0) << again.output.toStdString();
    for (const QString &store : Stores)
        EXPECT_EQ(unsentLines(store), 0) << store.toStdString();

    // Each store's sales reached stock movement whole or not at all: never
    // twice, never in part.
    const auto marked = markedSales();
    std::set<std::pair<QString, QString>> different;
    std::set<QString> storesBehind;
    for (const QString &store : Stores) {
        int posted = 0;
        for (int l = 0; l < Links.size(); ++l) {
            const double sold = marked.at({store, Links[l]});
            const double sale = movement(store, Links[l])->sale;
            EXPECT_TRUE(sale == 0 || sale == sold) << store.toStdString() << " " << Links[l].toStdString();
            posted += sale == sold;
            if (sale != sold)
                different.insert({store, QStringLiteral("P%1").arg(l)});
        }
        EXPECT_TRUE(posted == 0 || posted == Links.size()) << store.toStdString();
        if (posted == 0)
            storesBehind.insert(store);
    }
    EXPECT_EQ(storesBehind, kill.storesToRepair);
    EXPECT_EQ(repairList(), different);
    const std::set<QString> completed = storesWithCompletedReceive();
    for (const QString &store : storesBehind)
        EXPECT_EQ(completed.count(store), 0u) << store.toStdString() << " is behind but its log shows it received";

    const ChildEnd repaired = batch(repairSales(true));
    ASSERT_TRUE(repaired.exited && repaired.exitCode == 0) << repaired.output.toStdString();
    EXPECT_TRUE(repairList().empty());
    for (const QString &store : Stores)
        for (const QString &link : Links) {
            const double sold = marked.at({store, link});
            EXPECT_DOUBLE_EQ(movement(store, link)->sale, sold);
            EXPECT_DOUBLE_EQ(movement(store, link)->balance, OpeningBalance - sold);
        }
}

// Points are "name:pass"; stores are sent, then received, in code order.
INSTANTIATE_TEST_SUITE_P(
    Points, SalesUpdateKillTest,
    ::testing::Values(KillCase{"send.file-written:1", {}},
                      KillCase{"send.marked:2", {QStringLiteral("A001")}},
                      KillCase{"send.committed:2", {QStringLiteral("A001"), QStringLiteral("B002")}},
                      KillCase{"send.file-committed:3", {QStringLiteral("A001"), QStringLiteral("B002"), QStringLiteral("C003")}},
                      KillCase{"receive.batch-posted:2", {QStringLiteral("B002"), QStringLiteral("C003")}},
                      KillCase{"receive.committed:1", {QStringLiteral("B002"), QStringLiteral("C003")}}),
    [](const ::testing::TestParamInfo<KillCase> &info) { return testNameOf(info.param.point); });

} // namespace
