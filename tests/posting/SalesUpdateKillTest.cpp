// post-sales cut short, then run once more: every sales line of the date
// reaches Stk_Movement exactly once, in every column the receive phase
// writes, and the log holds one completed send and one completed receive
// per store. Runs are killed at named points, at random instants, and
// between the two steps of their two-phase commits (with the parts left
// in limbo settled by hand in either direction first); a store whose
// folder cannot be made is the only store left, and the next run posts it.

#include "ChildProcess.h"
#include "PostingFixture.h"
#include "TestNames.h"

#include <QSqlDriver>
#include <QThread>
#include <csignal>
#include <ibase.h>
#include <map>
#include <random>

using namespace brindler;
using namespace brindler::test;

namespace {

// Three stores, so a named point with a pass above one (":2", ":3") lands on a later store while
// earlier stores have already passed it.
const QStringList Stores{QStringLiteral("A001"), QStringLiteral("B002"), QStringLiteral("C003")};
// Only the first three links get a movement row in SetUp, so L4 exercises the insert path and the
// others the update path.
const QStringList Links{QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3"), QStringLiteral("L4")};
// A link with a row is expected to end at this balance less its summed quantity; L4 starts from 0,
// so its balance ends negative.
constexpr double OpeningBalance = 100;

// What one store and link must hold after the date is posted.
struct Expected {
    // Sums over the two sale lines of one store and link. The receive phase must write them into
    // both the period columns and the year columns.
    double sale = 0, disc = 0, amount = 0, cost = 0;
    bool hasRow = false; // a movement row before the run
};

// Every test starts from the same three stores, twelve links and 26 sale lines, with the expected
// sums already worked out in m_expected.
class SalesUpdateKillTest : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        for (const QString &store : Stores) {
            addStore(store, QStringLiteral("Store ") + store);
            for (int l = 0; l < Links.size(); ++l) {
                // operator[] creates the entry with zero sums. expectPostedOnce later finds it
                // with at() by the same (store, link) key.
                Expected &expected = m_expected[{store, Links[l]}];
                // L4 has no movement row yet: the run creates it.
                if (l < 3) {
                    // The sale column starts at 0, so after one posting it must equal e.sale
                    // exactly; a second posting would double it.
                    addMovement(store, Links[l], 0, OpeningBalance);
                    expected.hasRow = true;
                }
                // Two lines a PLU, with discounts, so the file's sums differ from the lines.
                for (int k = 0; k < 2; ++k) {
                    Sale sale{store, QStringLiteral("P%1").arg(l), Links[l], double(l + 1 + 2 * k), 1.25,
                              10.5 * (l + 1) + k};
                    sale.discByMny = 0.25 * k;
                    sale.discSubTotal = 0.5;
                    addSale(sale);
                    // For L1 (l = 0): the quantities are 1 and 3 at cost 1.25; the net prices are
                    // 10.5 and 11.5; the money discounts are 0 and 0.25; each line has a 0.5
                    // subtotal discount. That gives sale 4, disc 1.25, amount 21.0, cost 5.0 and
                    // balance 96.
                    const double qty = sale.qty.toDouble();
                    expected.sale += qty;
                    expected.disc += sale.discByMny.toDouble() + sale.discSubTotal.toDouble();
                    // Only the subtotal discount is taken off the net price; the money discount
                    // counts toward disc but not toward amount.
                    expected.amount += sale.netPrice.toDouble() - sale.discSubTotal.toDouble();
                    expected.cost += qty * sale.unitCost.toDouble();
                }
            }
            // Lines that are never posted: another date, a void, an item type of its own.
            addSale({store, QStringLiteral("P0"), Links[0], 50.0, 1.0, 1.0, 0.0, 0.0, QStringLiteral("VD")});
            // This line and the void above are the two that expectPostedOnce expects unsentLines
            // to still count after every posting.
            addSale({store, QStringLiteral("P0"), Links[0], 60.0, 1.0, 1.0, 0.0, 0.0, QStringLiteral("NS"),
                     QStringLiteral("SV")});
        }
    }

    // Puts --site before the given command, for batch commands other than post-sales.
    ChildEnd batch(const QStringList &arguments, const ChildProcess::Environment &environment = {})
    {
        return runChild(QStringLiteral(BRINDLER_BATCH_PATH),
                        QStringList{QStringLiteral("--site"), site->folder()} + arguments, environment);
    }

    // Kept apart from runPostSales so the random-instant test can start a ChildProcess with the
    // same arguments and kill it before it ends.
    QStringList postSales() const
    {
        return {QStringLiteral("--site"), site->folder(), QStringLiteral("post-sales"), QStringLiteral("--date"),
                Closing.toString(Qt::ISODate)};
    }

    ChildEnd runPostSales(const ChildProcess::Environment &environment = {})
    {
        return runChild(QStringLiteral(BRINDLER_BATCH_PATH), postSales(), environment);
    }

    // Every column the receive phase writes, for every store and link.
    void expectPostedOnce(const QStringList &stores = Stores)
    {
        // Prepared once and then bound, executed and closed for each of the twelve store and link
        // pairs.
        SqlQuery query(stk());
        query.prepare(QStringLiteral(
            "Select S_Sale, S_Sale_Disc, S_Sale_Amt, S_Sale_Cost, S_Balance, S_YSale, S_YSale_Disc, S_YSale_Amt, "
            "S_YSale_Cost, S_LsDate From Stk_Movement Where S_Store=? And S_PluLinkId=?"));
        for (const QString &store : stores)
            for (const QString &link : Links) {
                const Expected &e = m_expected.at({store, link});
                query.bind(0, store).bind(1, link).exec();
                // An ASSERT in this void helper returns from the helper only, so a missing row
                // ends the remaining checks of this call.
                ASSERT_TRUE(query.next()) << store.toStdString() << " " << link.toStdString() << " has no row";
                const std::string where = store.toStdString() + " " + link.toStdString();
                // L4 had no row, so its balance starts from 0. For example, its quantities 4 and 6
                // give sale 10 and balance -10.
                const double opening = e.hasRow ? OpeningBalance : 0;
                EXPECT_NEAR(query.number(0), e.sale, 1e-9) << where;
                EXPECT_NEAR(query.number(1), e.disc, 1e-9) << where;
                EXPECT_NEAR(query.number(2), e.amount, 1e-9) << where;
                EXPECT_NEAR(query.number(3), e.cost, 1e-9) << where;
                EXPECT_NEAR(query.number(4), opening - e.sale, 1e-9) << where;
                // The year columns must equal the period columns, because every row starts with a
                // sale of 0 and is posted once.
                EXPECT_NEAR(query.number(5), e.sale, 1e-9) << where;
                EXPECT_NEAR(query.number(6), e.disc, 1e-9) << where;
                EXPECT_NEAR(query.number(7), e.amount, 1e-9) << where;
                EXPECT_NEAR(query.number(8), e.cost, 1e-9) << where;
                EXPECT_EQ(query.value(9).toDateTime().date(), Closing) << where;
                // Closed before the next bind so each exec starts a fresh cursor.
                query.close();
            }
        // Two per store: the void line and the line of the other item type.
        for (const QString &store : stores)
            EXPECT_EQ(unsentLines(store), 2) << store.toStdString() << ": only the two lines never posted stay 'F'";
    }

    // One completed send and one completed receive per store: the log says
    // what was done, once.
    void expectLoggedOnce(const QStringList &stores = Stores)
    {
        // Only status-0 (completed) rows are counted. Store and message are trimmed before they
        // are compared.
        std::map<std::pair<QString, QString>, int> completed;
        for (const LogEntry &row : logRows())
            if (row.status == 0)
                ++completed[{row.store.trimmed(), row.message.trimmed()}];
        for (const QString &store : stores) {
            // operator[] gives 0 for a pair never logged, so a missing row fails with 0 and a
            // doubled row with 2.
            EXPECT_EQ((completed[{store, posting::sendMessage(Closing)}]), 1) << store.toStdString();
            EXPECT_EQ((completed[{store, posting::receiveMessage(Closing)}]), 1) << store.toStdString();
        }
    }

    // Counts the transactions in state 1 (limbo): prepared in a two-phase commit but never settled
    // in the chosen database.
    int limboParts(LogicalDb which)
    {
        return SqlQuery::scalar(dbs().db(which),
                                QStringLiteral("Select Count(*) From RDB$Transactions Where RDB$Transaction_State=1"))
            .toInt();
    }

    // Commits or rolls back the Stk part of a transaction left in limbo, as
    // an administrator's tool would, leaving its His part in limbo.
    void settleStkPart(bool commit)
    {
        const QSqlDatabase db = stk();
        // Takes the highest limbo id. The limbo test first asserts there is exactly one, so this
        // is the one the kill left.
        const qint64 id = SqlQuery::scalar(db, QStringLiteral("Select Max(RDB$Transaction_Id) From RDB$Transactions "
                                                              "Where RDB$Transaction_State=1"))
                              .toLongLong();
        ASSERT_GT(id, 0);
        // The Qt driver's native Firebird database handle, wrapped in a QVariant.
        const QVariant handle = db.driver()->handle();
        isc_db_handle dbHandle = *static_cast<const isc_db_handle *>(handle.constData());
        isc_tr_handle tr = 0;
        ISC_STATUS_ARRAY status{};
        const ISC_LONG number = ISC_LONG(id);
        // Reconnects to the limbo transaction by its id through the test's open connection. Zero
        // status means success.
        ASSERT_EQ(isc_reconnect_transaction(status, &dbHandle, &tr, sizeof number, reinterpret_cast<const char *>(&number)), 0);
        // Settles only the Stk side, so the next run meets databases that disagree: one part
        // settled and the His part still in limbo.
        ASSERT_EQ(commit ? isc_commit_transaction(status, &tr) : isc_rollback_transaction(status, &tr), 0);
    }

    // Keyed by (store, link) and filled in SetUp.
    std::map<std::pair<QString, QString>, Expected> m_expected;
};

// ---------------------------------------------------------------- named points

class NamedPointKillTest : public SalesUpdateKillTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(NamedPointKillTest, RunningAgainPostsEveryStoreOnce)
{
    // BRINDLER_FAULT_POINT names where the child must stop. It is expected to die there by SIGKILL
    // rather than exit.
    const ChildEnd killed = runPostSales({{QStringLiteral("BRINDLER_FAULT_POINT"), QString::fromLatin1(GetParam())}});
    // A child that exited never reached the point, so the case would prove nothing.
    ASSERT_FALSE(killed.exited) << "the run never reached " << GetParam() << ":\n" << killed.output.toStdString();
    ASSERT_EQ(killed.signal, SIGKILL);

    // The same run without a fault must complete and leave each line posted and logged once, with
    // no limbo part left in either database.
    const ChildEnd again = runPostSales();
    ASSERT_TRUE(again.exited && again.exitCode == 0) << again.output.toStdString();
    expectPostedOnce();
    expectLoggedOnce();
    EXPECT_EQ(limboParts(LogicalDb::Stk), 0);
    EXPECT_EQ(limboParts(LogicalDb::His), 0);

    // A third run finds nothing to do and changes nothing.
    const ChildEnd third = runPostSales();
    // The sent lines are no longer 'F' and each store's file already exists, so the movement must
    // stay as the second run left it.
    ASSERT_TRUE(third.exited && third.exitCode == 0) << third.output.toStdString();
    expectPostedOnce();
}

// Stores are sent, then received, in code order; ":n" is the pass.
INSTANTIATE_TEST_SUITE_P(Points, NamedPointKillTest,
                         ::testing::Values("send.file-written:1", "send.marked:2", "send.marked:3", "send.prepared:1",
                                           "send.committed:1", "send.file-committed:1", "send.file-committed:3",
                                           "receive.batch-posted:2", "receive.store-posted:2",
                                           "receive.prepared:1", "receive.first-committed:1",
                                           "receive.committed:1", "send.first-committed:1"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return testNameOf(info.param); });

// ------------------------------------------------------------------ limbo

struct LimboCase {
    // A named fault point that is expected to leave one prepared part in each database.
    const char *point;
    // What is done by hand to the Stk part before the next run: nothing, commit, or roll back.
    enum { Leave, CommitStk, RollBackStk } stk;
};

// Lets gtest print a case as point/way in its messages instead of raw bytes.
void PrintTo(const LimboCase &c, std::ostream *out)
{
    *out << c.point << "/" << int(c.stk);
}

std::string limboCaseName(const ::testing::TestParamInfo<LimboCase> &info)
{
    // Indexed by the enum value, so the order must stay Leave, CommitStk, RollBackStk.
    const char *const ways[] = {"Left", "StkCommitted", "StkRolledBack"};
    return testNameOf(info.param.point) + ways[info.param.stk];
}

class LimboKillTest : public SalesUpdateKillTest, public ::testing::WithParamInterface<LimboCase> {};

TEST_P(LimboKillTest, TheNextRunSettlesWhatTheKillLeftInLimbo)
{
    const LimboCase &c = GetParam();
    const ChildEnd killed = runPostSales({{QStringLiteral("BRINDLER_FAULT_POINT"), QString::fromLatin1(c.point)}});
    ASSERT_FALSE(killed.exited) << killed.output.toStdString();
    dbs().openAliases();
    // Exactly one part in each database, so settleStkPart's Max picks the one left by this kill.
    ASSERT_EQ(limboParts(LogicalDb::Stk), 1);
    ASSERT_EQ(limboParts(LogicalDb::His), 1);
    // In the Leave case both parts stay in limbo for the next run to settle.
    if (c.stk != LimboCase::Leave)
        settleStkPart(c.stk == LimboCase::CommitStk);

    // Whichever way the Stk part was settled, the next run must end with no limbo and every line
    // posted and logged once.
    const ChildEnd again = runPostSales();
    ASSERT_TRUE(again.exited && again.exitCode == 0) << again.output.toStdString();
    EXPECT_EQ(limboParts(LogicalDb::Stk), 0);
    EXPECT_EQ(limboParts(LogicalDb::His), 0);
    expectPostedOnce();
    expectLoggedOnce();
}

INSTANTIATE_TEST_SUITE_P(Cases, LimboKillTest,
                         ::testing::Values(LimboCase{"send.prepared:1", LimboCase::Leave},
                                           LimboCase{"send.prepared:1", LimboCase::CommitStk},
                                           LimboCase{"send.prepared:1", LimboCase::RollBackStk},
                                           LimboCase{"receive.prepared:1", LimboCase::Leave},
                                           LimboCase{"receive.prepared:1", LimboCase::CommitStk},
                                           LimboCase{"receive.prepared:1", LimboCase::RollBackStk}),
                         limboCaseName);

TEST_F(SalesUpdateKillTest, TheLogCanBeReadAfterAKillBetweenPrepareAndCommit)
{
    const ChildEnd killed = runPostSales({{QStringLiteral("BRINDLER_FAULT_POINT"), QStringLiteral("receive.prepared:1")}});
    ASSERT_FALSE(killed.exited) << killed.output.toStdString();
    // The log is asked for by the current date, while parts of the killed transaction may still be
    // in limbo; the command must still succeed.
    const ChildEnd log =
        batch({QStringLiteral("sales-log"), QStringLiteral("--date"), QDate::currentDate().toString(Qt::ISODate)});
    ASSERT_TRUE(log.exited && log.exitCode == 0) << log.output.toStdString();
    // Both databases had prepared: the posting stands, with its rows.
    for (const QString &store : Stores)
        EXPECT_TRUE(log.output.contains(store + QLatin1Char('\t') + posting::receiveMessage(Closing)))
            << log.output.toStdString();
    // Reopens the aliases before the rows are read here.
    dbs().openAliases();
    expectPostedOnce();
    expectLoggedOnce();
}

TEST_F(SalesUpdateKillTest, TheRepairSettlesWhatAKillLeftInLimboAndChangesNothingThatIsRight)
{
    const ChildEnd killed = runPostSales({{QStringLiteral("BRINDLER_FAULT_POINT"), QStringLiteral("receive.prepared:1")}});
    ASSERT_FALSE(killed.exited) << killed.output.toStdString();
    // Repairs one day for all three stores. --update and --yes let it write without asking.
    QStringList repair{QStringLiteral("repair-sales"), QStringLiteral("--from"), Closing.toString(Qt::ISODate),
                       QStringLiteral("--to"), Closing.toString(Qt::ISODate)};
    for (const QString &store : Stores)
        repair << QStringLiteral("--store") << store;
    repair << QStringLiteral("--update") << QStringLiteral("--yes");
    const ChildEnd repaired = batch(repair);
    ASSERT_TRUE(repaired.exited && repaired.exitCode == 0) << repaired.output.toStdString();
    dbs().openAliases();
    // The repair must settle both limbo parts.
    EXPECT_EQ(limboParts(LogicalDb::Stk), 0);
    EXPECT_EQ(limboParts(LogicalDb::His), 0);

    // The run that follows must find the repaired day posted exactly once: nothing lost and
    // nothing doubled.
    const ChildEnd again = runPostSales();
    ASSERT_TRUE(again.exited && again.exitCode == 0) << again.output.toStdString();
    expectPostedOnce();
    expectLoggedOnce();
}

// ---------------------------------------------------------- random instants

TEST_F(SalesUpdateKillTest, RunsKilledAtRandomInstantsLeaveNothingLostOrDoubled)
{
    // BRINDLER_KILL_SEED repeats a failing sequence.
    const unsigned seed = qEnvironmentVariableIsSet("BRINDLER_KILL_SEED")
                              ? unsigned(qEnvironmentVariableIntValue("BRINDLER_KILL_SEED"))
                              : 20091130u;
    // Seeded from BRINDLER_KILL_SEED or a fixed default, so the same delays come back on each run.
    std::mt19937 random(seed);
    // A run here takes about 150 ms to 250 ms, its start included.
    std::uniform_int_distribution<int> delayMs(5, 250);
    // Six runs are each killed after 5 to 250 ms. A run may be cut at any step, or may already
    // have finished, in which case the signal changes nothing.
    for (int kill = 0; kill < 6; ++kill) {
        ChildProcess run(QStringLiteral(BRINDLER_BATCH_PATH), postSales());
        QThread::msleep(unsigned(delayMs(random)));
        run.signal(SIGKILL);
        // Waits for the killed child so the next run does not overlap it.
        run.wait();
    }
    // The seed goes into the failure message so the sequence can be replayed.
    const ChildEnd last = runPostSales();
    ASSERT_TRUE(last.exited && last.exitCode == 0) << "seed " << seed << "\n" << last.output.toStdString();
    expectPostedOnce();
    expectLoggedOnce();
}

// ------------------------------------------------------- one store's trouble

TEST_F(SalesUpdateKillTest, AStoreWhoseFolderCannotBeMadeIsTheOnlyOneLeftAndTheNextRunPostsIt)
{
    // A file where C003's folder belongs: nobody, not even root, can make it.
    QDir().mkpath(site->folder() + QStringLiteral("/Data/Z"));
    // A plain file stands at the path the store's folder needs, so making the folder fails
    // whatever the permissions are.
    const QString blocker = site->folder() + QStringLiteral("/Data/Z/C003");
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const ChildEnd first = runPostSales();
    ASSERT_TRUE(first.exited) << first.output.toStdString();
    // Exit code 1 marks a run that left a store unfinished. The output must name C003 and tell the
    // user to run again.
    EXPECT_EQ(first.exitCode, 1);
    EXPECT_TRUE(first.output.contains(QStringLiteral("C003"))) << first.output.toStdString();
    EXPECT_TRUE(first.output.contains(QStringLiteral("again"))) << first.output.toStdString();
    // A001 and B002 are posted and logged exactly once despite C003's failure.
    expectPostedOnce({QStringLiteral("A001"), QStringLiteral("B002")});
    expectLoggedOnce({QStringLiteral("A001"), QStringLiteral("B002")});
    // C003 must have a code-9 row whose memo holds "Cannot Create".
    bool loggedError = false;
    for (const LogEntry &row : logRows())
        loggedError = loggedError || (row.store.trimmed() == QLatin1String("C003") && row.status == 9 &&
                                      row.memo.toString().contains(QStringLiteral("Cannot Create")));
    EXPECT_TRUE(loggedError);

    // Once the file is gone, the next run posts C003. It must also leave A001 and B002 unchanged,
    // as expectPostedOnce checks all three stores.
    ASSERT_TRUE(QFile::remove(blocker));
    const ChildEnd second = runPostSales();
    ASSERT_TRUE(second.exited && second.exitCode == 0) << second.output.toStdString();
    expectPostedOnce();
    expectLoggedOnce();
}

} // namespace
