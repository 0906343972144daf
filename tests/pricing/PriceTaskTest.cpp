// The six tasks of price presetting on one price row: which columns each
// writes, in which order, and how the four roundings apply. Expected values
// are worked out by hand from the rules of the tasks.

#include "PriceTask.h"
#include "Settings.h"

#include <gtest/gtest.h>

#include <optional>

namespace brindler::test {
namespace {

using pricing::applyPriceTask;
using pricing::OfferWindow;
using pricing::PriceRounding;
using pricing::PriceTask;
using pricing::PriceValues;

using Num = std::optional<double>;
// Stands for a NULL column, both in a row before a task and in an expected result.
constexpr std::nullopt_t Null = std::nullopt;

// Both switches are left off by default, so results carry full precision: the unrounded cases
// expect 1.99 × 1.1 = 2.189 as it is.
PriceRounding roundingOff()
{
    return PriceRounding{};
}

// Two decimals everywhere, nearest for both switches.
PriceRounding roundingOn()
{
    PriceRounding r;
    r.priceRounding = true;
    r.generalRounding = true;
    return r;
}

// Each rounding with its own decimals and method: prices up to cents,
// costs down to 3 decimals, rates down to 1, amounts down to cents.
PriceRounding roundingMixed()
{
    PriceRounding r;
    r.amountDecimals = 2;
    r.costDecimals = 3;
    r.rateDecimals = 1;
    r.priceRounding = true;
    r.priceMethod = 2;
    r.generalRounding = true;
    r.generalMethod = 1;
    return r;
}

// Prices rounded, the rest not.
PriceRounding roundingPriceOnly()
{
    PriceRounding r;
    r.priceRounding = true;
    return r;
}

// A date window from 1 to 31 March 2010 that is switched on, and a time window that is switched
// off. offerResult expects every offer task to write all six fields as "T", the two dates, "F" and
// the two times.
const OfferWindow Window{true, QDate(2010, 3, 1), QDate(2010, 3, 31), false, QTime(0, 0), QTime(23, 59)};

// A row as the fixture shop holds it: every column set.
PriceValues row(Num price, Num discPrice)
{
    PriceValues r;
    r.price = price;
    r.profit = 0.5;
    r.markUp = 50;
    r.markDown = 25;
    r.discPrice = discPrice;
    r.discAmt = 0.25;
    r.discPerc = 12.5;
    r.dateActive = QStringLiteral("T");
    r.dateFrom = QDate(2009, 1, 1);
    r.dateTo = QDate(2009, 1, 31);
    r.timeActive = QStringLiteral("T");
    r.timeFrom = QTime(9, 0);
    r.timeTo = QTime(18, 0);
    return r;
}

// The same row after a unit-price task: the six numbers it writes.
PriceValues unitResult(const PriceValues &before, double price, double profit, double markUp, double markDown,
                       double discAmt, double discPerc)
{
    PriceValues r = before;
    r.price = price;
    r.profit = profit;
    r.markUp = markUp;
    r.markDown = markDown;
    r.discAmt = discAmt;
    r.discPerc = discPerc;
    return r;
}

// After an offer-price task: the window and the three offer numbers.
PriceValues offerResult(const PriceValues &before, Num discPrice, Num discAmt, Num discPerc)
{
    PriceValues r = before;
    r.dateActive = QStringLiteral("T");
    r.dateFrom = Window.dateFrom;
    r.dateTo = Window.dateTo;
    r.timeActive = QStringLiteral("F");
    r.timeFrom = Window.timeFrom;
    r.timeTo = Window.timeTo;
    r.discPrice = discPrice;
    r.discAmt = discAmt;
    r.discPerc = discPerc;
    return r;
}

struct TaskCase {
    const char *name;
    PriceTask task;
    double value;
    double cost;
    PriceRounding rounding;
    PriceValues before;
    PriceValues expected;
};

// An ASSERT failure returns only from this helper. When one side is NULL and the other is not,
// that column's value is not compared, but the test still checks the columns after it. The 1e-9
// tolerance lets expected values typed as floating-point expressions match.
void expectNumber(const char *column, const Num &actual, const Num &expected)
{
    ASSERT_EQ(actual.has_value(), expected.has_value()) << column;
    if (expected)
        EXPECT_NEAR(*actual, *expected, 1e-9) << column;
}

class PriceTaskTest : public ::testing::TestWithParam<TaskCase> {};

// Works on a copy of the before row, so every case starts from the same fixture values whatever
// ran earlier.
TEST_P(PriceTaskTest, WritesTheTaskColumns)
{
    const TaskCase &c = GetParam();
    PriceValues actual = c.before;
    applyPriceTask(c.task, c.value, c.cost, Window, c.rounding, actual);
    expectNumber("M_Price", actual.price, c.expected.price);
    expectNumber("M_Profit", actual.profit, c.expected.profit);
    expectNumber("M_MarkUp", actual.markUp, c.expected.markUp);
    expectNumber("M_MarkDown", actual.markDown, c.expected.markDown);
    expectNumber("M_DiscPrice", actual.discPrice, c.expected.discPrice);
    expectNumber("M_DiscAmt", actual.discAmt, c.expected.discAmt);
    expectNumber("M_DiscPerc", actual.discPerc, c.expected.discPerc);
    EXPECT_EQ(actual.dateActive, c.expected.dateActive);
    EXPECT_EQ(actual.dateFrom, c.expected.dateFrom);
    EXPECT_EQ(actual.dateTo, c.expected.dateTo);
    EXPECT_EQ(actual.timeActive, c.expected.timeActive);
    EXPECT_EQ(actual.timeFrom, c.expected.timeFrom);
    EXPECT_EQ(actual.timeTo, c.expected.timeTo);
}

const PriceValues R199 = row(1.99, 1.5);
const PriceValues R4 = row(4.0, 3.0);
const PriceValues R999 = row(9.99, Null);
const PriceValues RZero = row(0.0, 1.0);
const PriceValues RNull = row(Null, Null);

// The case name becomes the test name, so each name must be unique and usable as a gtest
// identifier. The unit cases follow profit = price − cost, markUp = profit / cost × 100, markDown
// = profit / price × 100, discAmt = price − discPrice and discPerc = discAmt / price × 100. Each
// ratio is 0 when its divisor is 0, and a NULL price or offer price counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Tasks, PriceTaskTest,
    ::testing::Values(
        // Set Unit Price By %: 1.99 + 10 % = 2.189.
        TaskCase{.name = "UnitPercentUnrounded",
                 .task = PriceTask::UnitPriceByPercent,
                 .value = 10,
                 .cost = 1.0,
                 .rounding = roundingOff(),
                 .before = R199,
                 .expected = unitResult(R199, 2.189, 1.189, 118.9, 1.189 / 2.189 * 100, 0.689, 0.689 / 2.189 * 100)},
        TaskCase{.name = "UnitPercentRounded",
                 .task = PriceTask::UnitPriceByPercent,
                 .value = 10,
                 .cost = 1.0,
                 .rounding = roundingOn(),
                 .before = R199,
                 .expected = unitResult(R199, 2.19, 1.19, 119, 54.34, 0.69, 31.51)},
        TaskCase{.name = "UnitPercentEachRoundingItsOwn",
                 .task = PriceTask::UnitPriceByPercent,
                 .value = 10,
                 .cost = 0.9876,
                 .rounding = roundingMixed(),
                 .before = R199,
                 .expected = unitResult(R199, 2.19, 1.202, 121.7, 54.8, 0.69, 31.5)},
        TaskCase{.name = "UnitPercentPriceRoundingOnly",
                 .task = PriceTask::UnitPriceByPercent,
                 .value = 10,
                 .cost = 1.0,
                 .rounding = roundingPriceOnly(),
                 .before = R199,
                 .expected = unitResult(R199, 2.19, 2.19 - 1.0, (2.19 - 1.0) / 1.0 * 100, (2.19 - 1.0) / 2.19 * 100,
                                        2.19 - 1.5, (2.19 - 1.5) / 2.19 * 100)},
        TaskCase{.name = "UnitPercentMinus100",
                 .task = PriceTask::UnitPriceByPercent,
                 .value = -100,
                 .cost = 1.0,
                 .rounding = roundingOn(),
                 .before = R4,
                 .expected = unitResult(R4, 0, -1, -100, 0, -3, 0)},
        TaskCase{.name = "UnitPercentZeroCost",
                 .task = PriceTask::UnitPriceByPercent,
                 .value = 25,
                 .cost = 0,
                 .rounding = roundingOn(),
                 .before = R4,
                 .expected = unitResult(R4, 5, 5, 0, 100, 2, 40)},
        TaskCase{.name = "UnitPercentNullPriceCountsAsZero",
                 .task = PriceTask::UnitPriceByPercent,
                 .value = 10,
                 .cost = 2.0,
                 .rounding = roundingOn(),
                 .before = RNull,
                 .expected = unitResult(RNull, 0, -2, -100, 0, 0, 0)},
        // Set Mark-Up Margin %.
        TaskCase{.name = "MarkUpRounded",
                 .task = PriceTask::MarkUpMargin,
                 .value = 33,
                 .cost = 1.23,
                 .rounding = roundingOn(),
                 .before = RNull,
                 .expected = unitResult(RNull, 1.64, 0.41, 33, 25, 1.64, 100)},
        TaskCase{.name = "MarkUpUnrounded",
                 .task = PriceTask::MarkUpMargin,
                 .value = 33,
                 .cost = 1.23,
                 .rounding = roundingOff(),
                 .before = R4,
                 .expected = unitResult(R4, 1.23 + 1.23 * 0.33, 1.23 * 0.33, 33,
                                        1.23 * 0.33 / (1.23 + 1.23 * 0.33) * 100, 1.23 + 1.23 * 0.33 - 3.0,
                                        (1.23 + 1.23 * 0.33 - 3.0) / (1.23 + 1.23 * 0.33) * 100)},
        TaskCase{.name = "MarkUpZeroCost",
                 .task = PriceTask::MarkUpMargin,
                 .value = 40,
                 .cost = 0,
                 .rounding = roundingOn(),
                 .before = RZero,
                 .expected = unitResult(RZero, 0, 0, 40, 0, -1, 0)},
        // Set Fixed Unit Price: the value is stored as typed.
        TaskCase{.name = "FixedUnitRounded",
                 .task = PriceTask::FixedUnitPrice,
                 .value = 2.345,
                 .cost = 1.0,
                 .rounding = roundingOn(),
                 .before = R199,
                 .expected = unitResult(R199, 2.345, 1.35, 135, 57.57, 0.85, 36.25)},
        TaskCase{.name = "FixedUnitZeroWithCost",
                 .task = PriceTask::FixedUnitPrice,
                 .value = 0,
                 .cost = 1.5,
                 .rounding = roundingOn(),
                 .before = R4,
                 .expected = unitResult(R4, 0, -1.5, -100, 0, -3, 0)},
        TaskCase{.name = "FixedUnitZeroWithoutCost",
                 .task = PriceTask::FixedUnitPrice,
                 .value = 0,
                 .cost = 0,
                 .rounding = roundingOff(),
                 .before = R4,
                 .expected = unitResult(R4, 0, 0, 0, 0, -3, 0)},
        TaskCase{.name = "FixedUnitWithoutCost",
                 .task = PriceTask::FixedUnitPrice,
                 .value = 5,
                 .cost = 0,
                 .rounding = roundingOff(),
                 .before = R4,
                 .expected = unitResult(R4, 5, 5, 0, 100, 2, 40)},
        // Set Offer Price By %.
        TaskCase{.name = "OfferPercentRounded",
                 .task = PriceTask::OfferPriceByPercent,
                 .value = 15,
                 .cost = 7.0,
                 .rounding = roundingOn(),
                 .before = R999,
                 .expected = offerResult(R999, 8.49, 1.5, 15)},
        TaskCase{.name = "OfferPercentUnrounded",
                 .task = PriceTask::OfferPriceByPercent,
                 .value = 15,
                 .cost = 7.0,
                 .rounding = roundingOff(),
                 .before = R999,
                 .expected = offerResult(R999, 9.99 - 15 * 9.99 / 100, 15 * 9.99 / 100, 15)},
        TaskCase{.name = "OfferPercentZeroRoundsThePrice",
                 .task = PriceTask::OfferPriceByPercent,
                 .value = 0,
                 .cost = 1.0,
                 .rounding = roundingOn(),
                 .before = row(1.999, Null),
                 .expected = offerResult(row(1.999, Null), 2.0, 0, 0)},
        TaskCase{.name = "OfferPercentZeroPrice",
                 .task = PriceTask::OfferPriceByPercent,
                 .value = 20,
                 .cost = 1.0,
                 .rounding = roundingOn(),
                 .before = RZero,
                 .expected = offerResult(RZero, 0, 0, 20)},
        // Set Offer Price By -: nothing but the window without a price.
        TaskCase{.name = "OfferAmountRounded",
                 .task = PriceTask::OfferPriceByAmount,
                 .value = 1.25,
                 .cost = 7.0,
                 .rounding = roundingOn(),
                 .before = R999,
                 .expected = offerResult(R999, 8.74, 1.25, 12.51)},
        TaskCase{.name = "OfferAmountZeroPrice",
                 .task = PriceTask::OfferPriceByAmount,
                 .value = 1.25,
                 .cost = 7.0,
                 .rounding = roundingOn(),
                 .before = RZero,
                 .expected = offerResult(RZero, 1.0, 0.25, 12.5)},
        // Set Fixed Offer Price.
        TaskCase{.name = "FixedOfferRounded",
                 .task = PriceTask::FixedOfferPrice,
                 .value = 7.5,
                 .cost = 7.0,
                 .rounding = roundingOn(),
                 .before = R999,
                 .expected = offerResult(R999, 7.5, 2.49, 24.92)},
        TaskCase{.name = "FixedOfferUnrounded",
                 .task = PriceTask::FixedOfferPrice,
                 .value = 7.5,
                 .cost = 7.0,
                 .rounding = roundingOff(),
                 .before = R999,
                 .expected = offerResult(R999, 7.5, 9.99 - 7.5, (9.99 - 7.5) / 9.99 * 100)},
        TaskCase{.name = "FixedOfferNullPrice",
                 .task = PriceTask::FixedOfferPrice,
                 .value = 7.5,
                 .cost = 7.0,
                 .rounding = roundingOn(),
                 .before = RNull,
                 .expected = offerResult(RNull, Null, 0.25, 12.5)}),
    [](const ::testing::TestParamInfo<TaskCase> &info) { return std::string(info.param.name); });

TEST(PriceRoundingTest, TakesDecimalsMethodsAndSwitchesFromTheSettings)
{
    Settings settings;
    settings.AmountDecimals = 1;
    settings.CostDecimals = 3;
    // With 0 decimals for rates, 33.5 must come out as the whole number 34.
    settings.RateDecimals = 0;
    settings.PriceRounding = true;
    settings.PriceRoundingMethod = 2;
    settings.GeneralRounding = false;
    const PriceRounding rounding = PriceRounding::from(settings);
    // Prices round at the amount decimals. With method 2, 1.21 goes up to 1.3 at one decimal.
    EXPECT_DOUBLE_EQ(rounding.price(1.21), 1.3);
    // General rounding is off, so amount, cost and rate come back unchanged.
    EXPECT_DOUBLE_EQ(rounding.amount(1.21), 1.21);
    EXPECT_DOUBLE_EQ(rounding.cost(1.2345), 1.2345);
    EXPECT_DOUBLE_EQ(rounding.rate(33.7), 33.7);

    settings.GeneralRounding = true;
    settings.GeneralRoundingMethod = 0;
    const PriceRounding general = PriceRounding::from(settings);
    // Method 0 takes 1.25 to the nearest value, 1.3; cost uses its own 3 decimals.
    EXPECT_DOUBLE_EQ(general.amount(1.25), 1.3);
    EXPECT_DOUBLE_EQ(general.cost(1.2345), 1.235);
    EXPECT_DOUBLE_EQ(general.rate(33.5), 34);
}

} // namespace
} // namespace brindler::test
