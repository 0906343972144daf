// Copy and delete of a price level on a real site: the checks and their
// focus targets, the copy inside App (every stored column, nothing from the
// scratch table TMP_STOCK_PRICE), the stamping of items and the roll-back
// of App on a database error.

#include "CopyPriceLevel.h"
#include "CopyPriceLevelTexts.h"
#include "Databases.h"
#include "PricingFixture.h"
#include "RecordingUserPort.h"
#include "Sql.h"

#include <gtest/gtest.h>
#include <functional>

namespace brindler::test {
namespace {

using pricing::CopyPriceLevel;
using pricing::LevelBox;
using pricing::LevelRunStatus;

// Levels: RETAIL (items A, B with two quantity rules, C), MEMBER (item A
// only), EMPTY (defined, no rows), O'HARA (defined, no rows). Item D has
// no price at all.
class PriceLevelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QSqlDatabase app = this->app();
        for (const char *level : {"RETAIL", "MEMBER", "EMPTY", "O'HARA"})
            addLevel(app, QLatin1String(level));
        for (const char *item : {"A-A", "B-B", "C-C", "D-D"})
            addItem(app, QLatin1String(item));
        addPrice(app, QStringLiteral("A-A"), QStringLiteral("RETAIL"), 1, 0);
        addPrice(app, QStringLiteral("B-B"), QStringLiteral("RETAIL"), 1, 1);
        addPrice(app, QStringLiteral("B-B"), QStringLiteral("RETAIL"), 6, 2);
        addPrice(app, QStringLiteral("C-C"), QStringLiteral("RETAIL"), 1, 3);
        addPrice(app, QStringLiteral("A-A"), QStringLiteral("MEMBER"), 1, 4);
    }

    QSqlDatabase app() { return site.databases().db(LogicalDb::App); }

    TempSite site{SiteContent::Empty};
    RecordingUserPort port;
};

TEST_F(PriceLevelTest, CopyRefusesBeforeStartingAnything)
{
    struct Case {
        const char *source;
        const char *target;
        QString message;
        LevelBox focus;
    } cases[] = {
        {"", "EMPTY", pricing::texts::noPriceLevel(), LevelBox::Source},
        {"RETAIL", "", pricing::texts::noPriceLevel(), LevelBox::Source},
        // Onto itself: refused by whichever check meets it first.
        {"RETAIL", "RETAIL", QStringLiteral("Records Found in RETAIL Price Level !"), LevelBox::Target},
        {"EMPTY", "EMPTY", QStringLiteral("No Records Found in EMPTY Price Level !"), LevelBox::Source},
        {"RETAIL", "MEMBER", QStringLiteral("Records Found in MEMBER Price Level !"), LevelBox::Target},
        {"O'HARA", "EMPTY", QStringLiteral("No Records Found in O'HARA Price Level !"), LevelBox::Source},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.source) + " -> " + c.target);
        RecordingUserPort port;
        const auto result = CopyPriceLevel(site.databases(), port).copy(QLatin1String(c.source), QLatin1String(c.target));
        EXPECT_EQ(result.status, LevelRunStatus::Refused);
        EXPECT_EQ(result.focus, c.focus);
        ASSERT_EQ(port.messages.size(), 1u);
        EXPECT_EQ(port.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(port.messages[0].text, c.message);
        EXPECT_TRUE(port.updateCaptions.isEmpty());
    }
    EXPECT_EQ(priceCount(app(), QStringLiteral("RETAIL")), 4);
    EXPECT_EQ(priceCount(app(), QStringLiteral("MEMBER")), 1);
    EXPECT_EQ(priceCount(app(), QStringLiteral("EMPTY")), 0);
    EXPECT_TRUE(stampedItems(app()).isEmpty());
}

TEST_F(PriceLevelTest, CopyCreatesOneIdenticalRowPerSourceRowAndStampsItsItems)
{
    const auto source = priceRows(app(), QStringLiteral("RETAIL"));
    ASSERT_EQ(source.size(), 4u);

    for (const char *target : {"EMPTY", "O'HARA"}) {
        SCOPED_TRACE(target);
        RecordingUserPort port;
        const auto result = CopyPriceLevel(site.databases(), port).copy(QStringLiteral("RETAIL"), QLatin1String(target));
        EXPECT_EQ(result.status, LevelRunStatus::Done);
        EXPECT_EQ(result.rows, 4);
        EXPECT_TRUE(port.messages.empty()) << port.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(port.updateCaptions, QStringList{QStringLiteral("Updating [3]")});
        const std::vector<std::pair<int, int>> gauges{{100, 0}, {100, 20}, {100, 40}, {100, 60}, {100, 80}, {100, 100}};
        EXPECT_EQ(port.gauges, gauges);
        EXPECT_EQ(port.updateClosed, 1);
        EXPECT_EQ(priceRows(app(), QLatin1String(target)), source);
    }
    // Source and other levels untouched; only the items of the copied level stamped.
    EXPECT_EQ(priceRows(app(), QStringLiteral("RETAIL")), source);
    EXPECT_EQ(priceCount(app(), QStringLiteral("MEMBER")), 1);
    EXPECT_EQ(stampedItems(app()), (QStringList{QStringLiteral("A-A"), QStringLiteral("B-B"), QStringLiteral("C-C")}));
    // The scratch table is left empty.
    const QVariant left =
        SqlQuery::scalar(site.databases().db(LogicalDb::Tmp), QStringLiteral("Select Count(*) From Tmp_Stock_Price"));
    EXPECT_EQ(left.toInt(), 0);
}

// Rows an earlier copy left in the scratch table, even at the target level,
// are no part of the next copy.
TEST_F(PriceLevelTest, RowsLeftInTheScratchTableNeverReachApp)
{
    const QSqlDatabase tmp = site.databases().db(LogicalDb::Tmp);
    execAll(tmp, {QStringLiteral("Insert Into Tmp_Stock_Price (M_PluLinkID, M_Level, M_Qty, M_OfQty, M_Price) "
                                 "Values ('D-D', 'EMPTY', 1, 1, 9)"),
                  QStringLiteral("Insert Into Tmp_Stock_Price (M_PluLinkID, M_Level, M_Qty, M_OfQty, M_Price) "
                                 "Values ('A-A', 'EMPTY', 2, 1, 9)")});
    const auto source = priceRows(app(), QStringLiteral("RETAIL"));

    RecordingUserPort port;
    const auto result = CopyPriceLevel(site.databases(), port).copy(QStringLiteral("RETAIL"), QStringLiteral("EMPTY"));
    ASSERT_EQ(result.status, LevelRunStatus::Done) << port.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(result.rows, 4);
    EXPECT_EQ(priceRows(app(), QStringLiteral("EMPTY")), source);
    EXPECT_EQ(stampedItems(app()), (QStringList{QStringLiteral("A-A"), QStringLiteral("B-B"), QStringLiteral("C-C")}));
    EXPECT_EQ(SqlQuery::scalar(tmp, QStringLiteral("Select Count(*) From Tmp_Stock_Price")).toInt(), 0);
}

// A site's price table may carry columns the program does not name, and
// computed ones: every stored column is copied as it stands, the computed
// ones follow from them.
TEST_F(PriceLevelTest, CopyTakesEveryStoredColumnOfTheSitesTable)
{
    execAll(app(), {QStringLiteral("Alter Table Mas_Stock_Price Add M_Doubled Computed By (M_Price * 2)"),
                    QStringLiteral("Alter Table Mas_Stock_Price Add M_Shelf VarChar(10), Add M_Seen Timestamp")});
    execAll(app(), {QStringLiteral("Update Mas_Stock_Price Set M_Shelf = 'S-' || M_PluLinkID, "
                                   "M_Seen = '2026-03-04 05:06:07.8912' Where M_Level = 'RETAIL'")});
    const auto source = priceRows(app(), QStringLiteral("RETAIL"));
    ASSERT_EQ(source.size(), 4u);
    ASSERT_EQ(source[0].size(), 30); // 27 columns besides the level, and the three added

    RecordingUserPort port;
    const auto result = CopyPriceLevel(site.databases(), port).copy(QStringLiteral("RETAIL"), QStringLiteral("EMPTY"));
    ASSERT_EQ(result.status, LevelRunStatus::Done) << port.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(priceRows(app(), QStringLiteral("EMPTY")), source);
    EXPECT_EQ(SqlQuery::scalar(app(), QStringLiteral("Select Count(*) From Mas_Stock_Price Where M_Level = 'EMPTY' "
                                                     "And Cast(M_Seen As VarChar(32)) = '2026-03-04 05:06:07.8912'"))
                  .toInt(),
              4);
}

// Times keep their ten-thousandths of a second through the copy: every
// column arrives exactly as it was.
TEST_F(PriceLevelTest, CopyKeepsTimesToTheTenThousandthOfASecond)
{
    SqlQuery(app()).exec(QStringLiteral("Update Mas_Stock_Price Set M_TimeFrom = '08:09:10.1234', "
                                        "M_TimeTo = '23:59:59.9999', M_Update_Price = '2026-01-02 08:09:10.1234', "
                                        "M_Update_DiscPrice = Null Where M_Level = 'RETAIL'"));
    RecordingUserPort port;
    const auto result = CopyPriceLevel(site.databases(), port).copy(QStringLiteral("RETAIL"), QStringLiteral("EXACT"));
    ASSERT_EQ(result.status, LevelRunStatus::Done);
    const auto times = [&](const char *level) {
        SqlQuery query(app());
        query.exec(QStringLiteral("Select M_PluLinkID, M_Qty, Cast(M_TimeFrom As VarChar(32)), "
                                  "Cast(M_TimeTo As VarChar(32)), Cast(M_Update_Price As VarChar(32)), "
                                  "Coalesce(Cast(M_Update_DiscPrice As VarChar(32)), 'null') From Mas_Stock_Price "
                                  "Where M_Level = '%1' Order By 1, 2").arg(QLatin1String(level)));
        QStringList rows;
        while (query.next())
            rows << QStringList{query.text(0), query.text(1), query.text(2), query.text(3), query.text(4),
                                query.text(5)}.join(QLatin1Char('|'));
        return rows;
    };
    const QStringList retail = times("RETAIL");
    ASSERT_EQ(retail.size(), 4);
    EXPECT_TRUE(retail[0].contains(QStringLiteral("|08:09:10.1234|23:59:59.9999|2026-01-02 08:09:10.1234|null")))
        << retail[0].toStdString();
    EXPECT_EQ(times("EXACT"), retail);
}

// A UserPort through which a second user writes at a chosen gauge step.
class InterferingPort : public RecordingUserPort {
public:
    std::function<void(int step)> atStep;
    void partDone(int percent) override
    {
        RecordingUserPort::partDone(percent);
        if (atStep)
            atStep(percent);
    }
};

TEST_F(PriceLevelTest, KeyViolationInTheAppendRollsAppBack)
{
    // Between the checks and the last append another user gives item C a
    // price in the target level: the append hits its key.
    Databases other(SiteConfig::load(site.folder()));
    other.openAll();
    InterferingPort port;
    port.atStep = [&](int step) {
        if (step == 100)
            addPrice(other.db(LogicalDb::App), QStringLiteral("C-C"), QStringLiteral("EMPTY"), 1, 7);
    };
    const auto result = CopyPriceLevel(site.databases(), port).copy(QStringLiteral("RETAIL"), QStringLiteral("EMPTY"));

    EXPECT_EQ(result.status, LevelRunStatus::RolledBack);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(port.messages[0].text.contains(QLatin1String("PRIMARY or UNIQUE KEY")))
        << port.messages[0].text.toStdString();
    EXPECT_TRUE(port.messages[0].text.endsWith(QLatin1String("\r\nThe database will be roll back.")));
    EXPECT_EQ(port.messages[0].text, pricing::texts::rolledBack(result.error));
    EXPECT_EQ(port.updateClosed, 1);
    // Only the other user's row: the rows appended before the violation are gone.
    EXPECT_EQ(priceCount(app(), QStringLiteral("EMPTY")), 1);
    EXPECT_TRUE(stampedItems(app()).isEmpty());
    // App is free again: the same copy goes through once the row is gone.
    execAll(other.db(LogicalDb::App), {QStringLiteral("Delete From Mas_Stock_Price Where M_Level = 'EMPTY'")});
    RecordingUserPort again;
    EXPECT_TRUE(CopyPriceLevel(site.databases(), again).copy(QStringLiteral("RETAIL"), QStringLiteral("EMPTY")).done());
    EXPECT_EQ(priceCount(app(), QStringLiteral("EMPTY")), 4);
}

TEST_F(PriceLevelTest, DeleteRemovesOneLevelAndStampsItsItems)
{
    struct Case {
        const char *level;
        qint64 deleted;
        QStringList stamped;
    } cases[] = {
        // An empty level still completes, and stamps nobody.
        {"EMPTY", 0, {}},
        // Item A keeps its RETAIL row but is stamped all the same.
        {"MEMBER", 1, {QStringLiteral("A-A")}},
        {"RETAIL", 4, {QStringLiteral("A-A"), QStringLiteral("B-B"), QStringLiteral("C-C")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        RecordingUserPort port;
        const auto result = CopyPriceLevel(site.databases(), port).remove(QLatin1String(c.level));
        EXPECT_EQ(result.status, LevelRunStatus::Done);
        EXPECT_EQ(result.rows, c.deleted);
        ASSERT_EQ(port.messages.size(), 1u);
        EXPECT_EQ(port.messages[0].kind, MessageKind::Information);
        EXPECT_EQ(port.messages[0].text, QStringLiteral("Deleting Completed !"));
        EXPECT_TRUE(port.updateCaptions.isEmpty());
        EXPECT_EQ(priceCount(app(), QLatin1String(c.level)), 0);
        EXPECT_EQ(stampedItems(app()), c.stamped);
        if (QLatin1String(c.level) == QLatin1String("MEMBER")) {
            EXPECT_EQ(priceCount(app(), QStringLiteral("RETAIL")), 4);
        }
        // Restore the stamps so the next case shows its own.
        execAll(app(), {QStringLiteral("Update Mas_Stock Set M_Update = '02/03/2001 04:05:06'")});
    }
    // The level definitions stay.
    EXPECT_EQ(SqlQuery::scalar(app(), QStringLiteral("Select Count(*) From Mas_PriceLevel")).toInt(), 4);
}

TEST_F(PriceLevelTest, DeleteWithoutALevelIsRefused)
{
    const auto result = CopyPriceLevel(site.databases(), port).remove(QString());
    EXPECT_EQ(result.status, LevelRunStatus::Refused);
    EXPECT_EQ(result.focus, LevelBox::Delete);
    EXPECT_EQ(port.texts(), QStringList{pricing::texts::noPriceLevel()});
    EXPECT_EQ(priceCount(app(), QStringLiteral("RETAIL")), 4);
}

} // namespace
} // namespace brindler::test
