// Synchronise and import of handheld files on a real site: the quantities
// that reach the comparison table, the records a synchronise rewrites, and
// which files a run takes.

#include "Databases.h"
#include "DbfTable.h"
#include "HandheldSync.h"
#include "RecordingUserPort.h"
#include "Sql.h"
#include "StockBalanceFixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace brindler::test {
namespace {

using handheld::CodeMatch;
using handheld::HandheldRunEntry;
using handheld::HandheldRunMode;
using handheld::HandheldSync;

class HandheldImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The default data is loaded, then comparison tables for stores 001 and 002, so counting
        // into the wrong store would show.
        fixture.fillDefault();
        fixture.loadStore(QStringLiteral("001"));
        fixture.loadStore(QStringLiteral("002"));
    }

    // Runs HandheldSync in Import mode with an empty level; entries go by reference because the
    // run updates their checked flags.
    handheld::HandheldRunResult import(std::vector<HandheldRunEntry> &entries, CodeMatch match = CodeMatch::PluCode,
                                       const QString &store = QStringLiteral("001"))
    {
        HandheldSync job(fixture.site.databases(), port, HandheldRunMode::Import, match, store, QString());
        return job.run(entries);
    }
    double counted(const QString &plu, const QString &store = QStringLiteral("001"))
    {
        return fixture.comparison(store).value(plu).pdaBalance;
    }

    StockTakeSite fixture;
    RecordingUserPort port;
};

TEST_F(HandheldImportTest, CodesAddUpOverRecordsAndFiles)
{
    // P1 counts 2 + 3 + 0.25 = 5.25 across both files; NOPE matches no item.
    std::vector<HandheldRunEntry> entries{
        {fixture.writeFile("001#A1.#dt", {test::counted("P1", 2), test::counted("P2", 1.5), test::counted("P1", 3)})},
        {fixture.writeFile("001#A2.#dt", {test::counted("P1", 0.25), test::counted("NOPE", 9)})},
    };
    const auto result = import(entries);

    EXPECT_DOUBLE_EQ(counted("P1"), 5.25);
    EXPECT_DOUBLE_EQ(counted("P2"), 1.5);
    EXPECT_DOUBLE_EQ(counted("P1", "002"), 0) << "another store's row is not counted";
    // Both files are taken; 5 records are read and 4 matched, NOPE being the one left out.
    EXPECT_EQ(result.files, 2);
    EXPECT_EQ(result.records, 5);
    EXPECT_EQ(result.matched, 4);
    // Each file the run takes ends unchecked.
    EXPECT_FALSE(entries[0].checked);
    EXPECT_FALSE(entries[1].checked);
    // The whole run gives a single completion message, not one per file.
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, "Processing Completed !\r\nAll records updated.");
}

// Records are counted in batches: a file of several full batches and a
// part of one counts every record once, any code match.
TEST_F(HandheldImportTest, LongFileCountsEveryRecordOnce)
{
    for (const CodeMatch match : {CodeMatch::PluCode, CodeMatch::AnyCode}) {
        SCOPED_TRACE(int(match));
        std::vector<HandheldRecord> records;
        // Even r gives P1: r = 0, 2, ..., 256 is 129 records, and the 128 odd ones are NOPE.
        for (int r = 0; r < 257; ++r)
            records.push_back(test::counted(QLatin1String(r % 2 == 0 ? "P1" : "NOPE"), 1));
        // The match number is in the file name, so each pass writes its own file.
        std::vector<HandheldRunEntry> entries{{fixture.writeFile(QStringLiteral("001#L%1.#dt").arg(int(match)), records)}};
        // The site persists across the loop, so the first pass's count is subtracted from the
        // second's.
        const double before = counted("P1");
        const auto result = import(entries, match);
        EXPECT_DOUBLE_EQ(counted("P1") - before, 129);
        EXPECT_EQ(result.records, 257);
        EXPECT_EQ(result.matched, 129);
        // Each matched record changes one row, so 129 rows change.
        EXPECT_EQ(result.rowsChanged, 129);
    }
}

TEST_F(HandheldImportTest, EachCodeMatchComparesItsColumns)
{
    // P3 and P4 share barcode 999: a barcode count goes to both rows.
    const struct {
        CodeMatch match;
        QString code;
        QStringList counted;
    } cases[] = {
        {CodeMatch::PluCode, "P3", {"P3"}},
        {CodeMatch::PluCode, "999", {}},
        {CodeMatch::Barcode, "999", {"P3", "P4"}},
        {CodeMatch::Barcode, "111", {"P1"}},
        {CodeMatch::Alu, "A-2", {"P2"}},
        {CodeMatch::Alu, "P2", {}},
        {CodeMatch::AnyCode, "A-1", {"P1"}},
        {CodeMatch::AnyCode, "999", {"P3", "P4"}},
        {CodeMatch::AnyCode, "P4", {"P4"}},
    };
    for (const auto &c : cases) {
        // Reloading store 001 before each case leaves only this case's count in the table.
        fixture.loadStore(QStringLiteral("001"));
        std::vector<HandheldRunEntry> entries{{fixture.writeFile("001#X.#dt", {test::counted(c.code, 4)})}};
        import(entries, c.match);
        QStringList got;
        const auto rows = fixture.comparison(QStringLiteral("001"));
        // Keys with a nonzero PDA balance, in the table's key order, which the expected lists
        // follow.
        for (auto it = rows.begin(); it != rows.end(); ++it)
            if (it->pdaBalance != 0)
                got << it.key();
        EXPECT_EQ(got, c.counted) << c.code.toStdString() << " with match " << int(c.match);
        for (const QString &plu : got)
            EXPECT_DOUBLE_EQ(rows.value(plu).pdaBalance, 4);
    }
}

TEST_F(HandheldImportTest, ImportingTwiceDoublesAndQuotedCodesStayValues)
{
    // The quoted item is added before the reload so it has a comparison row.
    fixture.addItem({"O'NEIL", "", "", "Quote in code", QStringLiteral("B1"), 1});
    fixture.loadStore(QStringLiteral("001"));
    const QString path = fixture.writeFile(
        "001#Q.#dt", {test::counted("O'NEIL", 2), test::counted("x' Or '1'='1", 100), test::counted("P2", -1)});
    // Importing adds to the table rather than replacing: after two runs O'NEIL is 2 + 2 = 4 and P2
    // is -1 + -1 = -2.
    for (int run = 0; run < 2; ++run) {
        std::vector<HandheldRunEntry> entries{{path}};
        import(entries);
    }
    const auto rows = fixture.comparison(QStringLiteral("001"));
    EXPECT_DOUBLE_EQ(rows.value("O'NEIL").pdaBalance, 4);
    EXPECT_DOUBLE_EQ(rows.value("P2").pdaBalance, -2);
    // A code that ended its quote would have added 100 to P1 and every other row.
    EXPECT_DOUBLE_EQ(rows.value("P1").pdaBalance, 0) << "a code that is SQL text matches nothing";
}

TEST_F(HandheldImportTest, UncheckedAndEmptyFilesAreSkippedAndEndUnchecked)
{
    // An empty file, one the user unchecked (second member false) and an ordinary file.
    std::vector<HandheldRunEntry> entries{
        {fixture.writeFile("001#E.#dt", {})},
        {fixture.writeFile("001#U.#dt", {test::counted("P1", 7)}), false},
        {fixture.writeFile("001#C.#dt", {test::counted("P2", 1)})},
    };
    const auto result = import(entries);
    // The unchecked file's 7 for P1 is never counted.
    EXPECT_DOUBLE_EQ(counted("P1"), 0);
    EXPECT_DOUBLE_EQ(counted("P2"), 1);
    // Two files are taken, the empty one and 001#C; the unchecked one is not.
    EXPECT_EQ(result.files, 2);
    for (const auto &entry : entries)
        EXPECT_FALSE(entry.checked) << entry.path.toStdString();

    // A second run has nothing left to do.
    port.messages.clear();
    // Every entry is now unchecked, so a second run takes no file yet still gives one message.
    EXPECT_EQ(import(entries).files, 0);
    EXPECT_DOUBLE_EQ(counted("P2"), 1);
    EXPECT_EQ(port.messages.size(), 1u);
}

TEST_F(HandheldImportTest, FileThatFailsAddsNothingAndStaysChecked)
{
    // The server refuses the second record of the bad file.
    SqlQuery(fixture.site.databases().db(LogicalDb::Tmp))
        .exec("Alter Table Tmp_Stock_Pda Add Constraint CK_TEST_COUNT Check (P_Balance < 1000)");
    // P2 at 5 passes the check constraint; P1 at 2000 breaks it.
    const QString bad = fixture.writeFile("001#B.#dt", {test::counted("P2", 5), test::counted("P1", 2000)});
    std::vector<HandheldRunEntry> entries{
        {fixture.writeFile("001#A.#dt", {test::counted("P1", 2)})},
        {bad},
        {fixture.writeFile("001#C.#dt", {test::counted("P4", 3)})},
    };
    // The database error leaves run instead of being reported through the port.
    EXPECT_THROW(import(entries), DatabaseError);
    // The finished first file is unchecked; the failing file and the one never reached stay
    // checked, so a later run takes them again.
    EXPECT_FALSE(entries[0].checked);
    EXPECT_TRUE(entries[1].checked);
    EXPECT_TRUE(entries[2].checked);
    // The first file's count stays, the failing file's P2 is rolled back, and P4 was never
    // imported.
    EXPECT_DOUBLE_EQ(counted("P1"), 2);
    EXPECT_DOUBLE_EQ(counted("P2"), 0) << "the failed file's earlier records are not kept";
    EXPECT_DOUBLE_EQ(counted("P4"), 0);
    EXPECT_TRUE(port.messages.empty()) << "no completion message after a failure";
}

TEST(HandheldSyncTest, RecordsTakeDescriptionCostAndLevelPrice)
{
    StockTakeSite fixture;
    fixture.fillDefault();
    // P7's unit cost has four decimals.
    fixture.addItem({"P7", "777", "A-7", "Costly item", QStringLiteral("B1"), 1.23456});
    // Only the level L1 unit price (1 of 1) is used: the 6-pack row and the L2 row are ignored.
    fixture.addPrice("P1", "L1", 1, 1, 9.90);
    fixture.addPrice("P1", "L1", 6, 1, 50.0);   // a pack price is not the unit price
    fixture.addPrice("P1", "L2", 1, 1, 8.00);   // another level
    fixture.addPrice("P7", "L1", 1, 1, 12.5);
    // Each record is code, description, quantity, price, cost and the UPDATED flag.
    const QString path = fixture.writeFile(
        "001#S.#dt", {{"P1", "old", 3, 1.11, 0.5, "T"},
                      {"P2", "old two", 4, 2.22, 0.5, "F"},  // no price row: PRICE kept
                      {"NOPE", "unknown", 5, 3.33, 0.7, "F"},
                      {"P7", "", 1, 0, 0, ""}});
    RecordingUserPort port;
    std::vector<HandheldRunEntry> entries{{path}};
    // Synchronise for store 001 at level L1.
    HandheldSync job(fixture.site.databases(), port, HandheldRunMode::Synchronise, CodeMatch::PluCode, "001", "L1");
    const auto result = job.run(entries);
    // P1, P2 and P7 match; NOPE does not.
    EXPECT_EQ(result.matched, 3);
    EXPECT_FALSE(entries[0].checked);

    DbfTable file(path, DbfTable::Access::ReadOnly);
    const struct {
        QString code, descrip;
        double quantity, price, cost;
        QString updated;
    } expected[] = {
        {"P1", "Blue shirt", 3, 9.90, 4.5, "T"},
        {"P2", "Red shirt", 4, 2.22, 2.25, "F"},
        {"NOPE", "unknown", 5, 3.33, 0.7, "F"},
        {"P7", "Costly item", 1, 12.5, 1.23, ""},  // four decimals, stored with the template's two
    };
    ASSERT_EQ(file.recordCount(), 4);
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(file.readString(r, "CODE"), expected[r].code);
        EXPECT_EQ(file.readString(r, "DESCRIP"), expected[r].descrip);
        EXPECT_DOUBLE_EQ(file.readDouble(r, "QUANTITY"), expected[r].quantity);
        EXPECT_DOUBLE_EQ(file.readDouble(r, "PRICE"), expected[r].price);
        EXPECT_DOUBLE_EQ(file.readDouble(r, "COST"), expected[r].cost);
        EXPECT_EQ(file.readString(r, "UPDATED"), expected[r].updated);
    }
}

// A file the synchronise cannot finish is refused before the first record
// is rewritten; a file of another program's layout stays as it was.
TEST(HandheldSyncTest, FileWithoutAFieldItWritesIsRefusedUnchanged)
{
    StockTakeSite fixture;
    fixture.fillDefault();
    // Each layout lacks one field the synchronise writes.
    const struct {
        const char *missing;
        std::vector<DbfField> fields;
    } cases[] = {
        {"COST", {{"CODE", 'C', 40, 0}, {"DESCRIP", 'C', 40, 0}, {"PRICE", 'N', 12, 2}}},
        {"PRICE", {{"CODE", 'C', 40, 0}, {"DESCRIP", 'C', 40, 0}, {"COST", 'N', 12, 2}}},
        {"DESCRIP", {{"CODE", 'C', 40, 0}, {"COST", 'N', 12, 2}, {"PRICE", 'N', 12, 2}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.missing);
        const QString path = fixture.site.path(QStringLiteral("001#X.#dt"));
        // The path is reused by each case, so the old file is removed before a new one is created.
        QFile::remove(path);
        DbfTable::create(path, c.fields);
        {
            // The scope closes the file before its bytes are read.
            DbfTable file(path);
            for (const char *code : {"P1", "P2"}) {
                const int r = file.appendRecord();
                file.writeString(r, "CODE", code);
                if (file.hasField("DESCRIP"))
                    file.writeString(r, "DESCRIP", "as counted");
            }
        }
        // The bytes before the run, compared afterwards to show nothing was rewritten.
        QFile before(path);
        ASSERT_TRUE(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();

        RecordingUserPort port;
        std::vector<HandheldRunEntry> entries{{path}};
        HandheldSync job(fixture.site.databases(), port, HandheldRunMode::Synchronise, CodeMatch::PluCode, "001",
                         "L1");
        // The run must throw a DbfError naming the missing field.
        try {
            job.run(entries);
            ADD_FAILURE() << "the file was taken";
        } catch (const DbfError &error) {
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("Field %1 not found").arg(c.missing)))
                << error.message().toStdString();
        }
        // A refused file stays checked.
        EXPECT_TRUE(entries[0].checked);
        QFile after(path);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        // The file is byte for byte the same, so no record was rewritten before the refusal.
        EXPECT_EQ(after.readAll(), bytes);
    }
}

TEST(HandheldSettingsTest, CodeMatchFromSetting)
{
    // Unlike codeTypeFromSetting, "Z", lowercase "p" and an empty setting all give AnyCode here.
    const struct {
        const char *setting;
        CodeMatch match;
    } settings[] = {{"P", CodeMatch::PluCode}, {"B", CodeMatch::Barcode}, {"A", CodeMatch::Alu},
                    {"", CodeMatch::AnyCode},  {"Z", CodeMatch::AnyCode}, {"p", CodeMatch::AnyCode}};
    for (const auto &s : settings)
        EXPECT_EQ(handheld::codeMatchFromSetting(QString::fromLatin1(s.setting)), s.match) << s.setting;
}

} // namespace
} // namespace brindler::test
