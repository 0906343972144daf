/*
 * Tests for number pictures and report expressions. formatPicture rounds and groups values through
 * a picture, and displayValue formats only values that read as numbers. Expression::parse builds
 * an expression that evaluate works out against one row of a ReportData, looking columns up by
 * name.
 */
#include "Expression.h"
#include "NumberPicture.h"
#include "Report.h"

#include <gtest/gtest.h>

using namespace brindler::report;

// "0" marks a digit always shown, "#" one shown only when significant, so 0 through "#" is empty;
// "0.0#" keeps one required and one optional decimal, and other characters such as "$" or " %" are
// copied as they are.
TEST(NumberPicture, FormatsValuesThroughPictures)
{
    struct Case {
        double value;
        const char *picture;
        const char *expected;
    };
    const Case cases[] = {
        {12.5, "0", "13"},                 // halves away from zero
        {-12.5, "0", "-13"},
        {3, "0.00", "3.00"},
        {2.345, "0.00", "2.35"},
        {-0.004, "0.00", "0.00"},          // no "-0.00"
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {999.999, "#,##0.00", "1,000.00"},
        {0.5, "#,##0.00", "0.50"},
        {1234567, "#,###,##0", "1,234,567"},
        {0, "#,###,##0", "0"},
        {0, "#", ""},                      // nothing significant to show
        {7.25, "0.0#", "7.25"},
        {7.2, "0.0#", "7.2"},
        {42, "$0.00", "$42.00"},
        {12.5, "0.0 %", "12.5 %"},
        {0.125, "", "0.125"},              // no picture: shortest form
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatPicture(c.value, QString::fromLatin1(c.picture)), QString::fromLatin1(c.expected))
            << c.value << " through \"" << c.picture << "\"";
}

// Text that trims to a number is formatted like a number, other text is only trimmed, an empty
// picture leaves "0042" with its leading zeros, and a null value gives an empty string.
TEST(NumberPicture, DisplayValueFormatsNumbersAndNumberTextsButNotOtherTexts)
{
    EXPECT_EQ(displayValue(QVariant(1234.5), QStringLiteral("#,##0.00")), QStringLiteral("1,234.50"));
    EXPECT_EQ(displayValue(QVariant(QStringLiteral("  12.5 ")), QStringLiteral("0.00")), QStringLiteral("12.50"));
    EXPECT_EQ(displayValue(QVariant(QStringLiteral("ABC  ")), QStringLiteral("0.00")), QStringLiteral("ABC"));
    EXPECT_EQ(displayValue(QVariant(QStringLiteral("0042")), QString()), QStringLiteral("0042"));  // codes stay codes
    EXPECT_EQ(displayValue(QVariant(), QStringLiteral("0.00")), QString());
}

TEST(Expression, EvaluatesArithmeticOverColumns)
{
    // Row 1 has a null S_BALANCE and a P_BALANCE held as the text "4.5", so its results show that
    // null counts as 0 and number text is read as a number, e.g. (0 + 4.5) * 2 = 9.
    ReportData data({QStringLiteral("S_BALANCE"), QStringLiteral("P_BALANCE"), QStringLiteral("NOTE")});
    data.addRow({10.0, 7.0, QStringLiteral("x")});
    data.addRow({QVariant(), QStringLiteral("4.5"), QVariant()});
    struct Case {
        const char *text;
        double row0, row1;
    };
    const Case cases[] = {
        {"P_BALANCE - S_BALANCE", -3, 4.5},
        {"p_balance-s_balance", -3, 4.5},  // column names without regard to case
        {"(S_BALANCE + P_BALANCE) * 2", 34, 9},
        {"-S_BALANCE / 4", -2.5, 0},
        {"P_BALANCE / (S_BALANCE - 10)", 0, -0.45},  // division by zero gives 0
        {"NOTE + 1", 1, 1},                      // a text counts as 0
        {"MISSING_COLUMN + 2.5", 2.5, 2.5},
    };
    for (const Case &c : cases) {
        const Expression e = Expression::parse(QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(e.evaluate(data, 0), c.row0) << c.text;
        EXPECT_DOUBLE_EQ(e.evaluate(data, 1), c.row1) << c.text;
    }
}

TEST(Expression, RefusesMalformedTexts)
{
    // Each text fails in its own way: empty, a dangling operator, an unclosed parenthesis,
    // trailing statement text, a malformed number, two names side by side, and a function call.
    for (const char *text : {"", "P_BALANCE -", "(S_BALANCE", "S_BALANCE; DROP TABLE X", "1..2", "A B", "SUM(A)"})
        EXPECT_THROW(Expression::parse(QString::fromLatin1(text)), ExpressionError) << text;
}
