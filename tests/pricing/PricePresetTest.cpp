// Price presetting on a real site: the filter texts, the rows they select,
// the run in one App transaction (confirmation, stamping, roll-back) and
// the price-change log on His.

#include "Databases.h"
#include "PresetFixture.h"
#include "PricePreset.h"
#include "PricePresetFilter.h"
#include "PricePresetTexts.h"
#include "PresetWriter.h"
#include "RecordingUserPort.h"
#include "Settings.h"
#include "Sql.h"

#include <gtest/gtest.h>

namespace brindler::test {
namespace {

using pricing::CodeRange;
using pricing::PresetRequest;
using pricing::PresetRunStatus;
using pricing::PresetSelection;
using pricing::PriceTask;

const QString Retail = QStringLiteral("RETAIL");
const QString LongLevel = QStringLiteral("LONGLEVEL1");

// Turns the filter off; the rest of the selection keeps its default values.
PresetSelection filterOff()
{
    PresetSelection s;
    s.filter = false;
    return s;
}

// Selects by PLU code, with both ends inclusive as the filter texts below show.
PresetSelection pluRange(const QString &from, const QString &to)
{
    PresetSelection s;
    s.pluCode = true;
    s.plu = {from, to};
    return s;
}

// Sets the four code ranges; pluCode is left at its default, so these ranges are what the
// selection uses.
PresetSelection codeRanges(CodeRange brand, CodeRange category, CodeRange group, CodeRange department)
{
    PresetSelection s;
    s.brand = brand;
    s.category = category;
    s.group = group;
    s.department = department;
    return s;
}

// ---- the filter texts --------------------------------------------------

struct FilterTextCase {
    const char *name;
    PriceTask task;
    PresetSelection selection;
    QString expected;
};

class FilterTextTest : public ::testing::TestWithParam<FilterTextCase> {};

TEST_P(FilterTextTest, ItemFilterIsWrittenAsTheShopsKnowIt)
{
    // Each quote in a code is doubled in the text: "O'1" becomes 'O''1' and "D'" becomes 'D'''.
    EXPECT_EQ(pricing::itemFilterText(GetParam().task, GetParam().selection), GetParam().expected);
}

// Conditions are joined by "\r\nand "; MarkUpMargin always starts with M_UnitCost <> 0, and with
// the filter off the other tasks give an empty text.
INSTANTIATE_TEST_SUITE_P(
    Texts, FilterTextTest,
    ::testing::Values(
        FilterTextCase{.name = "PluCode",
                       .task = PriceTask::FixedUnitPrice,
                       .selection = pluRange(QStringLiteral("O'1"), QStringLiteral("P9")),
                       .expected = QStringLiteral("M_PluCode >= 'O''1' and M_PluCode <= 'P9'")},
        FilterTextCase{.name = "Codes",
                       .task = PriceTask::OfferPriceByAmount,
                       .selection = codeRanges({"", "B3"}, {"C1", "C3"}, {"", "G3"}, {"D'", "D3"}),
                       .expected = QStringLiteral("M_Brand >= '' and M_Brand <= 'B3'\r\n"
                                                  "and M_Category >= 'C1' and M_Category <= 'C3'\r\n"
                                                  "and M_Group >= '' and M_Group <= 'G3'\r\n"
                                                  "and M_Department >= 'D''' and M_Department <= 'D3'")},
        FilterTextCase{
            .name = "Off", .task = PriceTask::UnitPriceByPercent, .selection = filterOff(), .expected = QString()},
        FilterTextCase{.name = "MarkUpOff",
                       .task = PriceTask::MarkUpMargin,
                       .selection = filterOff(),
                       .expected = QStringLiteral("M_UnitCost <> 0")},
        FilterTextCase{.name = "MarkUpPluCode",
                       .task = PriceTask::MarkUpMargin,
                       .selection = pluRange(QStringLiteral("A"), QStringLiteral("B")),
                       .expected = QStringLiteral("M_UnitCost <> 0\r\nand M_PluCode >= 'A' and M_PluCode <= 'B'")},
        FilterTextCase{.name = "MarkUpCodes",
                       .task = PriceTask::MarkUpMargin,
                       .selection = codeRanges({"", "B"}, {"", "C"}, {"", "G"}, {"", "D"}),
                       .expected = QStringLiteral("M_UnitCost <> 0\r\nand M_Brand >= '' and M_Brand <= 'B'\r\n"
                                                  "and M_Category >= '' and M_Category <= 'C'\r\n"
                                                  "and M_Group >= '' and M_Group <= 'G'\r\n"
                                                  "and M_Department >= '' and M_Department <= 'D'")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PriceRowFilterTest, ZeroPricesAreLeftAloneExceptByMarkUpAndFixedUnitPrice)
{
    // The level's quote is doubled, O'NE becoming 'O''NE'; only single-unit rows are matched
    // (M_Qty = 1 and M_OfQty = 1).
    const QString withoutZero = QStringLiteral("M_Level = 'O''NE' and M_Qty = 1 and M_OfQty = 1");
    const QString level = QStringLiteral("O'NE");
    EXPECT_EQ(pricing::priceRowFilterText(PriceTask::MarkUpMargin, level), withoutZero);
    EXPECT_EQ(pricing::priceRowFilterText(PriceTask::FixedUnitPrice, level), withoutZero);
    // The four percent, amount and fixed-offer tasks add M_Price <> 0, so they skip zero prices;
    // mark-up and fixed unit price also reach zero-priced rows.
    for (PriceTask task : {PriceTask::UnitPriceByPercent, PriceTask::OfferPriceByPercent,
                           PriceTask::OfferPriceByAmount, PriceTask::FixedOfferPrice})
        EXPECT_EQ(pricing::priceRowFilterText(task, level), withoutZero + QStringLiteral(" and M_Price <> 0"));
}

// ---- a site with the fixture shop --------------------------------------

class PresetSiteTest : public ::testing::Test {
protected:
    // Turns price and general rounding on; the mark-down of 66.67 below depends on rounding to two
    // places.
    void SetUp() override
    {
        buildPresetShop(app());
        settings.PriceRounding = true;
        settings.GeneralRounding = true;
    }
    QSqlDatabase app() { return site.databases().db(LogicalDb::App); }
    QSqlDatabase his() { return site.databases().db(LogicalDb::His); }

    // The C locale keeps the number texts checked below from varying with the machine that runs
    // the tests.
    pricing::PricePreset job(const QString &stockLog = QStringLiteral("F"))
    {
        pricing::PricePreset preset(site.databases(), settings, port, stockLog);
        preset.setLocale(QLocale::c());
        return preset;
    }
    // An invalid at, the default, leaves the clock alone; a valid one pins the time written into
    // history and stamps, which HistoryOfSuccessiveChanges relies on.
    pricing::PresetRunResult run(PresetRequest request, const QString &stockLog = QStringLiteral("F"),
                                 QDateTime at = QDateTime())
    {
        pricing::PricePreset preset = job(stockLog);
        preset.setBatchItems(batchItems);
        if (at.isValid())
            preset.setClock([at] { return at; });
        preset.setProgress(events);
        return preset.run(request);
    }
    double price(const QString &item, const QString &level = QStringLiteral("RETAIL"), double qty = 1)
    {
        return readPriceRow(app(), item, level, qty)->price.value_or(-1);
    }

    TempSite site;
    Settings settings;
    RecordingUserPort port;
    // What the progress shows, as "show <total>", "<n><status>", "hide".
    struct Events : Progress, QStringList {
        void stageStarted(const ProgressStage &stage) override { *this << QStringLiteral("show %1").arg(stage.total); }
        void stepped(qint64 n, qint64, const QString &status) override { *this << QString::number(n) + status; }
        void stageEnded() override { *this << QStringLiteral("hide"); }
    } events;
    // Items written per batch; the failing-run and history tests change it to cover batches of 1,
    // 2 and 40.
    int batchItems = 40;
};

// ---- which items and price rows are selected ----------------------------

struct SelectionCase {
    const char *name;
    PriceTask task;
    QString level;
    PresetSelection selection;
    QStringList items;     // selected, in primary order
    QStringList priceRows; // of those, the items whose price row is taken
};

class SelectionTest : public PresetSiteTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(SelectionTest, SelectsTheItemsAndSingleUnitRows)
{
    const SelectionCase &c = GetParam();
    // The value 1.0 and the empty offer window do not matter here, since only previewChanges and
    // countSelected are called, and neither writes anything.
    const PresetRequest request{c.level, c.task, 1.0, {}, c.selection};
    QStringList items;
    QStringList rows;
    for (const auto &item : job().previewChanges(request)) {
        items << item.pluLinkId;
        if (item.hasPriceRow)
            rows << item.pluLinkId;
    }
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(rows, c.priceRows);
    // countSelected counts items, including those without a price row, so it must equal the number
    // of items and not the number of rows.
    EXPECT_EQ(job().countSelected(request), c.items.size());
}

const QStringList AllItems{"I1", "I2", "I3", "I4", "I5"};

INSTANTIATE_TEST_SUITE_P(
    Rows, SelectionTest,
    ::testing::Values(SelectionCase{.name = "FilterOffFixedUnitTakesZeroAndNullPrices",
                                    .task = PriceTask::FixedUnitPrice,
                                    .level = Retail,
                                    .selection = filterOff(),
                                    .items = AllItems,
                                    .priceRows = {"I1", "I2", "I3", "I4"}},
                      SelectionCase{.name = "FilterOffPercentSkipsZeroAndNullPrices",
                                    .task = PriceTask::UnitPriceByPercent,
                                    .level = Retail,
                                    .selection = filterOff(),
                                    .items = AllItems,
                                    .priceRows = {"I1", "I2"}},
                      SelectionCase{.name = "MarkUpSkipsItemsWithoutCost",
                                    .task = PriceTask::MarkUpMargin,
                                    .level = Retail,
                                    .selection = filterOff(),
                                    .items = {"I1", "I3", "I5"},
                                    .priceRows = {"I1", "I3"}},
                      SelectionCase{.name = "PluCodeRange",
                                    .task = PriceTask::OfferPriceByPercent,
                                    .level = Retail,
                                    .selection = pluRange(QStringLiteral("P002"), QStringLiteral("P004")),
                                    .items = {"I2", "I3", "I4"},
                                    .priceRows = {"I2"}},
                      SelectionCase{.name = "CodeRangesWithEmptyFrom",
                                    .task = PriceTask::FixedUnitPrice,
                                    .level = Retail,
                                    .selection = codeRanges({"", "B2"}, {"C1", "C1"}, {"", "G3"}, {"", "D3"}),
                                    .items = {"I1", "I3"},
                                    .priceRows = {"I1", "I3"}},
                      SelectionCase{.name = "CodeRangesUpToTheHighestCodes",
                                    .task = PriceTask::FixedOfferPrice,
                                    .level = Retail,
                                    .selection = codeRanges({"", "B3"}, {"", "C3"}, {"", "G3"}, {"", "D3"}),
                                    .items = AllItems,
                                    .priceRows = {"I1", "I2"}},
                      SelectionCase{.name = "LevelWithoutRows",
                                    .task = PriceTask::FixedUnitPrice,
                                    .level = QStringLiteral("EMPTY"),
                                    .selection = filterOff(),
                                    .items = AllItems,
                                    .priceRows = {}},
                      SelectionCase{.name = "OtherLevel",
                                    .task = PriceTask::FixedOfferPrice,
                                    .level = LongLevel,
                                    .selection = filterOff(),
                                    .items = AllItems,
                                    .priceRows = {"I1"}},
                      // Codes and levels that read as statement pieces are compared as text.
                      SelectionCase{
                          .name = "PluRangeThatWouldBeTrue",
                          .task = PriceTask::FixedUnitPrice,
                          .level = Retail,
                          .selection = pluRange(QStringLiteral("x' or '1'='1"), QStringLiteral("x' or '1'='1")),
                          .items = {},
                          .priceRows = {}},
                      SelectionCase{.name = "PluRangeEndingInAStatement",
                                    .task = PriceTask::FixedUnitPrice,
                                    .level = Retail,
                                    .selection = pluRange(QStringLiteral("P001"),
                                                          QStringLiteral("P002'; delete from Mas_Stock_Price; --")),
                                    .items = {"I1", "I2"},
                                    .priceRows = {"I1", "I2"}},
                      SelectionCase{.name = "BrandRangeEndingInAQuote",
                                    .task = PriceTask::FixedUnitPrice,
                                    .level = Retail,
                                    .selection = codeRanges({"", "B1' or 'x'='x"}, {"", "C3"}, {"", "G3"}, {"", "D3"}),
                                    .items = {"I1", "I2"},
                                    .priceRows = {"I1", "I2"}},
                      SelectionCase{.name = "LevelThatWouldBeTrue",
                                    .task = PriceTask::FixedUnitPrice,
                                    .level = QStringLiteral("RETAIL' or '1'='1"),
                                    .selection = filterOff(),
                                    .items = AllItems,
                                    .priceRows = {}}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- the run -------------------------------------------------------------

TEST_F(PresetSiteTest, RunSavesTheRowsAndStampsEverySelectedItem)
{
    // Fixed unit price 3.0 with the filter off on RETAIL, logged with "F", so no history is
    // written.
    const auto result = run({Retail, PriceTask::FixedUnitPrice, 3.0, {}, filterOff()});
    ASSERT_EQ(result.status, PresetRunStatus::Done) << port.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(result.selected, 5);
    EXPECT_EQ(result.priceRows, 4);
    // The question counts items, not the price rows that change.
    EXPECT_EQ(port.questions, QStringList{QStringLiteral("# Of Record Affected : 5\r\n"
                                                         "Are you sure all the setting is correct ?")});
    EXPECT_TRUE(port.messages.empty());
    // One stage of five steps, numbered from 1, each with the item's status text, then hide.
    EXPECT_EQ(QStringList(events), (QStringList{"show 5", "1...Updating P001 : Item I1 : RED : XL...",
                                                "2...Updating P002 : Item I2 : RED : XL...",
                                                "3...Updating P003 : Item I3 : RED : XL...",
                                                "4...Updating P004 : Item I4 : RED : XL...",
                                                "5...Updating P005 : Item I5 : RED : XL...", "hide"}));
    // I5 has no RETAIL row and is stamped all the same.
    EXPECT_EQ(presetStampedItems(app()), AllItems);

    const auto i1 = *readPriceRow(app(), QStringLiteral("I1"), Retail);
    EXPECT_DOUBLE_EQ(*i1.price, 3.0);
    // Consistent with a unit cost of 1.00: profit 3 - 1 = 2, mark-up 2 / 1 = 200%, mark-down 2 / 3
    // = 66.67% rounded; the offer price 1.50 gives a discount of 1.50, 50% of 3.00.
    EXPECT_DOUBLE_EQ(*i1.profit, 2.0);
    EXPECT_DOUBLE_EQ(*i1.markUp, 200.0);
    EXPECT_DOUBLE_EQ(*i1.markDown, 66.67);
    EXPECT_DOUBLE_EQ(*i1.discPrice, 1.5);
    EXPECT_DOUBLE_EQ(*i1.discAmt, 1.5);
    EXPECT_DOUBLE_EQ(*i1.discPerc, 50.0);
    EXPECT_EQ(i1.dateFrom, QDate(2009, 1, 1)); // unit tasks leave the offer window alone
    // I3 had a zero price and no offer price; I4 no price and no cost.
    const auto i3 = *readPriceRow(app(), QStringLiteral("I3"), Retail);
    // Profit 0.5 and mark-up 20% match a cost of 2.50; with no offer price the discount is the
    // whole 3.00, that is 100%.
    EXPECT_DOUBLE_EQ(*i3.profit, 0.5);
    EXPECT_DOUBLE_EQ(*i3.markUp, 20.0);
    EXPECT_DOUBLE_EQ(*i3.markDown, 16.67);
    EXPECT_FALSE(i3.discPrice.has_value());
    EXPECT_DOUBLE_EQ(*i3.discAmt, 3.0);
    EXPECT_DOUBLE_EQ(*i3.discPerc, 100.0);
    const auto i4 = *readPriceRow(app(), QStringLiteral("I4"), Retail);
    // With no cost the mark-up is 0 and the whole price counts as profit, giving a mark-down of
    // 100%.
    EXPECT_DOUBLE_EQ(*i4.markUp, 0.0);
    EXPECT_DOUBLE_EQ(*i4.markDown, 100.0);
    // The quantity break and the other levels are untouched.
    EXPECT_DOUBLE_EQ(price(QStringLiteral("I1"), Retail, 2), 3.5);
    EXPECT_DOUBLE_EQ(price(QStringLiteral("I5"), QStringLiteral("MEMBER")), 8.0);
    EXPECT_DOUBLE_EQ(price(QStringLiteral("I1"), LongLevel), 2.0);
    // With the log off nothing is stamped.
    EXPECT_TRUE(readStamp(app(), QStringLiteral("I1"), Retail, false).from.isNull());
    EXPECT_EQ(logRowCount(his()), 0);
}

struct StampCase {
    const char *name;
    PriceTask task;
    PresetSelection selection;
    QStringList stamped;
};

class StampTest : public PresetSiteTest, public ::testing::WithParamInterface<StampCase> {};

// Items between selected ones in key order but outside the filter keep
// their stamp.
TEST_P(StampTest, StampsTheSelectedItemsOnly)
{
    const StampCase &c = GetParam();
    // The value 20 fits each task here; only which items end up stamped is checked.
    ASSERT_TRUE(run({Retail, c.task, 20, {}, c.selection}).done());
    EXPECT_EQ(presetStampedItems(app()), c.stamped);
}

INSTANTIATE_TEST_SUITE_P(Stamps, StampTest,
                         ::testing::Values(StampCase{.name = "MarkUpSkipsItemsWithoutCost",
                                                     .task = PriceTask::MarkUpMargin,
                                                     .selection = filterOff(),
                                                     .stamped = {"I1", "I3", "I5"}},
                                           StampCase{.name = "PluCodeRange",
                                                     .task = PriceTask::FixedUnitPrice,
                                                     .selection = pluRange("P002", "P004"),
                                                     .stamped = {"I2", "I3", "I4"}},
                                           StampCase{.name = "CategoryRange",
                                                     .task = PriceTask::OfferPriceByAmount,
                                                     .selection = codeRanges({"", "B3"}, {"C1", "C1"}, {"", "G3"},
                                                                             {"", "D3"}),
                                                     .stamped = {"I1", "I3"}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PresetSiteTest, OfferRunWritesTheWindowWithItsFlags)
{
    // The fields run date active, date from and to, time active, time from and to; the flags are
    // stored as "F" and "T" text.
    const pricing::OfferWindow window{false, QDate(2010, 5, 1), QDate(2010, 5, 9), true, QTime(8, 0), QTime(12, 30)};
    ASSERT_TRUE(run({Retail, PriceTask::OfferPriceByPercent, 10, window, filterOff()}).done());
    const auto i2 = *readPriceRow(app(), QStringLiteral("I2"), Retail);
    EXPECT_EQ(i2.dateActive, QStringLiteral("F"));
    EXPECT_EQ(i2.dateFrom, QDate(2010, 5, 1));
    EXPECT_EQ(i2.dateTo, QDate(2010, 5, 9));
    EXPECT_EQ(i2.timeActive, QStringLiteral("T"));
    EXPECT_EQ(i2.timeFrom, QTime(8, 0));
    EXPECT_EQ(i2.timeTo, QTime(12, 30));
    // 10% off I2's price of 5.00 gives 4.50, a discount of 0.50.
    EXPECT_DOUBLE_EQ(*i2.discPrice, 4.5);
    EXPECT_DOUBLE_EQ(*i2.discAmt, 0.5);
    EXPECT_DOUBLE_EQ(*i2.discPerc, 10.0);
    EXPECT_DOUBLE_EQ(*i2.price, 5.0);
    EXPECT_DOUBLE_EQ(*i2.profit, 0.5); // as the fixture wrote it
    // I3's zero price keeps its old window.
    EXPECT_EQ(readPriceRow(app(), QStringLiteral("I3"), Retail)->dateFrom, QDate(2009, 1, 1));
}

struct StoppedRunCase {
    const char *name;
    PresetRequest request;
    std::deque<bool> answers;
    PresetRunStatus status;
    QStringList messages;
    QStringList events;
};

class StoppedRunTest : public PresetSiteTest, public ::testing::WithParamInterface<StoppedRunCase> {};

TEST_P(StoppedRunTest, ChangesNothing)
{
    const StoppedRunCase &c = GetParam();
    // Each case runs with the log on ("T"), so writing anything at all would show up in the His
    // row count.
    port.answers = c.answers;
    EXPECT_EQ(run(c.request, QStringLiteral("T")).status, c.status);
    EXPECT_EQ(port.texts(), c.messages);
    EXPECT_EQ(QStringList(events), c.events);
    EXPECT_TRUE(presetStampedItems(app()).isEmpty());
    EXPECT_DOUBLE_EQ(price(QStringLiteral("I1")), 1.99);
    EXPECT_EQ(logRowCount(his()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, StoppedRunTest,
    ::testing::Values(StoppedRunCase{.name = "NoLevel",
                                     .request = {QString(), PriceTask::FixedUnitPrice, 3, {}, filterOff()},
                                     .answers = {},
                                     .status = PresetRunStatus::NoLevel,
                                     .messages = {QStringLiteral("No Price Level !\r\nPlease define the price level.")},
                                     .events = {}},
                      StoppedRunCase{.name = "Declined",
                                     .request = {Retail, PriceTask::FixedUnitPrice, 3, {}, filterOff()},
                                     .answers = {false},
                                     .status = PresetRunStatus::Declined,
                                     .messages = {},
                                     .events = {}},
                      StoppedRunCase{
                          .name = "ZeroPercentage",
                          .request = {Retail, PriceTask::UnitPriceByPercent, 0, {}, filterOff()},
                          .answers = {true},
                          .status = PresetRunStatus::ZeroPercentage,
                          .messages = {QStringLiteral("No Unit Price % ! \r\nPlease define the unit price %.")},
                          .events = {"show 5", "hide"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Items are written in batches; a failing batch is written again item by
// item, so His ends with the entries up to the failing item whatever the
// batch size.
class FailingRunTest : public PresetSiteTest, public ::testing::WithParamInterface<int>
{
protected:
    // Counts how often "Price Presetting" appears in the item's memo, that is the number of
    // unit-price entries logged for it.
    qsizetype unitPriceEntries(const QString &item)
    {
        return SqlQuery::scalar(
                   his(), QStringLiteral("Select M_Price_Memo From Mas_Stock_Log Where M_PluLinkID = '%1'").arg(item))
            .toString()
            .count(QStringLiteral("Price Presetting"));
    }
};

TEST_P(FailingRunTest, ErrorInTheMiddleRollsBackAppAndKeepsTheLogRows)
{
    batchItems = GetParam();
    // The trigger refuses any update of I3's price row, so the run fails on the third item
    // whatever the batch size.
    SqlQuery(app()).exec(QStringLiteral("Create Exception E_Refused 'Price row of I3 refused'"));
    SqlQuery(app()).exec(QStringLiteral("Create Trigger T_Refuse For Mas_Stock_Price Before Update As\n"
                                        "Begin\n  If (New.M_PluLinkID = 'I3') Then Exception E_Refused;\nEnd"));

    // FixedUnitPrice with the filter off reaches I3's zero-priced row, so the refused update is
    // certain to happen.
    const auto result = run({Retail, PriceTask::FixedUnitPrice, 3.0, {}, filterOff()}, QStringLiteral("T"));
    EXPECT_EQ(result.status, PresetRunStatus::RolledBack);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(port.messages[0].text.contains(QStringLiteral("Price row of I3 refused")));
    EXPECT_TRUE(port.messages[0].text.endsWith(QStringLiteral("\r\nThe database will be roll back.")));
    // The progress is closed even though the run failed.
    EXPECT_EQ(events.last(), QStringLiteral("hide"));

    // App as before: the changes of I1 and I2 and every stamp rolled back.
    EXPECT_DOUBLE_EQ(price(QStringLiteral("I1")), 1.99);
    EXPECT_DOUBLE_EQ(price(QStringLiteral("I2")), 5.0);
    EXPECT_TRUE(readStamp(app(), QStringLiteral("I1"), Retail, false).from.isNull());
    EXPECT_TRUE(presetStampedItems(app()).isEmpty());
    // His keeps the entries written before the refused post, I3's included.
    for (const char *item : {"I1", "I2", "I3"})
        EXPECT_EQ(unitPriceEntries(QLatin1String(item)), 1) << item;
    EXPECT_EQ(logRowCount(his()), 3);
}

// Batch size 1 writes item by item from the start, 2 breaks off in the middle of the second batch,
// and 40 puts all five items in one batch.
INSTANTIATE_TEST_SUITE_P(BatchSizes, FailingRunTest, ::testing::Values(1, 2, 40));

// The rows of a batch are written before its entries: when the entries
// fail after them, the items are written again one by one and no entry is
// appended twice.
TEST_P(FailingRunTest, RefusedEntryKeepsEveryEarlierEntryOnce)
{
    batchItems = GetParam();
    // Both inserting and updating I3's log entry are refused, so the entry fails however it is
    // written.
    SqlQuery(his()).exec(QStringLiteral("Create Exception E_Refused 'Log entry of I3 refused'"));
    for (const char *event : {"Insert", "Update"})
        SqlQuery(his()).exec(QStringLiteral("Create Trigger T_Refuse_%1 For Mas_Stock_Log Before %1 As\n"
                                            "Begin\n  If (New.M_PluLinkID = 'I3') Then Exception E_Refused;\nEnd")
                                 .arg(QLatin1String(event)));

    const auto result = run({Retail, PriceTask::FixedUnitPrice, 3.0, {}, filterOff()}, QStringLiteral("T"));
    EXPECT_EQ(result.status, PresetRunStatus::RolledBack);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_TRUE(port.messages[0].text.contains(QStringLiteral("Log entry of I3 refused")));

    EXPECT_DOUBLE_EQ(price(QStringLiteral("I1")), 1.99);
    EXPECT_TRUE(presetStampedItems(app()).isEmpty());
    for (const char *item : {"I1", "I2"})
        EXPECT_EQ(unitPriceEntries(QLatin1String(item)), 1) << item;
    // Only I1 and I2 keep their single entries: the retry after the failed batch appends none
    // twice.
    EXPECT_EQ(logRowCount(his()), 2);
}

// ---- the price-change log --------------------------------------------------

class LogSwitchTest : public PresetSiteTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(LogSwitchTest, OnlyAnUpperCaseTLogs)
{
    const QString value = QLatin1String(GetParam());
    ASSERT_TRUE(run({Retail, PriceTask::FixedUnitPrice, 2.5, {}, filterOff()}, value).done());
    const bool on = value == QLatin1String("T");
    // Four entries, one for each price row the filter-off run saves (I1 to I4); "t", "" and " T"
    // count as off.
    EXPECT_EQ(logRowCount(his()), on ? 4 : 0);
    const auto stamp = readStamp(app(), QStringLiteral("I1"), Retail, false);
    EXPECT_EQ(stamp.from.isNull(), !on);
    // The stamp's source and old value are written only when the log is on.
    EXPECT_EQ(stamp.oldValue.isNull(), !on);
}

INSTANTIATE_TEST_SUITE_P(Values, LogSwitchTest, ::testing::Values("T", "F", "t", "", " T"));

// The heading and dashes each entry text begins with; entries follow it separated by "\r\n".
const QString Header = QStringLiteral(
    "Date                   User   Level         Qty     Of Qty        Old        New From                \r\n"
    "-----------------------------------------------------------------------------------------------------\r\n");

TEST_F(PresetSiteTest, HistoryOfSuccessiveChanges)
{
    // With 2 items per batch the five items take three batches, so the history spans batch
    // boundaries.
    batchItems = 2;
    const QDateTime first(QDate(2009, 12, 1), QTime(10, 11, 12));
    const QDateTime second(QDate(2009, 12, 2), QTime(13, 14, 15));
    const QDateTime third(QDate(2009, 12, 3), QTime(8, 9, 10));
    ASSERT_TRUE(run({LongLevel, PriceTask::FixedUnitPrice, 2.5, {}, filterOff()}, QStringLiteral("T"), first).done());
    ASSERT_TRUE(run({LongLevel, PriceTask::FixedUnitPrice, 3.0, {}, filterOff()}, QStringLiteral("T"), second).done());

    // The level is cut to six characters; I2's null price is logged as 0.
    const auto i1 = readHistory(his(), QStringLiteral("I1"));
    EXPECT_EQ(i1.price, Header +
                            "1 Dec 2009 10:11:12           LONGLE          1          1       2.00       2.50 "
                            "Price Presetting    \r\n"
                            "2 Dec 2009 13:14:15           LONGLE          1          1       2.50       3.00 "
                            "Price Presetting    ");
    EXPECT_FALSE(i1.offer.has_value());
    EXPECT_EQ(readHistory(his(), QStringLiteral("I2")).price,
              Header + "1 Dec 2009 10:11:12           LONGLE          1          1       0.00       2.50 "
                       "Price Presetting    \r\n"
                       "2 Dec 2009 13:14:15           LONGLE          1          1       2.50       3.00 "
                       "Price Presetting    ");

    const auto unitStamp = readStamp(app(), QStringLiteral("I1"), LongLevel, false);
    EXPECT_EQ(unitStamp.user, QStringLiteral(""));
    // After two runs the unit stamp holds the second run's time and the price before it, 2.50.
    EXPECT_EQ(unitStamp.when.toDateTime(), second);
    EXPECT_DOUBLE_EQ(unitStamp.oldValue.toDouble(), 2.5);
    EXPECT_EQ(unitStamp.from, QStringLiteral("Price Presetting"));

    // The first offer change starts the other column with its own header.
    ASSERT_TRUE(run({LongLevel, PriceTask::OfferPriceByPercent, 10, {}, filterOff()}, QStringLiteral("T"), third).done());
    const auto after = readHistory(his(), QStringLiteral("I1"));
    EXPECT_EQ(after.price, i1.price);
    // 10% off I1's new price of 3.00 gives 2.70; the old offer price is logged as 0.00.
    EXPECT_EQ(after.offer, Header + "3 Dec 2009 08:09:10           LONGLE          1          1       0.00       2.70 "
                                    "Price Pressetting   ");
    const auto offerStamp = readStamp(app(), QStringLiteral("I1"), LongLevel, true);
    EXPECT_EQ(offerStamp.when.toDateTime(), third);
    EXPECT_DOUBLE_EQ(offerStamp.oldValue.toDouble(), 0.0);
    EXPECT_EQ(offerStamp.from, QStringLiteral("Price Pressetting"));
    // The unit stamp stays as the second run left it.
    EXPECT_EQ(readStamp(app(), QStringLiteral("I1"), LongLevel, false).when.toDateTime(), second);
}

TEST_F(PresetSiteTest, UnchangedPriceWritesNoEntry)
{
    // I1 already costs 1.99; I2 goes from 5.00 to 1.99.
    const auto result = run({Retail, PriceTask::FixedUnitPrice, 1.99, {}, pluRange("P001", "P002")}, "T");
    ASSERT_TRUE(result.done());
    // Only I2's change is counted; I1 gets neither a history entry nor a stamp.
    EXPECT_EQ(result.logEntries, 1);
    EXPECT_FALSE(readHistory(his(), QStringLiteral("I1")).exists);
    EXPECT_TRUE(readStamp(app(), QStringLiteral("I1"), Retail, false).from.isNull());
    EXPECT_TRUE(readHistory(his(), QStringLiteral("I2")).price.has_value());
}

// A run reads its selection in a snapshot of its own, begun after its
// transaction on App. A price row that the two see differently, because it
// was added or changed in between, is never saved unnoticed.
struct InBetweenCase {
    const char *name;
    const char *change; // committed after the run's transaction began
    const char *item;
    bool added;
};

class InBetweenTest : public PresetSiteTest, public ::testing::WithParamInterface<InBetweenCase> {};

TEST_P(InBetweenTest, RowIsNeverSavedUnnoticed)
{
    const InBetweenCase &c = GetParam();
    // The run's transaction starts before the change, so the change is not visible in its
    // snapshot.
    TwoPhaseTransaction runTransaction(NamedConnection{QStringLiteral("App"), app()});
    SqlQuery(app()).exec(QLatin1String(c.change));
    QByteArray dbKey;
    {
        // The second transaction starts after the change and reads the row's DB_KEY as the run's
        // selection read would.
        TwoPhaseTransaction snapshot(NamedConnection{QStringLiteral("App"), app()});
        NativeStatement read(snapshot, 0,
                             QStringLiteral("Select RDB$DB_KEY From Mas_Stock_Price Where M_PluLinkID = '%1' And "
                                            "M_Level = 'RETAIL' And M_Qty = 1")
                                 .arg(QLatin1String(c.item)));
        ASSERT_TRUE(read.execute().next());
        dbKey = read.bytes(0);
    }
    // No progress, batches of 40 items and the current time; the single item below fits in one
    // batch.
    pricing::PresetWriter writer(runTransaction, nullptr, PriceTask::FixedUnitPrice, {}, 40,
                                 [] { return QDateTime::currentDateTime(); });
    pricing::PendingItem item;
    item.pluLinkId = QLatin1String(c.item);
    item.row = pricing::PriceRowKey{item.pluLinkId, Retail, 1, 1, dbKey};
    item.values.price = 9.0;
    // add alone throws nothing; the expectation sits on finish, where the write is carried out.
    writer.add(std::move(item));
    if (c.added) {
        // An added row is missing from the run's snapshot, which is reported as SelectionChanged;
        // a row changed by the other transaction ends in a LockConflict instead.
        EXPECT_THROW(writer.finish(), pricing::SelectionChanged);
    } else {
        EXPECT_THROW(writer.finish(), LockConflict);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, InBetweenTest,
    ::testing::Values(InBetweenCase{"Added",
                                    "Insert Into Mas_Stock_Price (M_PluLinkID, M_PluCode, M_Level, M_Qty, M_OfQty, "
                                    "M_Price) Values ('I5', 'P005', 'RETAIL', 1, 1, 4)",
                                    "I5", true},
                      InBetweenCase{"Changed",
                                    "Update Mas_Stock_Price Set M_Price = 7 Where M_PluLinkID = 'I2' And "
                                    "M_Level = 'RETAIL' And M_Qty = 1",
                                    "I2", false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace brindler::test
