// Handheld codes, stores and code ranges that carry quotes, statement
// pieces, control characters and bytes beyond ASCII, through the handheld
// import and synchronise and the load of the comparison table: a code
// counts for, or refreshes, exactly the items it names in the compared
// columns; a code longer than a column matches nothing there, as its
// quoted text would; other stores' rows stay as they were.

#include "Databases.h"
#include "DbfTable.h"
#include "HandheldSync.h"
#include "HostileTexts.h"
#include "RecordingUserPort.h"
#include "Sql.h"
#include "StockBalanceFixture.h"
#include "StockBalanceLoad.h"

#include <gtest/gtest.h>

namespace brindler::test {
namespace {

using namespace brindler::handheld;

// Twenty digits, the LONG item's barcode; no item's PLU code or ALU is this code, so only the
// modes that compare barcodes can count it.
const QString LongBarcode(20, QLatin1Char('7'));
// É and ½ lie beyond ASCII but inside Latin-1.
const QString Latin1Code = QStringLiteral("CAF\u00c9 \u00bd");

// Codes of the handheld file that are no item's code in any column.
const QStringList Strangers{QStringLiteral("P1' or '1'='1"), QStringLiteral("'; delete from Tmp_Stock_Pda; --"),
                            QStringLiteral("P1") + QString(30, QLatin1Char(' ')) + QStringLiteral("Z"),
                            QString(40, QLatin1Char('X'))};

// SetUp loads both stores before any test, so each case can check that runs on 001 leave 002's
// rows exactly as they were.
class StockBalanceHostileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture.fillDefault();
        // Each hostile text that a dBase field and a PLU code can hold is
        // an item's PLU code, barcode and ALU.
        for (std::size_t n = 0; n < hostileTexts().size(); ++n) {
            const QString code = hostileTexts()[n].text;
            // The fit is taken as at most 15 characters with no NUL; other texts get no item.
            if (code.size() <= 15 && !code.contains(QChar(0)))
                hostile.push_back({code, code, code, QStringLiteral("Hostile %1").arg(n), QStringLiteral("B1"), 1});
        }
        hostile.push_back({Latin1Code, Latin1Code, Latin1Code, QStringLiteral("Latin-1 code"), QStringLiteral("B1"), 1});
        for (const FixtureItem &item : hostile)
            fixture.addItem(item);
        fixture.addItem({QStringLiteral("LONG"), LongBarcode, QStringLiteral("ALU-LONG"), QStringLiteral("Long barcode"),
                         QStringLiteral("B1"), 1});
        fixture.loadStore(QStringLiteral("001"));
        fixture.loadStore(QStringLiteral("002"));
    }

    // The handheld file: each hostile item counted 2, the long barcode 5,
    // every stranger 100; or, to synchronise, the same codes described "old".
    QString writeFile()
    {
        std::vector<HandheldRecord> records;
        for (const FixtureItem &item : hostile)
            records.push_back({item.plu, QStringLiteral("old"), 2, 0, 0, QStringLiteral("F")});
        records.push_back({LongBarcode, QStringLiteral("old"), 5, 0, 0, QStringLiteral("F")});
        for (const QString &code : Strangers)
            records.push_back({code, QStringLiteral("old"), 100, 0, 0, QStringLiteral("F")});
        return fixture.writeFile(QStringLiteral("001#H.#dt"), records);
    }

    StockTakeSite fixture;
    std::vector<FixtureItem> hostile;
    RecordingUserPort port;
};

// Strangers must never count: neither quotes read as statement text nor a code cut to its column's
// width may turn one into P1 or another item.
TEST_F(StockBalanceHostileTest, ImportCountsExactlyTheItemsTheCodesName)
{
    const struct {
        const char *name;
        CodeMatch match;
        double longBarcode;
    } modes[] = {{"PluCode", CodeMatch::PluCode, 0},
                 {"Barcode", CodeMatch::Barcode, 5},
                 {"Alu", CodeMatch::Alu, 0},
                 {"AnyCode", CodeMatch::AnyCode, 5}};
    for (const auto &mode : modes) {
        SCOPED_TRACE(mode.name);
        // Reloading 001 before each mode starts the counts from zero, as the expected value of 2
        // per item needs.
        fixture.loadStore(QStringLiteral("001"));
        const auto before002 = fixture.comparison(QStringLiteral("002"));
        std::vector<HandheldRunEntry> entries{{writeFile()}};
        HandheldSync job(fixture.site.databases(), port, HandheldRunMode::Import, mode.match, QStringLiteral("001"),
                         QString());
        const HandheldRunResult result = job.run(entries);

        const auto rows = fixture.comparison(QStringLiteral("001"));
        // The +5 counts P1 to P4 and LONG; P5 and P6 stay out of every load.
        EXPECT_EQ(rows.size(), qsizetype(hostile.size() + 5)) << "P1 to P4, LONG and the hostile items";
        for (const FixtureItem &item : hostile)
            EXPECT_DOUBLE_EQ(rows.value(item.plu).pdaBalance, 2) << item.desc.toStdString();
        EXPECT_DOUBLE_EQ(rows.value(QStringLiteral("LONG")).pdaBalance, mode.longBarcode);
        for (const char *plu : {"P1", "P2", "P3", "P4"})
            EXPECT_DOUBLE_EQ(rows.value(QLatin1String(plu)).pdaBalance, 0) << plu;
        // matched counts the hostile items, plus LONG when the mode compares barcodes; the
        // strangers' records add nothing.
        EXPECT_EQ(result.matched, int(hostile.size()) + (mode.longBarcode != 0 ? 1 : 0));
        EXPECT_EQ(fixture.comparison(QStringLiteral("002")), before002);
    }
}

TEST_F(StockBalanceHostileTest, SynchroniseRefreshesExactlyTheItemsTheCodesName)
{
    const QString path = writeFile();
    std::vector<HandheldRunEntry> entries{{path}};
    HandheldSync job(fixture.site.databases(), port, HandheldRunMode::Synchronise, CodeMatch::AnyCode,
                     QStringLiteral("001"), QStringLiteral("L1"));
    // AnyCode matches the hostile items and the long barcode, so hostile.size() + 1 records are
    // refreshed.
    EXPECT_EQ(job.run(entries).matched, int(hostile.size()) + 1);

    // Matched records are expected to take their item's description in place of 'old', strangers
    // to keep it, and the file to keep its record order.
    QStringList expected;
    for (const FixtureItem &item : hostile)
        expected << item.plu + QLatin1Char('|') + item.desc;
    expected << LongBarcode + QStringLiteral("|Long barcode");
    for (const QString &code : Strangers)
        expected << code + QStringLiteral("|old");
    const DbfTable file(path, DbfTable::Access::ReadOnly);
    QStringList records;
    for (int r = 0; r < file.recordCount(); ++r)
        records << file.readString(r, QStringLiteral("CODE")) + QLatin1Char('|') +
                       file.readString(r, QStringLiteral("DESCRIP"));
    // Comparing one joined std::string makes a failure print both whole lists.
    EXPECT_EQ(records.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

TEST_F(StockBalanceHostileTest, LoadTakesStoresAndRangesAsText)
{
    const CodeRange all{QStringLiteral("A"), QStringLiteral("Z")};
    const struct Case {
        const char *name;
        QString store;
        CodeRange brand;
        int loaded;          // -1: refused
        const char *refusal; // part of the error
    } cases[] = {
        {"QuotedStore", QStringLiteral("0'1"), all, int(hostile.size()) + 5, ""},
        {"StoreOfStatementPieces", QStringLiteral("';--"), all, int(hostile.size()) + 5, ""},
        {"RangeThatWouldBeTrue", QStringLiteral("001"), {"x' or '1'='1", "x' or '1'='1"}, 0, ""},
        {"RangeEndingInAQuote", QStringLiteral("001"), {"A", "B1' or '1'='1"}, int(hostile.size()) + 2, ""},
        {"StoreLongerThanItsColumn", QStringLiteral("00001"), all, -1, "string right truncation"},
        {"StoreWithANul", QStringLiteral("0") + QChar(0), all, -1, "NUL character"},
    };
    // Quoted stores are taken as text: 0'1 and ';-- each load all hostile.size() + 5 items. x' or
    // '1'='1 as both ends of the range holds no brand and loads nothing, while B1' or '1'='1 sorts
    // after B1 and before B2, so A to it takes brand B1 only: the hostile items, P1 and LONG,
    // hostile.size() + 2.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto before002 = fixture.comparison(QStringLiteral("002"));
        RecordingUserPort answers;
        StockBalanceLoad load(fixture.site.databases(), answers);
        const LoadResult result = load.run(c.store, {c.brand, all, all, all});
        if (c.loaded < 0) {
            EXPECT_EQ(result.outcome, LoadOutcome::Failed);
            // The refusal has to carry its reason: a five-character store overflows its column,
            // and a NUL is rejected outright.
            EXPECT_TRUE(result.error.contains(QLatin1String(c.refusal))) << result.error.toStdString();
        } else {
            EXPECT_EQ(result.outcome, LoadOutcome::Completed) << result.error.toStdString();
            EXPECT_EQ(result.loaded, c.loaded);
            EXPECT_EQ(fixture.comparison(c.store).size(), c.loaded);
        }
        // Whatever the case, 002's rows must be unchanged, the failed loads included.
        EXPECT_EQ(fixture.comparison(QStringLiteral("002")), before002);
    }
}

} // namespace
} // namespace brindler::test
