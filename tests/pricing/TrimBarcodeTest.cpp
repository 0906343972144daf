// Trim multiple barcode on a real site. A trigger of the test's own logs
// every update of MAS_STOCK_BARCODE, so the tests see that each row is
// posted exactly once per walk, changed or not.

#include "Databases.h"
#include "PricingFixture.h"
#include "RecordingUserPort.h"
#include "Sql.h"
#include "SiteConfig.h"
#include "TrimBarcode.h"

#include <gtest/gtest.h>

namespace brindler::test {
namespace {

using pricing::TrimBarcode;

// Each case pairs an input with what trimmed() must give: characters with codes 0 to 32 go from
// both ends, while an inner space or tab stays, as in "12 34" and the tab between 77 and 88.
TEST(TrimBarcodeText, StripsCodesUpTo32AtBothEndsOnly)
{
    struct Case {
        QString in;
        QString out;
    } cases[] = {
        {QStringLiteral(" 123 "), QStringLiteral("123")},
        {QStringLiteral("     "), QString()},
        {QString(), QString()},
        {QStringLiteral("12 34"), QStringLiteral("12 34")},
        {QStringLiteral("\t\r\n 77\t88\x01"), QStringLiteral("77\t88")},
        {QString(QChar(0)) + QStringLiteral("5") + QChar(31) + QChar(32), QStringLiteral("5")},
        // Code 33 and above stay, DEL (127) included.
        {QStringLiteral("!x\x7f"), QStringLiteral("!x\x7f")},
    };
    // The input goes out with a failure, so a failing case can be told apart from the others.
    for (const Case &c : cases)
        EXPECT_EQ(TrimBarcode::trimmed(c.in), c.out) << c.in.toStdString();
}

// Gives each test a fresh site with empty content and, on it, a log of every update to
// Mas_Stock_Barcode, which posts() reads back.
class TrimBarcodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The log keeps the item key with the barcode before and after each update.
        execAll(app(), {QStringLiteral("Create Table Test_Post_Log (K VarChar(56), Old_B VarChar(40), New_B VarChar(40))")});
        // Fires after each updated row, including an update that writes the same barcode back, so
        // a row left as it was still leaves one log row; a refused update leaves none, as the
        // collision tests below rely on.
        execAll(app(), {QStringLiteral("Create Trigger Test_Post_Log_Au For Mas_Stock_Barcode After Update As "
                                       "Begin Insert Into Test_Post_Log Values (Old.M_PluLinkId, Old.M_Barcode, "
                                       "New.M_Barcode); End")});
    }

    QSqlDatabase app() { return site.databases().db(LogicalDb::App); }

    // Replaces the whole barcode table with the given rows and empties the log, so a test looping
    // over chunk sizes starts each pass from the same data and counts only that pass's posts.
    void fill(const std::vector<std::pair<const char *, QString>> &rows)
    {
        execAll(app(), {QStringLiteral("Delete From Mas_Stock_Barcode"), QStringLiteral("Delete From Test_Post_Log")});
        // One key may take several barcodes; A-A gets three in the first walk test.
        for (const auto &[key, barcode] : rows)
            addBarcode(app(), QLatin1String(key), barcode);
    }

    // "key|[old barcode]" per post, in key order.
    QStringList posts()
    {
        SqlQuery query(app());
        // Ordered by key, then by old barcode, in the same "key|[barcode]" form as barcodeRows, so
        // the log can be compared with a snapshot taken before the walk.
        query.exec(QStringLiteral("Select K, Old_B From Test_Post_Log Order By K, Old_B"));
        QStringList list;
        while (query.next())
            list << query.value(0).toString() + QStringLiteral("|[") + query.value(1).toString() + QLatin1Char(']');
        return list;
    }

    // SetUp adds the log table and trigger to this site.
    TempSite site{SiteContent::Empty};
};

TEST_F(TrimBarcodeTest, WalkPostsEveryRowOnceWithItsBarcodeTrimmed)
{
    // Trimming moves A-A's first two rows behind "1" in key order: the walk
    // must not meet them again.
    const std::vector<std::pair<const char *, QString>> rows{
        {"A-A", QStringLiteral(" 2")},  {"A-A", QStringLiteral(" 3\t")}, {"A-A", QStringLiteral("1")},
        {"B-B", QStringLiteral("   ")}, {"B-B", QStringLiteral("12 34")}, {"C-C", QStringLiteral("\r\n 77 88\x01")},
        {"D-D", QStringLiteral("x\x7f")},
    };
    // The table after trimming, in key then barcode order: B-B's blank barcode becomes empty and
    // sorts first, and C-C keeps its inner space.
    const QStringList trimmed{
        QStringLiteral("A-A|[1]"),     QStringLiteral("A-A|[2]"),     QStringLiteral("A-A|[3]"),
        QStringLiteral("B-B|[]"),      QStringLiteral("B-B|[12 34]"), QStringLiteral("C-C|[77 88]"),
        QStringLiteral("D-D|[x\x7f]"),
    };
    // With 1 each row is its own chunk, with 3 the first chunk is exactly A-A's three rows, and
    // 2000 takes all seven at once; the walk's outcome must not differ.
    for (int chunkRows : {1, 3, 2000}) {
        SCOPED_TRACE(chunkRows);
        fill(rows);
        // The snapshot in key order is both the expected log and the source of the expected step
        // texts.
        const QStringList before = barcodeRows(app());

        RecordingUserPort port;
        TrimBarcode job(site.databases(), port);
        job.setChunkRows(chunkRows);
        const auto first = job.run();
        EXPECT_FALSE(first.failed()) << first.error.toStdString();
        EXPECT_EQ(first.posted, 7);
        // Four rows change: the A-A rows padded before 2 and 3, the blank B-B row and the C-C row;
        // "1", "12 34" and D-D's are already trimmed but still count as posted.
        EXPECT_EQ(first.changed, 4);
        // The port is asked to keep responsive once per row.
        EXPECT_EQ(port.responsiveCalls, 7);
        EXPECT_EQ(barcodeRows(app()), trimmed);
        // A log equal to the snapshot shows each row posted once with its old barcode; a row met
        // again, after trimming moved it later in key order, would show up twice.
        EXPECT_EQ(posts(), before);
        // The walk went in key order of the rows as they stood, a step per
        // row posted with the barcode as posted.
        QStringList expectedSeen;
        for (const QString &row : before) {
            // Strips the key and the brackets: "A-A|[ 2]" gives " 2", and its trimmed "2" is the
            // text the step must show.
            const QString barcode = row.section(QLatin1Char('|'), 1).mid(1).chopped(1);
            expectedSeen << TrimBarcode::trimmed(barcode);
        }
        QStringList seen;
        for (std::size_t i = 0; i < port.steps.size(); ++i) {
            // Steps are numbered from 1 without gaps.
            EXPECT_EQ(port.steps[i].n, qint64(i) + 1);
            seen << port.steps[i].itemText;
        }
        EXPECT_EQ(seen, expectedSeen);
        // The progress display is closed exactly once.
        EXPECT_EQ(port.progressClosed, 1);

        // A second walk changes nothing but posts every row again.
        const auto second = job.run();
        EXPECT_FALSE(second.failed());
        EXPECT_EQ(second.posted, 7);
        // Nothing is left to trim, so changed drops to 0 while posted stays 7.
        EXPECT_EQ(second.changed, 0);
        EXPECT_EQ(barcodeRows(app()), trimmed);
        // Seven log rows come from each walk.
        EXPECT_EQ(posts().size(), 14);
    }
}

TEST_F(TrimBarcodeTest, EmptyTableCompletesAtOnce)
{
    RecordingUserPort port;
    TrimBarcode job(site.databases(), port);
    const auto result = job.run();
    EXPECT_FALSE(result.failed());
    EXPECT_EQ(result.posted, 0);
    // With no rows there is no step and no message for the user.
    EXPECT_TRUE(port.steps.empty());
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(TrimBarcodeTest, CollisionEndsTheWalkKeepingEarlierRows)
{
    // " 1" trims to "1", which item A-A already has: the key refuses it.
    for (int chunkRows : {1, 2000}) {
        SCOPED_TRACE(chunkRows);
        // Key order walks 0-0 first, then A-A's " 1", which is refused because trimming it
        // duplicates A-A's "1"; Z-Z is never reached.
        fill({{"0-0", QStringLiteral(" x ")},
              {"A-A", QStringLiteral(" 1")},
              {"A-A", QStringLiteral("1")},
              {"Z-Z", QStringLiteral(" z")}});
        RecordingUserPort port;
        TrimBarcode job(site.databases(), port);
        job.setChunkRows(chunkRows);
        const auto result = job.run();
        EXPECT_TRUE(result.failed());
        // The error passes on the database's unique-key message.
        EXPECT_TRUE(result.error.contains(QLatin1String("PRIMARY or UNIQUE KEY"))) << result.error.toStdString();
        // Only 0-0 counts as posted.
        EXPECT_EQ(result.posted, 1);
        EXPECT_EQ(barcodeRows(app()), (QStringList{QStringLiteral("0-0|[x]"), QStringLiteral("A-A|[ 1]"),
                                                   QStringLiteral("A-A|[1]"), QStringLiteral("Z-Z|[ z]")}));
        // The refused update leaves no log row, and no row after it was posted.
        EXPECT_EQ(posts(), QStringList{QStringLiteral("0-0|[ x ]")});
    }
}

TEST_F(TrimBarcodeTest, RefusedRowKeepsTheRowsBeforeItWhereverItFalls)
{
    // 250 items of one padded barcode each; item K-<at> also has the barcode
    // its padded one trims to, so the walk's row <at> is refused.
    struct Case {
        int chunkRows;
        int refusedAt; // position of the refused row in the walk, from 0
    } cases[] = {
        {.chunkRows = 1, .refusedAt = 137},   {.chunkRows = 3, .refusedAt = 137},
        {.chunkRows = 2000, .refusedAt = 0},  {.chunkRows = 2000, .refusedAt = 99},
        {.chunkRows = 2000, .refusedAt = 100}, {.chunkRows = 2000, .refusedAt = 137},
        {.chunkRows = 2000, .refusedAt = 249}, {.chunkRows = 64, .refusedAt = 200},
    };
    constexpr int Items = 250;
    // Zero-padded to four digits so key order matches item order: K-0009 sorts before K-0010.
    const auto key = [](int i) { return QStringLiteral("K-%1").arg(i, 4, 10, QLatin1Char('0')); };
    // The cases put the refused row first, last and in the middle of one 2000-row chunk; with
    // chunk 64 at 200 it falls in the fourth chunk, which starts at row 192, so rows 192 to 199
    // are posted ahead of it in the same chunk.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "chunk " << c.chunkRows << ", refused at " << c.refusedAt);
        execAll(app(), {QStringLiteral("Delete From Mas_Stock_Barcode"), QStringLiteral("Delete From Test_Post_Log")});
        for (int i = 0; i < Items; ++i)
            addBarcode(app(), key(i), QStringLiteral(" b%1\t").arg(i));
        // This second, already trimmed barcode is exactly what the chosen item's padded row trims
        // to, so that row's update hits the unique key.
        addBarcode(app(), key(c.refusedAt), QStringLiteral("b%1").arg(c.refusedAt));
        // The database's own words for that row's post.
        QString ownError;
        {
            // Runs the update that trims the refused row by hand to capture the database's own
            // message, inside a Transaction confined to this block.
            Transaction probe(app());
            try {
                SqlQuery(app())
                    .prepare(QStringLiteral("Update Mas_Stock_Barcode Set M_Barcode = ? Where M_PluLinkId = ? And "
                                            "M_Barcode = ?"))
                    .bind(0, QStringLiteral("b%1").arg(c.refusedAt))
                    .bind(1, key(c.refusedAt))
                    .bind(2, QStringLiteral(" b%1\t").arg(c.refusedAt))
                    .exec();
            } catch (const DatabaseError &error) {
                ownError = error.message();
            }
        }
        // Ends the test if the probe was not refused, since everything after assumes that row
        // fails.
        ASSERT_TRUE(ownError.contains(QLatin1String("PRIMARY or UNIQUE KEY"))) << ownError.toStdString();

        RecordingUserPort port;
        TrimBarcode job(site.databases(), port);
        job.setChunkRows(c.chunkRows);
        const auto result = job.run();
        // The job reports the database's message word for word.
        EXPECT_EQ(result.error, ownError);
        // Every row before the refused one is padded, so each posted row also changed.
        EXPECT_EQ(result.posted, c.refusedAt);
        EXPECT_EQ(result.changed, c.refusedAt);

        // The rows before it trimmed and posted once, it and those after it
        // untouched; a step for each row posted, none for the refused one.
        QStringList expectedRows{key(c.refusedAt) + QStringLiteral("|[b%1]").arg(c.refusedAt)};
        QStringList expectedPosts;
        QStringList expectedSteps;
        for (int i = 0; i < Items; ++i) {
            const QString padded = key(i) + QStringLiteral("|[ b%1\t]").arg(i);
            // Rows before the refused one show the trimmed barcode; it and all after it keep their
            // padding, even those that shared a chunk with posted rows.
            expectedRows << (i < c.refusedAt ? key(i) + QStringLiteral("|[b%1]").arg(i) : padded);
            if (i < c.refusedAt) {
                expectedPosts << padded;
                expectedSteps << QStringLiteral("b%1").arg(i);
            }
        }
        // Both lists are sorted so the comparison does not depend on the order either side was
        // built in.
        expectedRows.sort();
        QStringList rows = barcodeRows(app());
        rows.sort();
        EXPECT_EQ(rows, expectedRows);
        EXPECT_EQ(posts(), expectedPosts);
        QStringList steps;
        for (std::size_t i = 0; i < port.steps.size(); ++i) {
            // Step numbers run from 1 to refusedAt, with no step for the refused row.
            EXPECT_EQ(port.steps[i].n, qint64(i) + 1);
            steps << port.steps[i].itemText;
        }
        EXPECT_EQ(steps, expectedSteps);
    }
}

// Counts, at each row's end of step, the posts another connection sees.
class CommittedPostsPort : public RecordingUserPort {
public:
    // Opens a second set of connections from the site folder, apart from the job's, so its counts
    // show only posts already committed.
    explicit CommittedPostsPort(const QString &siteFolder) : m_other(SiteConfig::load(siteFolder))
    {
        // The aliases must be open before any query goes through m_other.
        m_other.openAliases();
    }
    // The job calls this once per row; the base class keeps its counters, then the count taken
    // here records how many posts are visible so far.
    void keepResponsive() override
    {
        RecordingUserPort::keepResponsive();
        seen << SqlQuery::scalar(m_other.db(LogicalDb::App), QStringLiteral("Select Count(*) From Test_Post_Log"))
                    .toInt();
    }
    QList<int> seen;

private:
    Databases m_other;
};

TEST_F(TrimBarcodeTest, PostsTakeEffectChunkByChunkAsTheWalkGoes)
{
    struct Case {
        int chunkRows;
        QList<int> seen; // committed posts seen after each of the 7 rows
    } cases[] = {
        {.chunkRows = 1, .seen = {1, 2, 3, 4, 5, 6, 7}},
        {.chunkRows = 3, .seen = {0, 0, 3, 3, 3, 6, 6}},
        {.chunkRows = 2000, .seen = {0, 0, 0, 0, 0, 0, 0}},
    };
    // With chunk 3 the counts read 3 from row 3 and 6 from row 6, so each chunk is committed
    // before its last row's call; the seventh row, alone in the last chunk, still reads 6, so that
    // chunk commits after the call, and with 2000 nothing shows until after the last call.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chunkRows);
        // Some rows are padded and some not, so commits of changed and unchanged rows are counted
        // alike.
        fill({{"A-A", QStringLiteral(" 1")}, {"A-A", QStringLiteral("2")}, {"B-B", QStringLiteral("3 ")},
              {"C-C", QStringLiteral("4")}, {"D-D", QStringLiteral("\t5")}, {"E-E", QStringLiteral("6")},
              {"F-F", QStringLiteral("7")}});
        CommittedPostsPort port(site.folder());
        TrimBarcode job(site.databases(), port);
        job.setChunkRows(c.chunkRows);
        const auto result = job.run();
        EXPECT_FALSE(result.failed()) << result.error.toStdString();
        EXPECT_EQ(port.seen, c.seen);
        // Whatever the chunk size, all seven posts are there at the end.
        EXPECT_EQ(posts().size(), 7);
    }
}

} // namespace
} // namespace brindler::test
