// The normal PLU sales update on real databases and files: the send phase,
// the receive phase and the run over the stores, with their log rows.

#include "JobLock.h"
#include "PostingFixture.h"
#include "MovementPosting.h"
#include "SalesExport.h"
#include "SalesFiles.h"
#include "SalesUpdateLog.h"

using namespace brindler;
using namespace brindler::posting;
using namespace brindler::test;

namespace {

// The message texts the send and receive phases log for the closing date.
const QString Out = QStringLiteral("Process Out Sales Date 11/30/2009");
const QString In = QStringLiteral("Process In Sales Date 11/30/2009");

class SalesUpdateRunTest : public PostingFixture {};

TEST_F(SalesUpdateRunTest, FullRunOfTwoStoresWritesFilesMarksLinesAndPostsMovement)
{
    // B003 is added before A001, yet the files and log rows come out A001 first: stores are
    // handled in code order.
    addStore(QStringLiteral("B003"), QStringLiteral("Bay Street"));
    addStore(QStringLiteral("A001"), QStringLiteral("Main Street"));
    // A001: one item sold twice (summed), one returned; B003: one item with a movement row.
    addSale({QStringLiteral("A001"), QStringLiteral("100001"), QStringLiteral("100001-100001"), 2.0, 1.5, 10.0, 1.0, 0.5});
    addSale({QStringLiteral("A001"), QStringLiteral("100001"), QStringLiteral("100001-100001"), 1.0, 1.5, 5.0});
    // A return: qty −2 at cost 3 gives cost −6.00, and the net amount stays −8.00.
    addSale({QStringLiteral("A001"), QStringLiteral("100002"), QStringLiteral("100002-100002"), -2.0, 3.0, -8.0});
    // 0.127 is written as 0.13, and cost 0.127 × 2 = 0.254 is written as 0.25.
    addSale({QStringLiteral("B003"), QStringLiteral("100001"), QStringLiteral("100001-100001"), 0.127, 2.0, 4.0});
    // Never sent: another status, another item type, already sent, another date.
    addSale({QStringLiteral("A001"), QStringLiteral("100009"), QStringLiteral("100009-100009"), 1.0, 1.0, 1.0, 0.0, 0.0, QStringLiteral("VD")});
    addSale({QStringLiteral("A001"), QStringLiteral("100009"), QStringLiteral("100009-100009"), 1.0, 1.0, 1.0, 0.0, 0.0, QStringLiteral("NS"), QStringLiteral("SV")});
    // Sent flag "T": already sent, so it is neither written nor counted as unsent.
    addSale({QStringLiteral("A001"), QStringLiteral("100009"), QStringLiteral("100009-100009"), 1.0, 1.0, 1.0, 0.0, 0.0, QStringLiteral("NS"), QStringLiteral("NM"), QStringLiteral("T")});
    addSale({QStringLiteral("A001"), QStringLiteral("100009"), QStringLiteral("100009-100009"), 1.0, 1.0, 1.0, 0.0, 0.0, QStringLiteral("NS"), QStringLiteral("CS"), QStringLiteral("F"), QStringLiteral("X"), Closing.addDays(-1)});
    // B003's existing row starts with sale 10 and balance 50.
    addMovement(QStringLiteral("B003"), QStringLiteral("100001-100001"), 10, 50);

    const RunSummary summary = runAll();

    // Lines end in CRLF and every number has two decimals.
    EXPECT_EQ(fileText(QStringLiteral("A001")),
              "A001|100001|100001|100001-100001|3.00|1.50|14.50|4.50\r\n"
              "A001|100002|100002|100002-100002|-2.00|0.00|-8.00|-6.00\r\n");
    EXPECT_EQ(fileText(QStringLiteral("B003")), "B003|100001|100001|100001-100001|0.13|0.00|4.00|0.25\r\n");
    // The void line, the SV line and the line of another date stay 'F'; the "T" line was already
    // sent.
    EXPECT_EQ(unsentLines(QStringLiteral("A001")), 3); // the status, item type and date that are never sent
    EXPECT_EQ(unsentLines(QStringLiteral("B003")), 0);

    const auto created = movement(QStringLiteral("A001"), QStringLiteral("100001-100001"));
    ASSERT_TRUE(created);
    EXPECT_DOUBLE_EQ(created->sale, 3.0);
    EXPECT_DOUBLE_EQ(created->ySale, 3.0);
    // A created row starts from zero, so its balance is minus the sale.
    EXPECT_DOUBLE_EQ(created->balance, -3.0);
    EXPECT_DOUBLE_EQ(created->saleDisc, 1.5);
    EXPECT_DOUBLE_EQ(created->saleAmt, 14.5);
    EXPECT_DOUBLE_EQ(created->saleCost, 4.5);
    EXPECT_EQ(created->pluCode, QStringLiteral("100001"));
    // The last-sale stamp is midnight of the closing date.
    EXPECT_EQ(created->lsDate, QDateTime(Closing, QTime(0, 0)));
    // A return lowers the sales and raises the balance.
    const auto returned = movement(QStringLiteral("A001"), QStringLiteral("100002-100002"));
    ASSERT_TRUE(returned);
    EXPECT_DOUBLE_EQ(returned->sale, -2.0);
    // 0 − (−2) = 2.
    EXPECT_DOUBLE_EQ(returned->balance, 2.0);
    // An existing row gets the line added: quantities are posted to two decimals.
    const auto updated = movement(QStringLiteral("B003"), QStringLiteral("100001-100001"));
    ASSERT_TRUE(updated);
    // The file's 0.13 is posted, not the sale line's 0.127: 10 + 0.13.
    EXPECT_DOUBLE_EQ(updated->sale, 10.13);
    EXPECT_DOUBLE_EQ(updated->ySale, 10.13);
    EXPECT_DOUBLE_EQ(updated->balance, 49.87);
    // An update leaves the existing row's PLU code as it was.
    EXPECT_EQ(updated->pluCode, QStringLiteral("OLD"));
    // Two rows are created for A001 and B003's one row is updated; the never-sent lines make no
    // row.
    EXPECT_EQ(movementRows(), 3);

    // Send rows for both stores in list (code) order, then receive rows.
    const auto log = logRows();
    ASSERT_EQ(log.size(), 4u);
    const std::pair<const char *, const QString *> expected[] = {{"A001", &Out}, {"B003", &Out}, {"A001", &In}, {"B003", &In}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(log[i].store, QLatin1String(expected[i].first));
        EXPECT_EQ(log[i].message, *expected[i].second);
        EXPECT_EQ(log[i].status, 0);
        // A completion row stores an empty string rather than null. The short form on file-exists
        // rows leaves it null.
        EXPECT_FALSE(log[i].memo.isNull()) << "a completion row has the empty memo";
        EXPECT_EQ(log[i].memo.toString(), QString());
    }
    EXPECT_FALSE(summary.anyError());
    // The first progress window joins store code and name, message and file path with '|'.
    EXPECT_EQ(user.progressOpened.first(),
              QStringLiteral("A001 Main Street|") + Out + QLatin1Char('|') + filePath(QStringLiteral("A001")));
    // One progress window per phase per store: two stores × send and receive.
    EXPECT_EQ(user.progressClosed, 4);
}

TEST_F(SalesUpdateRunTest, SecondRunSkipsSentStoresAndSendsTheOthers)
{
    addStore(QStringLiteral("A001"), QStringLiteral("Main"));
    addStore(QStringLiteral("B002"), QStringLiteral("Bay"));
    addSale({QStringLiteral("A001"), QStringLiteral("1"), QStringLiteral("1-1"), 1.0, 1.0, 2.0});
    runAll();
    // Sales of B002 arrive after the first run, and A001 gets a late line.
    addSale({QStringLiteral("B002"), QStringLiteral("1"), QStringLiteral("1-1"), 4.0, 1.0, 2.0});
    addSale({QStringLiteral("A001"), QStringLiteral("1"), QStringLiteral("1-1"), 7.0, 1.0, 2.0});

    // Loaded ticked, so runAll can untick a store it skips and the test can read that back.
    StoreVector stores(loadStores(dbs().db(LogicalDb::Sys)));
    runAll(&stores);

    // A001's file already exists, so its late line (qty 7) is neither sent nor posted.
    EXPECT_FALSE(stores.rows()[0].ticked) << "a store whose file exists is unticked";
    EXPECT_TRUE(stores.rows()[1].ticked);
    EXPECT_DOUBLE_EQ(movement(QStringLiteral("A001"), QStringLiteral("1-1"))->sale, 1.0) << "not posted twice";
    EXPECT_DOUBLE_EQ(movement(QStringLiteral("B002"), QStringLiteral("1-1"))->sale, 4.0);
    // The late A001 line stays 'F'.
    EXPECT_EQ(unsentLines(QStringLiteral("A001")), 1);

    std::vector<int> codes;
    for (const LogEntry &row : logRows())
        codes.push_back(row.status);
    // First run: A001 sent, B002 no sales (2), A001 posted, B002 no file (4);
    // second run: A001 file exists (1), B002 sent and posted.
    EXPECT_EQ(codes, (std::vector<int>{0, 2, 0, 4, 1, 0, 0}));
    // Row 4 is A001's file-exists row from the second run.
    EXPECT_TRUE(logRows()[4].memo.isNull()) << "the short form leaves the memo null";
}

TEST_F(SalesUpdateRunTest, NoTickedStoreDoesNothing)
{
    addStore(QStringLiteral("A001"), QStringLiteral("Main"));
    addSale({QStringLiteral("A001"), QStringLiteral("1"), QStringLiteral("1-1"), 1.0, 1.0, 2.0});
    // Passing false loads every store unticked.
    std::vector<StoreRow> rows = loadStores(dbs().db(LogicalDb::Sys), false);
    StoreVector stores(rows);
    runAll(&stores);
    // With no store ticked, no log row and no file are made.
    EXPECT_TRUE(logRows().empty());
    EXPECT_FALSE(QFile::exists(filePath(QStringLiteral("A001"))));
}

TEST_F(SalesUpdateRunTest, NullSumsAndTwoLinesForOneLinkIdAreWrittenAndBothPosted)
{
    addStore(QStringLiteral("A001"), QStringLiteral("Main"));
    // The same link id under two short descriptions gives two lines.
    Sale first{QStringLiteral("A001"), QStringLiteral("5"), QStringLiteral("5-5"), 1.0, QVariant(), 2.0};
    Sale second = first;
    second.shortDesc = QStringLiteral("OTHER");
    second.qty = 2.0;
    second.unitCost = 1.0;
    addSale(first);
    addSale(second);
    // All-null numbers are written as 0.00.
    Sale nulls{QStringLiteral("A001"), QStringLiteral("6"), QStringLiteral("6-6"), QVariant(), QVariant(), QVariant(),
               QVariant(), QVariant()};
    addSale(nulls);

    runAll();

    const QByteArray text = fileText(QStringLiteral("A001"));
    EXPECT_TRUE(text.contains("A001|5|5|5-5|1.00|0.00|2.00|0.00\r\n")) << text.constData();
    EXPECT_TRUE(text.contains("A001|5|5|5-5|2.00|0.00|2.00|2.00\r\n")) << text.constData();
    EXPECT_TRUE(text.contains("A001|6|6|6-6|0.00|0.00|0.00|0.00\r\n")) << text.constData();
    // Both file lines for 5-5 land on one movement row: 1 + 2 = 3, and balance 0 − 3.
    EXPECT_DOUBLE_EQ(movement(QStringLiteral("A001"), QStringLiteral("5-5"))->sale, 3.0);
    EXPECT_DOUBLE_EQ(movement(QStringLiteral("A001"), QStringLiteral("5-5"))->balance, -3.0);
}

// A receive phase on a file written by hand: one store A001, its file below.
class ReceiveTest : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        addStore(QStringLiteral("A001"), QStringLiteral("Main"));
        addStore(QStringLiteral("B002"), QStringLiteral("Bay"));
        // Opens the sales folder so writeFile and receive find the store folders.
        posting::SalesUpdateRun::openSalesFolder(site->folder());
    }

    UpdateStatus receive(const QString &store, int batchLimit = 0)
    {
        SalesUpdateLog log(dbs().db(LogicalDb::His));
        MovementPosting posting(dbs(), user, log, noPause());
        // A limit of 0 keeps the posting's own batch size.
        if (batchLimit > 0)
            posting.setBatchLimit(batchLimit);
        const UpdateStatus status =
            posting.receive({store, QStringLiteral("Store"), true}, Closing, salesFolder(site->folder()));
        // Called after receive, as the exporter's send is followed by commitGroup elsewhere in
        // this file.
        posting.commitGroup();
        return status;
    }
};

TEST_F(ReceiveTest, BlankLinesAreSkippedAndTrimmedKeysFindTheRowWhileTheInsertKeepsTheBlanks)
{
    // Row 7-7 starts with sale 1 and balance 10.
    addMovement(QStringLiteral("A001"), QStringLiteral("7-7"), 1, 10);
    // The file has blank lines, blanks around fields, an LF-only line, a last line without a line
    // end, and numbers without two decimals.
    writeFile(QStringLiteral("A001"), "\r\n"
                                      "A001| 7 |7| 7-7 |2.00|0.00|4.00|1.00\r\n"
                                      "   \t\r\n"
                                      "A001|8|8| 8-8 |3.00|0.00|6.00|2.00\n"
                                      "A001|9|9|9-9|1.5|0|3|1");
    EXPECT_EQ(receive(QStringLiteral("A001")), UpdateStatus::NormalEnd);
    // " 7-7 " trimmed finds the existing row: sale 1 + 2 = 3, balance 10 − 2 = 8.
    EXPECT_DOUBLE_EQ(movement(QStringLiteral("A001"), QStringLiteral("7-7"))->sale, 3.0);
    EXPECT_DOUBLE_EQ(movement(QStringLiteral("A001"), QStringLiteral("7-7"))->balance, 8.0);
    // No row exists for " 8-8 ", so the insert keeps the key with its blanks; the trimmed key
    // finds nothing.
    EXPECT_FALSE(movement(QStringLiteral("A001"), QStringLiteral("8-8")));
    ASSERT_TRUE(movement(QStringLiteral("A001"), QStringLiteral(" 8-8 ")));
    EXPECT_DOUBLE_EQ(movement(QStringLiteral("A001"), QStringLiteral(" 8-8 "))->balance, -3.0);
    // The unterminated last line is still posted, with its 1.5 as read.
    EXPECT_DOUBLE_EQ(movement(QStringLiteral("A001"), QStringLiteral("9-9"))->sale, 1.5);
    // Two blank lines and three data lines make five steps.
    EXPECT_EQ(user.steps.size(), 5u) << "blank lines count in the progress total";
    EXPECT_EQ(user.steps.back().total, 5);
}

TEST_F(ReceiveTest, EmptyFilePostsNothingAndEnds)
{
    writeFile(QStringLiteral("A001"), "");
    EXPECT_EQ(receive(QStringLiteral("A001")), UpdateStatus::NormalEnd);
    EXPECT_EQ(movementRows(), 0);
    // An empty file still logs a completion row.
    EXPECT_EQ(logRows().back().status, 0);
}

// A failing line, wherever it stands in a batch: nothing of the store is
// posted (a store is posted whole or not at all, so the next run can post
// it once the fault is mended), one code-9 row names the line, and the
// next store is posted.
struct FailingLineCase {
    // Test name suffix.
    const char *name;
    // Number of lines written to A001's file.
    int lines;
    // 1-based position of the bad line.
    int failingLine;
    // 0 keeps the default batch size.
    int batchLimit;
    // Written in place of the generated line at failingLine.
    QByteArray badLine;
    // Text the code-9 row's memo must contain.
    const char *memoHas;
};

class FailingLineTest : public ReceiveTest, public ::testing::WithParamInterface<FailingLineCase> {};

TEST_P(FailingLineTest, NothingOfTheStoreIsPostedAndTheRowNamesTheLine)
{
    const FailingLineCase &c = GetParam();
    // Good lines are numbered i, with link i-i, qty 1, disc 0, amount 2 and cost 1.
    QByteArray text;
    for (int i = 1; i <= c.lines; ++i)
        text += i == c.failingLine ? c.badLine + "\r\n"
                                   : QStringLiteral("A001|%1|%1|%1-%1|1.00|0.00|2.00|1.00\r\n").arg(i).toUtf8();
    writeFile(QStringLiteral("A001"), text);
    writeFile(QStringLiteral("B002"), "B002|1|1|1-1|1.00|0.00|2.00|1.00\r\n");

    // The database refuses one link id, whichever way the line reaches it.
    SqlQuery(stk()).exec(QStringLiteral("CREATE EXCEPTION REFUSED_LINE 'line refused by the database'"));
    SqlQuery(stk()).exec(QStringLiteral(
        "CREATE TRIGGER REFUSE_LINE FOR STK_MOVEMENT BEFORE INSERT OR UPDATE AS BEGIN "
        "IF (NEW.S_PLULINKID = 'FAIL-1') THEN EXCEPTION REFUSED_LINE; END"));
    // A001 ends in error; B002, received next, must still end normally.
    EXPECT_EQ(receive(QStringLiteral("A001"), c.batchLimit), UpdateStatus::ErrorEnd);
    EXPECT_EQ(receive(QStringLiteral("B002"), c.batchLimit), UpdateStatus::NormalEnd);

    for (int i = 1; i <= c.lines; ++i) {
        if (i == c.failingLine)
            continue;
        // None of A001's good lines may be posted, whether they come before or after the bad one
        // in the batch.
        EXPECT_FALSE(movement(QStringLiteral("A001"), QStringLiteral("%1-%1").arg(i)).has_value()) << "line " << i;
    }
    const auto log = logRows();
    // One code-9 row for A001 and one completion row for B002; nothing else is logged.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].store, QStringLiteral("A001"));
    EXPECT_EQ(log[0].message, In);
    EXPECT_EQ(log[0].status, 9);
    EXPECT_TRUE(log[0].memo.toString().contains(QLatin1String(c.memoHas))) << log[0].memo.toString().toStdString();
    EXPECT_EQ(log[1].store, QStringLiteral("B002"));
    EXPECT_EQ(log[1].status, 0);
    // Each receive closes its progress window, the failed one included.
    EXPECT_EQ(user.progressClosed, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingLineTest,
    ::testing::Values(
        // Refused inside a batch of 32: the batch is posted again line by line.
        FailingLineCase{.name = "DatabaseErrorInsideABatch",
                        .lines = 250,
                        .failingLine = 150,
                        .batchLimit = 32,
                        .badLine = "A001|F|F|FAIL-1|1.00|0|0|0",
                        .memoHas = "line refused by the database"},
        FailingLineCase{.name = "DatabaseErrorLastOfABatch",
                        .lines = 64,
                        .failingLine = 32,
                        .batchLimit = 32,
                        .badLine = "A001|F|F|FAIL-1|1.00|0|0|0",
                        .memoHas = "'A001','F','F','FAIL-1',1.00,0,0,0,1.00*(-1),1.00,0,0,0,'11/30/2009','now')"},
        // Too long a link id for its column: the database refuses the insert.
        FailingLineCase{.name = "DatabaseErrorFirstLine",
                        .lines = 5,
                        .failingLine = 1,
                        .batchLimit = 0,
                        .badLine = "A001|X|X|" + QByteArray(60, 'L') + "|1.00|0|0|0",
                        .memoHas = "string right truncation"},
        // Numbers are numbers or the line is refused with its reason; no text of it reaches SQL.
        FailingLineCase{.name = "NotANumber",
                        .lines = 40,
                        .failingLine = 20,
                        .batchLimit = 8,
                        .badLine = "A001|X|X|X-X|1.00|0.00|2.00); Delete From Stk_Movement; --|1.00",
                        .memoHas = "field 6 (net amount) is not a number"},
        FailingLineCase{.name = "MissingFields",
                        .lines = 10,
                        .failingLine = 4,
                        .batchLimit = 0,
                        .badLine = "A001|X|X|X-X",
                        .memoHas = "field 4 (quantity) is not a number"},
        FailingLineCase{.name = "EmptyNumber",
                        .lines = 3,
                        .failingLine = 3,
                        .batchLimit = 0,
                        .badLine = "A001|X|X|X-X||0|0|0",
                        .memoHas = "A001|X|X|X-X||0|0|0"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReceiveTest, QuotesInCodesAreStoredAsTheyStand)
{
    // Quotes in the PLU code, the third field and the link id must reach the row unchanged.
    writeFile(QStringLiteral("A001"), "A001|O'Neil|L'x|O'N-1|1.00|0.00|2.00|1.00\r\n");
    EXPECT_EQ(receive(QStringLiteral("A001")), UpdateStatus::NormalEnd);
    const auto row = movement(QStringLiteral("A001"), QStringLiteral("O'N-1"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->pluCode, QStringLiteral("O'Neil"));
}

TEST_F(ReceiveTest, MissingFileGivesCode4)
{
    // No file for A001, since nothing was written.
    EXPECT_EQ(receive(QStringLiteral("A001")), UpdateStatus::FileNotFound);
    const auto log = logRows();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].status, 4);
    // The file-not-found row uses the short form, with a null memo.
    EXPECT_TRUE(log[0].memo.isNull());
}

TEST_F(SalesUpdateRunTest, StoreCodeWithAQuoteIsSentAndPosted)
{
    // The quote must survive both the store condition of the send query and the posting.
    addStore(QStringLiteral("B'1"), QStringLiteral("Quote"));
    addSale({QStringLiteral("B'1"), QStringLiteral("1"), QStringLiteral("1-1"), 1.0, 1.0, 2.0});
    runAll();
    // The file holds the code with its single quote, not doubled.
    EXPECT_EQ(fileText(QStringLiteral("B'1")), "B'1|1|1|1-1|1.00|0.00|2.00|1.00\r\n");
    EXPECT_DOUBLE_EQ(movement(QStringLiteral("B'1"), QStringLiteral("1-1"))->sale, 1.0);
    EXPECT_EQ(logRows().size(), 2u);
}

TEST_F(SalesUpdateRunTest, MonthFolderThatCannotBeMadeEndsOnlyItsStore)
{
    addStore(QStringLiteral("A001"), QStringLiteral("Main"));
    addStore(QStringLiteral("B002"), QStringLiteral("Bay"));
    addSale({QStringLiteral("A001"), QStringLiteral("1"), QStringLiteral("1-1"), 1.0, 1.0, 2.0});
    addSale({QStringLiteral("B002"), QStringLiteral("1"), QStringLiteral("1-1"), 1.0, 1.0, 2.0});
    // Opens Data/Z so the blocker file can be made in it.
    SalesUpdateRun::openSalesFolder(site->folder());
    // A file where the store's folder belongs.
    QFile blocker(site->folder() + QStringLiteral("/Data/Z/A001"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const RunSummary summary = runAll();
    // Only A001 is unfinished; B002 is still sent and posted.
    EXPECT_EQ(summary.unfinishedStores(), QStringList{QStringLiteral("A001")});
    const auto log = logRows();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].store, QStringLiteral("A001"));
    EXPECT_EQ(log[0].status, 9);
    // The memo holds the full month-folder path, ending in a slash.
    EXPECT_EQ(log[0].memo.toString(),
              QStringLiteral("Cannot Create ") + site->folder() + QStringLiteral("/Data/Z/A001/2009M11/"));
    // A001's line stays 'F', so a later run can send it.
    EXPECT_EQ(unsentLines(QStringLiteral("A001")), 1);
    EXPECT_DOUBLE_EQ(movement(QStringLiteral("B002"), QStringLiteral("1-1"))->sale, 1.0);
}

TEST_F(SalesUpdateRunTest, FileThatCannotBeWrittenLeavesNoFileAndTheLinesUnsent)
{
    addStore(QStringLiteral("A001"), QStringLiteral("Main"));
    addSale({QStringLiteral("A001"), QStringLiteral("1"), QStringLiteral("1-1"), 1.0, 1.0, 2.0});
    // The month folder leads where no file can be made, whoever runs the test.
    QDir().mkpath(site->folder() + QStringLiteral("/Data/Z/A001"));
    // The month folder is a link to /proc/self, where no file can be created for any user, root
    // included.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self"), site->folder() + QStringLiteral("/Data/Z/A001/2009M11")));
    const RunSummary summary = runAll();
    ASSERT_FALSE(summary.sent.empty());
    EXPECT_EQ(summary.sent.front().status, UpdateStatus::ErrorEnd);
    // No partial file is left behind.
    EXPECT_FALSE(QFile::exists(filePath(QStringLiteral("A001"))));
    EXPECT_EQ(unsentLines(QStringLiteral("A001")), 1);
    EXPECT_TRUE(logRows().front().memo.toString().startsWith(QStringLiteral("Cannot create file")))
        << logRows().front().memo.toString().toStdString();
    // Every progress window opened is closed on the error path too.
    EXPECT_EQ(user.progressOpened.size(), user.progressClosed);
}

TEST_F(SalesUpdateRunTest, NothingIsPostedWithoutItsLogRow)
{
    addStore(QStringLiteral("A001"), QStringLiteral("Main"));
    addSale({QStringLiteral("A001"), QStringLiteral("1"), QStringLiteral("1-1"), 1.0, 1.0, 2.0});
    SalesUpdateRun::openSalesFolder(site->folder());
    // The log writes to His, which is closed below.
    SalesUpdateLog log(dbs().db(LogicalDb::His));
    SalesExport exporter(dbs(), user, log, noPause());
    exporter.send({QStringLiteral("A001"), QString(), true}, Closing, salesFolder(site->folder()));
    exporter.commitGroup();
    // His goes away before the receive phase logs its row.
    dbs().db(LogicalDb::His).close();
    MovementPosting posting(dbs(), user, log, noPause());
    // The receive must throw DatabaseError rather than post without its row.
    EXPECT_THROW(posting.receive({QStringLiteral("A001"), QString(), true}, Closing, salesFolder(site->folder())),
                 DatabaseError);
    // The movement stays unposted because its log row could not be written.
    EXPECT_FALSE(movement(QStringLiteral("A001"), QStringLiteral("1-1")).has_value());
}

TEST_F(SalesUpdateRunTest, ASecondRunOfTheSiteIsRefusedWhileOneHoldsTheLock)
{
    addStore(QStringLiteral("A001"), QStringLiteral("Main"));
    // Another holder of the same site's lock, taken in this process.
    JobLock other(site->folder(), SalesUpdateJob, SalesUpdateJobName);
    other.acquire();
    try {
        // Must throw JobAlreadyRunning before touching anything.
        runAll();
        FAIL() << "ran beside another run";
    } catch (const JobAlreadyRunning &error) {
        EXPECT_TRUE(QString::fromStdString(error.what()).startsWith(
            QStringLiteral("A sales update is already running on this site (process ")))
            << error.what();
    }
    // A refused run leaves no log row.
    EXPECT_TRUE(logRows().empty());
}

// ---- texts without a database ------------------------------------------

TEST(SalesFileFormat, AmountsHaveTwoDecimalsRoundedAsTheyRead)
{
    // Rounding follows the decimal text: 2.675 gives 2.68, and 9.995 carries over to 10.00. −0.001
    // gives "0.00", without a minus sign.
    const std::pair<double, const char *> cases[] = {
        {0.127, "0.13"}, {0.125, "0.13"}, {2.675, "2.68"}, {-2, "-2.00"}, {-0.126, "-0.13"}, {0, "0.00"},
        {-0.001, "0.00"}, {1234567.891, "1234567.89"}, {0.1 + 0.2, "0.30"}, {9.995, "10.00"}, {0.005, "0.01"}};
    for (const auto &[value, text] : cases)
        EXPECT_EQ(formatAmount(value), QLatin1String(text)) << value;
    // A null amount is written as 0.00.
    EXPECT_EQ(formatAmount(QVariant()), QStringLiteral("0.00"));
}

TEST(SalesFileFormat, PathsHaveTwoDigitMonthAndDay)
{
    // Month and day each have two digits.
    EXPECT_EQ(salesFilePath(QStringLiteral("/site"), QStringLiteral("B003"), QDate(2009, 1, 5)),
              QStringLiteral("/site/Data/Z/B003/2009M01/05PLU.txt"));
}

TEST(SalesFileFormat, OnlyDecimalNumbersAreNumbers)
{
    // Accepted: an optional sign, digits and one point, with blanks around them. Refused: an empty
    // field, a lone sign, an exponent, a comma, hex, an inner blank, and "nan".
    const std::pair<const char *, bool> cases[] = {{"1.00", true}, {" -2.50 ", true}, {"+3", true}, {".5", true},
                                                   {"", false},    {"-", false},      {"1e3", false}, {"1.2.3", false},
                                                   {"1,00", false}, {"0x10", false},  {"1 0", false}, {"nan", false}};
    for (const auto &[text, ok] : cases) {
        double value = 0;
        EXPECT_EQ(parseAmount(QString::fromLatin1(text), value), ok) << text;
    }
}

TEST(StoreCondition, JoinsTickedStoresQuoted)
{
    // Each store becomes " Sdtl_Store='X'", joined with " OR ", inside " And ( ... ) ".
    EXPECT_EQ(storeCondition(QStringList{QStringLiteral("B003")}), QStringLiteral(" And ( Sdtl_Store='B003') "));
    EXPECT_EQ(storeCondition(QStringList{QStringLiteral("A1"), QStringLiteral("B2")}),
              QStringLiteral(" And ( Sdtl_Store='A1' OR  Sdtl_Store='B2') "));
    // A quote in a store code is doubled.
    EXPECT_EQ(storeCondition(QStringList{QStringLiteral("O'K")}), QStringLiteral(" And ( Sdtl_Store='O''K') "));
    // No stores gives an empty condition.
    EXPECT_EQ(storeCondition(QStringList{}), QString());
    // From StoreRow values, only the ticked rows are used.
    EXPECT_EQ(storeCondition(std::vector<StoreRow>{{QStringLiteral("A1"), {}, false}, {QStringLiteral("B2"), {}, true}}),
              QStringLiteral(" And ( Sdtl_Store='B2') "));
}

TEST(LogDescriptions, EachStatusHasItsText)
{
    // Statuses 3 and 9 share the error text.
    const std::pair<int, const char *> cases[] = {{0, "Normal End"},     {1, "File Exists"},
                                                  {2, "0 Record Found"}, {4, "File Not Found"},
                                                  {9, "Error End (Read Memo)"}, {3, "Error End (Read Memo)"}};
    for (const auto &[status, text] : cases)
        EXPECT_EQ(statusDescription(status), QLatin1String(text));
}

} // namespace
