// The SQL text helpers and text conversions of the search, as tables of
// text in and text out.

#include "ColumnList.h"
#include "Conversion.h"
#include "Utils.h"

#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

using namespace brindler;

namespace {

// One row of the splice table: the input text, the condition, the sort field and the expected
// output.
struct SpliceCase {
    const char *name;
    const char *sql;
    const char *condition;
    const char *sortField;
    const char *expected;
};

// The cases show the rules. Everything outside the condition is upper-cased, including literals.
// The condition goes right after an existing WHERE, followed by " AND " and the old condition
// without parentheses. With no WHERE it goes before GROUP BY or ORDER BY, after a double space.
// The sort field is placed first in ORDER BY with the old keys kept after it. At the first UNION
// each half gets its own splice.
const SpliceCase spliceCases[] = {
    {"NoWhere", "Select M_Code, M_Desc From Mas_Brand", "Upper(M_DESC) LIKE Upper('%ab%')", "M_DESC",
     "SELECT M_CODE, M_DESC FROM MAS_BRAND WHERE Upper(M_DESC) LIKE Upper('%ab%') ORDER BY M_DESC"},
    {"ExistingWhereKeptWithoutParentheses", "Select * From Mas_Brand Where M_Code > 'A' or M_Code < 'Z'", "C", "M_CODE",
     "SELECT * FROM MAS_BRAND WHERE C AND  M_CODE > 'A' OR M_CODE < 'Z' ORDER BY M_CODE"},
    {"WhereFollowedByLineBreak", "Select *\r\nFrom Mas_Brand\r\nWhere\r\nM_Code > ''", "C", "",
     "SELECT *\r\nFROM MAS_BRAND\r\nWHERE\rC AND \r\nM_CODE > ''"},
    {"GroupBy", "Select M_Brand, Count(*) From Mas_Stock Group By M_Brand", "C", "M_BRAND",
     "SELECT M_BRAND, COUNT(*) FROM MAS_STOCK  WHERE C GROUP BY M_BRAND ORDER BY M_BRAND"},
    {"GroupByBeforeOrderBy", "Select A From T Group By A Order By A", "C", "",
     "SELECT A FROM T  WHERE C GROUP BY A ORDER BY A"},
    {"OrderByKeepsOldKeySecond", "Select M_Code, M_Desc From Mas_Brand Order By M_Code", "C", "M_DESC",
     "SELECT M_CODE, M_DESC FROM MAS_BRAND  WHERE C ORDER BY M_DESC, M_CODE"},
    {"SortOnly", "Select M_Code From Mas_Brand Order By M_Code Desc", "", "M_DESC",
     "SELECT M_CODE FROM MAS_BRAND ORDER BY M_DESC, M_CODE DESC"},
    {"Union", "Select A From T1 Union Select A From T2", "C", "A",
     "SELECT A FROM T1  WHERE C ORDER BY A UNION  SELECT A FROM T2 WHERE C ORDER BY A"},
    {"OnlyFirstUnionSplits", "Select A From T1 Union Select A From T2 Union Select A From T3", "C", "",
     "SELECT A FROM T1  WHERE C UNION  SELECT A FROM T2 UNION SELECT A FROM T3 WHERE C"},
    {"LiteralsUpperCasedConditionNot", "Select * From Mas_Store Where M_Desc <> 'closed'", "Upper(M_DESC) = Upper('x')",
     "", "SELECT * FROM MAS_STORE WHERE Upper(M_DESC) = Upper('x') AND  M_DESC <> 'CLOSED'"},
    {"NothingToSplice", "Select m_code From mas_brand", "", "", "SELECT M_CODE FROM MAS_BRAND"},
};

class AddWhereAndOrderTest : public ::testing::TestWithParam<SpliceCase> {};

TEST_P(AddWhereAndOrderTest, SplicesConditionAndSortField)
{
    const SpliceCase &c = GetParam();
    EXPECT_EQ(AddWhereAndOrder(QString::fromUtf8(c.sql), QString::fromUtf8(c.condition), QString::fromUtf8(c.sortField)),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Sql, AddWhereAndOrderTest, ::testing::ValuesIn(spliceCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The two inner helpers on their own. A new condition is put ahead of an existing one and joined
// with AND. A new sort field is put ahead of the existing keys with a comma.
TEST(SqlTextHelpers, InsertWhereAndOrderByStandAlone)
{
    const struct {
        const char *text, *condition, *expected;
    } whereCases[] = {
        {"SELECT * FROM T", "A=1", "SELECT * FROM T WHERE A=1"},
        {"SELECT * FROM T WHERE B=2", "A=1", "SELECT * FROM T WHERE A=1 AND  B=2"},
        {"SELECT * FROM T ORDER BY A", "A=1", "SELECT * FROM T  WHERE A=1 ORDER BY A"},
        {"SELECT * FROM T WHERE", "A=1", "SELECT * FROM T WHEREA=1 AND "},
    };
    for (const auto &c : whereCases)
        EXPECT_EQ(InsertWhereCondition(QString::fromUtf8(c.text), QString::fromUtf8(c.condition)),
                  QString::fromUtf8(c.expected))
            << c.text;

    const struct {
        const char *text, *field, *expected;
    } orderCases[] = {
        {"SELECT * FROM T", "A", "SELECT * FROM T ORDER BY A"},
        {"SELECT * FROM T ORDER BY B, C", "A", "SELECT * FROM T ORDER BY A, B, C"},
        {"SELECT * FROM T ORDER BY\r\nB", "A", "SELECT * FROM T ORDER BY\rA,\r\nB"},
    };
    for (const auto &c : orderCases)
        EXPECT_EQ(InsertOrderBy(QString::fromUtf8(c.text), QString::fromUtf8(c.field)), QString::fromUtf8(c.expected))
            << c.text;
}

// ReplaceAll goes left to right without overlaps and does not rescan what it inserts: "aaa" gives
// "ba", and "abab" doubles to "abababab". An empty or absent old part leaves the text as it is.
TEST(TextHelpers, ReplaceTitleCaseAndParts)
{
    const struct {
        const char *text, *oldPart, *newPart, *expected;
    } replaceCases[] = {
        {"a_b_c", "_", " ", "a b c"},
        {"aaa", "aa", "b", "ba"},
        {"abab", "ab", "abab", "abababab"},
        {"abc", "", "x", "abc"},
        {"abc", "z", "x", "abc"},
    };
    for (const auto &c : replaceCases)
        EXPECT_EQ(ReplaceAll(QString::fromUtf8(c.text), QString::fromUtf8(c.oldPart), QString::fromUtf8(c.newPart)),
                  QString::fromUtf8(c.expected));

    // TitleCaseWords upper-cases the first letter after a space or one of the listed marks and
    // lower-cases the rest, so "M PLUCODE" becomes "M Plucode". The underscore is no word break,
    // and non-ASCII letters are handled too.
    const struct {
        const char *text, *expected;
    } titleCases[] = {
        {"M PLUCODE", "M Plucode"},
        {"m_desc", "M_desc"},
        {"hello-world(foo)bar", "Hello-World(Foo)bar"},
        {"a.b;c:d!e?f/g{h[i<j,k", "A.B;C:D!E?F/G{H[I<J,K"},
        {"ÅBC déf", "Åbc Déf"},
        {"", ""},
    };
    for (const auto &c : titleCases)
        EXPECT_EQ(TitleCaseWords(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected));

    // LeftStr with a negative count gives empty text, and RightStr never returns more than the
    // whole text. RestStr counts from 1: position 3 of "abcdef" gives "cdef", 1 gives all of it,
    // and a position past the end gives empty text.
    EXPECT_EQ(LeftStr(QStringLiteral("abcdef"), 2), QStringLiteral("ab"));
    EXPECT_EQ(LeftStr(QStringLiteral("abc"), -1), QString());
    EXPECT_EQ(RightStr(QStringLiteral("abcdef"), 2), QStringLiteral("ef"));
    EXPECT_EQ(RightStr(QStringLiteral("ab"), 5), QStringLiteral("ab"));
    EXPECT_EQ(RestStr(QStringLiteral("abcdef"), 3), QStringLiteral("cdef"));
    EXPECT_EQ(RestStr(QStringLiteral("abcdef"), 1), QStringLiteral("abcdef"));
    EXPECT_EQ(RestStr(QStringLiteral("abc"), 9), QString());
    EXPECT_EQ(MinOf(3, -2), -2);
    EXPECT_EQ(IfThen(true, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a"));
    EXPECT_EQ(IfThen(false, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("b"));
}

struct ValueCase {
    const char *text;
    FieldType type;
    QVariant expected;
};

// The default locale is pinned to US English, so dates parse month first and "," is the thousands
// separator, as in "1,234.5". TearDown restores the system locale.
class TextToFieldValueTest : public ::testing::TestWithParam<ValueCase> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_P(TextToFieldValueTest, ConvertsToTheFieldsType)
{
    const ValueCase &c = GetParam();
    const QVariant value = TextToFieldValue(QString::fromUtf8(c.text), c.type);
    // Validity is compared on its own first, so an invalid result for an unconverted type is told
    // apart from a converted value.
    EXPECT_EQ(value.isValid(), c.expected.isValid());
    EXPECT_EQ(value, c.expected) << c.text;
}

// Strings keep their spaces. Integer text is trimmed, and empty or blank text gives 0. "Yes" and
// "t" are true, anything else false. The two-digit year 09 becomes 2009. A DateTime gets midnight
// of the date. Other and Memo give an invalid value.
INSTANTIATE_TEST_SUITE_P(
    Types, TextToFieldValueTest,
    ::testing::Values(
        ValueCase{.text = "ab", .type = FieldType::String, .expected = QStringLiteral("ab")},
        ValueCase{.text = " ab ", .type = FieldType::WideString, .expected = QStringLiteral(" ab ")},
        ValueCase{.text = "12", .type = FieldType::Integer, .expected = 12},
        ValueCase{.text = " 7 ", .type = FieldType::SmallInt, .expected = 7},
        ValueCase{.text = "", .type = FieldType::Integer, .expected = 0},
        ValueCase{.text = "   ", .type = FieldType::Word, .expected = 0},
        ValueCase{.text = "9000000000", .type = FieldType::LargeInt, .expected = qlonglong(9000000000)},
        ValueCase{.text = "Yes", .type = FieldType::Boolean, .expected = true},
        ValueCase{.text = "t", .type = FieldType::Boolean, .expected = true},
        ValueCase{.text = "no", .type = FieldType::Boolean, .expected = false},
        ValueCase{.text = "", .type = FieldType::Boolean, .expected = false},
        ValueCase{.text = "2.5", .type = FieldType::Float, .expected = 2.5},
        ValueCase{.text = " ", .type = FieldType::Currency, .expected = 0.0},
        ValueCase{.text = "1,234.5", .type = FieldType::Bcd, .expected = 1234.5},
        ValueCase{.text = "11/30/2009", .type = FieldType::Date, .expected = QDate(2009, 11, 30)},
        ValueCase{.text = "11/30/09", .type = FieldType::Date, .expected = QDate(2009, 11, 30)},
        ValueCase{.text = "11/30/2009", .type = FieldType::DateTime, .expected = QDate(2009, 11, 30).startOfDay()},
        ValueCase{.text = "x", .type = FieldType::Other, .expected = QVariant()},
        ValueCase{.text = "x", .type = FieldType::Memo, .expected = QVariant()}));

TEST(TextToFieldValue, TextThatIsNoNumberOrDateRaisesTheConversionError)
{
    // A plain TEST has no SetUp, so the locale is set here and reset at the end by hand.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct {
        const char *text;
        FieldType type;
        const char *message;
    } cases[] = {
        {"abc", FieldType::Integer, "'abc' is not a valid integer value"},
        {"1.5", FieldType::SmallInt, "'1.5' is not a valid integer value"},
        {"1..5", FieldType::Float, "'1..5' is not a valid floating point value"},
        {"13/45/2009", FieldType::Date, "'13/45/2009' is not a valid date"},
    };
    for (const auto &c : cases) {
        try {
            TextToFieldValue(QString::fromUtf8(c.text), c.type);
            // Reached only if no ConversionError was thrown.
            ADD_FAILURE() << c.text << " converted";
        } catch (const ConversionError &error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    QLocale::setDefault(QLocale::system());
}

// SplitCommaText splits on commas and on spaces outside quotes, trims each part and keeps empty
// parts between commas. A trailing comma gives one empty last part. "" inside quotes gives one
// quote, and empty text gives no parts.
TEST(ColumnLists, CommaTextSplitAndComboLineNormalisation)
{
    const struct {
        const char *text;
        QStringList parts;
    } splitCases[] = {
        {"a,b c", {"a", "b", "c"}},
        {"\"Plu Code\",14", {"Plu Code", "14"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"  a ,  b ", {"a", "b"}},
        {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        {"", {}},
    };
    for (const auto &c : splitCases)
        EXPECT_EQ(SplitCommaText(QString::fromUtf8(c.text)), c.parts) << c.text;

    // normaliseColumnLine turns each "#9" into a tab, splits an unquoted title at its spaces and
    // keeps a quoted title whole. It leaves tabbed lines unchanged and accepts commas with spaces
    // around them.
    const struct {
        const char *line, *expected;
    } lineCases[] = {
        {"M_PLUCODE#914#9Plu", "M_PLUCODE\t14\tPlu"},
        {"M_PLUCODE#914#9Plu Code", "M_PLUCODE\t14\tPlu\tCode"},
        {"M_DESC#936#9\"Plu Code\"", "M_DESC\t36\tPlu Code"},
        {"M_CODE\t6\t-", "M_CODE\t6\t-"},
        {" M_CODE , 6 , Code ", "M_CODE\t6\tCode"},
    };
    for (const auto &c : lineCases)
        EXPECT_EQ(normaliseColumnLine(QString::fromUtf8(c.line)), QString::fromUtf8(c.expected)) << c.line;

    const ColumnDef code = parseColumnLine(QStringLiteral("M_CODE\t6\tCode"));
    EXPECT_EQ(code.field, QStringLiteral("M_CODE"));
    EXPECT_EQ(code.width, 6);
    EXPECT_EQ(code.title, QStringLiteral("Code"));
    EXPECT_TRUE(code.searchable());
    // A title of " - " marks the column as not searchable, and a line with no width gives width 0.
    EXPECT_FALSE(parseColumnLine(QStringLiteral("M_COLOR\t10\t - ")).searchable());
    EXPECT_EQ(parseColumnLine(QStringLiteral("M_COLOR")).width, 0);
}

} // namespace
