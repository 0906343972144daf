// Keyed codes of the handheld data entry that carry quotes, statement
// pieces and control characters: each finds the item whose code it is,
// through every code column, among prepared and among all items, at a
// price level whose code holds quotes too; a code that is no item finds
// nothing and changes nothing; a NUL is refused with a clear message.

#include "CodeType.h"
#include "Databases.h"
#include "HandheldEntry.h"
#include "HandheldFixture.h"
#include "HostileTexts.h"
#include "Sql.h"

#include <gtest/gtest.h>

namespace brindler::test {
namespace {

using namespace brindler::handheld;

// The price level code holds a quote and statement pieces too: each hostile item's price row is
// stored under it and each entry looks prices up at it, so a found price shows the level matched
// as a plain value.
const QString Level = QStringLiteral("R'; delete --");

// Prepares the statement with positional placeholders, binds each value by its index in list order
// and runs it, so the list must hold exactly one value per placeholder; every hostile text reaches
// the database as a bound value.
void insert(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    SqlQuery query(db);
    query.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        query.bind(i, values[i]);
    query.exec();
}

// Each test gets the seeded small world plus one hostile item per usable hostile text, stored in
// the stock, price and stock-take tables under the same code.
class HandheldEntryHostileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The world is seeded first, so the hostile rows are added beside its items rather than
        // replacing them.
        seedStockTake(site);
        const QSqlDatabase app = site.databases().db(LogicalDb::App);
        for (std::size_t n = 0; n < hostileTexts().size(); ++n) {
            const QString code = hostileTexts()[n].text;
            // Texts longer than 15 characters are skipped here, so they never enter items and are
            // never looked up.
            if (code.size() > 15)
                continue;
            // The link id ties the stock row, its price row and its stock-take row together; for n
            // = 3 it is "H-3", which lookUpPicked later uses.
            const QString key = QStringLiteral("H-%1").arg(n);
            // The same code goes into the PLU, barcode and ALU columns so each code type finds
            // this item; the unit cost is n.
            insert(app,
                   "Insert Into Mas_Stock (M_PluCode, M_PluLinkID, M_Barcode, M_Alu, M_Desc, M_UnitCost, M_CS_Row, "
                   "M_CS_Col) Values (?, ?, ?, ?, ?, ?, 0, 0)",
                   {code, key, code, code, QStringLiteral("Hostile %1").arg(n), double(n)});
            // One unit price row (1 of 1) at the hostile level, priced n + 0.5: for n = 2 that is
            // 2.5, the unitPrice the test expects.
            insert(app, "Insert Into Mas_Stock_Price (M_PluLinkID, M_Level, M_Qty, M_OfQty, M_Price) Values (?, ?, 1, 1, ?)",
                   {key, Level, n + 0.5});
            // A stock-take row for store 01 on shelf A1 makes the item prepared for store 01, so
            // the prepared scope finds it as well.
            insert(site.databases().db(LogicalDb::His),
                   "Insert Into Mas_Stock_Take (M_Code, M_PluCode, M_Barcode, M_Alu, M_Desc, M_PluLinkID, M_Shelf, "
                   "M_CS_Row, M_CS_Col, M_UnitCost) Values ('01', ?, ?, ?, ?, ?, 'A1', 0, 0, ?)",
                   {code, code, code, QStringLiteral("Hostile %1").arg(n), key, double(n)});
            items.push_back({code, n});
        }
    }

    // Counts Mas_Stock rows; compared before and after the look-ups to show they neither deleted
    // nor added rows.
    int stockRows()
    {
        return SqlQuery::scalar(site.databases().db(LogicalDb::App), "Select Count(*) From Mas_Stock").toInt();
    }

    struct Item {
        QString code;
        std::size_t n;
    };
    TempSite site;
    std::vector<Item> items;
};

TEST_F(HandheldEntryHostileTest, KeyedCodesFindTheirItemAndNothingElse)
{
    const HandheldEntry entry(site.databases(), QStringLiteral("01"), Level);
    const int rows = stockRows();
    for (const Item &item : items) {
        // Codes holding a NUL are left to ANulInAKeyedCodeIsRefused, where the look-up throws
        // instead of finding.
        if (item.code.contains(QChar(0)))
            continue;
        // Three code types by two scopes gives six look-ups per item, each expected to find the
        // same item.
        for (CodeType type : {CodeType::PluCode, CodeType::Barcode, CodeType::Alu})
            for (ItemScope scope : {ItemScope::PreparedItems, ItemScope::AllItems}) {
                // The trace names the hostile text and the code heading, so a failure shows which
                // text and column broke.
                SCOPED_TRACE(hostileTexts()[item.n].name + (" " + codeHeading(type).toStdString()));
                const LookupResult found = entry.lookUpCode(item.code, type, scope);
                EXPECT_EQ(found.outcome, LookupOutcome::Found);
                EXPECT_EQ(found.line.code, item.code);
                EXPECT_EQ(found.line.description, QStringLiteral("Hostile %1").arg(item.n));
                EXPECT_DOUBLE_EQ(found.line.unitPrice, item.n + 0.5);
                // Picking by link id returns the code of the asked type; all three columns hold
                // the same text, so it equals item.code.
                EXPECT_EQ(entry.lookUpPicked(QStringLiteral("H-%1").arg(item.n), type).line.code, item.code);
            }
    }
    // Statement pieces that would widen or end the look-up are only codes no item has.
    for (const QString code : {"P1' or '1'='1", "P1'; delete from Mas_Stock; --", "P%", "P1'--"}) {
        SCOPED_TRACE(code.toStdString());
        // Among all items these texts match no row: the quote does not end the literal, so "or
        // '1'='1" does not widen the search and "P%" is not read as a pattern.
        EXPECT_EQ(entry.lookUpCode(code, CodeType::PluCode, ItemScope::AllItems).outcome, LookupOutcome::CodeNotFound);
        // The prepared scope reports a code it cannot find as NotPrepared rather than
        // CodeNotFound.
        EXPECT_EQ(entry.lookUpCode(code, CodeType::PluCode, ItemScope::PreparedItems).outcome,
                  LookupOutcome::NotPrepared);
    }
    // The row count is unchanged, so the "delete from Mas_Stock" piece never ran as a statement.
    EXPECT_EQ(stockRows(), rows);
}

TEST_F(HandheldEntryHostileTest, ANulInAKeyedCodeIsRefused)
{
    const HandheldEntry entry(site.databases(), QStringLiteral("01"), Level);
    try {
        // A NUL in the middle of the code; FAIL is reached only when the look-up returns instead
        // of throwing.
        entry.lookUpCode(QStringLiteral("N") + QChar(0) + QStringLiteral("L"), CodeType::PluCode, ItemScope::AllItems);
        FAIL() << "expected a DatabaseError";
    } catch (const DatabaseError &error) {
        // Streaming the message makes a failing check show the text that came back.
        EXPECT_TRUE(error.message().contains(QLatin1String("NUL character"))) << error.message().toStdString();
    }
}

} // namespace
} // namespace brindler::test
