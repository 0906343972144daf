/*
 * Table-driven checks of the shared helpers: padding, delimited-field extraction, decimals counted
 * from a picture, value rounding, the Brindle.ini accessor, gauge percentages and number
 * formatting by picture. Each test lists cases in a local struct, pair or tuple and loops over
 * them, streaming the failing input into the message so one bad case does not hide the rest. The
 * cases record edge behaviour callers rely on: trimming before padding, truncation to width, empty
 * and out-of-range fields, and how rounding treats values on or just beside a step.
 */
#include "IniFile.h"
#include "NumberFormat.h"
#include "UserPort.h"
#include "uni_Message.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brindler;

TEST(SharedRoutines, PadRightAndPadLeft)
{
    struct Case {
        bool right;
        const char *text;
        int width;
        char fill;
        const char *expected;
    };
    // Both pads trim whitespace, tabs and CR/LF included, before padding. Text longer than the
    // width keeps its first characters, so "abcdef" to width 3 gives "abc" on either side. "  12
    // " padded left to 5 with '0' trims to "12" and becomes "00012".
    const Case cases[] = {
        {true, " ab ", 4, '-', "ab--"},
        {true, "abcdef", 3, ' ', "abc"},
        {true, "\t ab\r\n", 3, ' ', "ab "},
        {true, "", 2, '-', "--"},
        {true, "abc", 3, '-', "abc"},
        {false, "7", 3, ' ', "  7"},
        {false, "abcdef", 3, ' ', "abc"},
        {false, "  12  ", 5, '0', "00012"},
    };
    for (const auto &c : cases) {
        const QString result = c.right ? PadRight(c.text, c.width, QLatin1Char(c.fill))
                                       : PadLeft(c.text, c.width, QLatin1Char(c.fill));
        EXPECT_EQ(result, QString::fromLatin1(c.expected)) << (c.right ? "PadRight " : "PadLeft ") << c.text;
    }
}

TEST(SharedRoutines, NthField)
{
    struct Case {
        const char *text;
        const char *delimiter;
        int index;
        const char *expected;
    };
    // Indexes count from 0. An index past the last field, an empty field between two delimiters,
    // and a negative index each give an empty string. A multi-character delimiter is matched
    // whole. A bare LF splits a field just as CR/LF does, so c is field 3 in "a|x\ny|c".
    const Case cases[] = {
        {"a|b|c", "|", 0, "a"},
        {"a|b|c", "|", 1, "b"},
        {"a|b|c", "|", 2, "c"},
        {"a|b|c", "|", 3, ""},
        {"a||c", "|", 1, ""},
        {"a||c", "|", 2, "c"},
        {"a;;b;;c", ";;", 1, "b"},
        {"a;;b;;c", ";;", 2, "c"},
        {"a|b|", "|", 2, ""},
        {"", "|", 0, ""},
        {"abc", "|", 0, "abc"},
        // A line break inside a field splits it into two fields.
        {"a|x\r\ny|c", "|", 1, "x"},
        {"a|x\r\ny|c", "|", 2, "y"},
        {"a|x\ny|c", "|", 3, "c"},
        {"a|b", "|", -1, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NthField(QString::fromLatin1(c.text), QString::fromLatin1(c.delimiter), c.index),
                  QString::fromLatin1(c.expected))
            << c.text << " [" << c.index << "]";
}

TEST(SharedRoutines, PictureDecimals)
{
    // Decimals are the characters after the last point: "0.0.00" gives 2, while "0." and "" give
    // 0.
    const std::pair<const char *, int> cases[] = {
        {"0.00", 2}, {"#,##0.00", 2}, {"0.000", 3}, {"0", 0}, {"0.", 0}, {"0.0.00", 2}, {"", 0},
    };
    for (const auto &[picture, decimals] : cases)
        EXPECT_EQ(PictureDecimals(QString::fromLatin1(picture)), decimals) << picture;
}

TEST(SharedRoutines, RoundValue)
{
    struct Case {
        int digits;
        int method;
        bool enabled;
        double value;
        double expected;
    };
    // digits is the power of ten of the step, so -2 rounds to hundredths. Method 0 rounds halves
    // up, method 1 rounds toward zero and method 2 away from zero. Each first nudges the value
    // slightly the other way, so 1.2299999 down and 1.2300001 up both land on 1.23 instead of
    // moving a whole step. A disabled flag, a zero value or an unknown method returns the value
    // unchanged.
    const Case cases[] = {
        {-2, 0, false, 1.23456789, 1.23456789}, // disabled: untouched
        {-2, 0, true, 0.0, 0.0},                // zero: untouched
        {-2, 0, true, 1.235, 1.24},             // decimal half reaches the half after the nudge
        {-2, 0, true, 1.234, 1.23},
        {-2, 1, true, 1.2299999, 1.23},         // down, nudged up first
        {-2, 1, true, 1.239, 1.23},
        {-2, 2, true, 1.1, 1.1},                // up, nudged down first: 1.1 stays 1.1
        {-2, 2, true, 1.2300001, 1.23},
        {-2, 2, true, 1.231, 1.24},
        {0, 0, true, 2.5, 3},
        // values already on the step never move, whatever their sign
        {-2, 1, true, -1.0, -1.0},
        {-2, 1, true, -0.99 - 0.01, -1.0},
        {-2, 1, true, -50.0, -50.0},
        {-2, 1, true, -0.5, -0.5},
        {-2, 1, true, -1.239, -1.23},
        {-2, 2, true, -1.0, -1.0},
        {-3, 2, true, -1.0, -1.0},
        {-2, 2, true, -0.5, -0.5},
        {-2, 2, true, -1.231, -1.24},
        {-2, 1, true, -(1.0 - 0.8) * 5, -1.0}, // -0.99999999... in binary
        {-2, 42, true, 1.23456, 1.23456},       // unknown mode: the value stays as it was
    };
    // The 1e-12 tolerance absorbs the binary error in decimal results such as 1.24.
    for (const auto &c : cases)
        EXPECT_NEAR(RoundValue(c.digits, c.method, c.enabled, c.value), c.expected, 1e-12)
            << c.value << " digits " << c.digits << " method " << c.method;
}

TEST(SharedRoutines, ProgramIniValueModes)
{
    // As exercised here, mode R reads a value, and RC reads a count, giving "0" for a missing key.
    // W writes the given value and returns it, and any other mode returns the value argument
    // without writing. A missing Brindle.ini is created on the first call.
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Brindle.ini"));
    EXPECT_EQ(ProgramIniValue(dir.path(), "LEVEL_1", "1_TXT", "R"), "");
    EXPECT_TRUE(QFile::exists(ini)) << "a missing Brindle.ini is created";
    EXPECT_EQ(ProgramIniValue(dir.path(), "LEVEL_1", "RECORD_COUNT", "RC"), "0");

    EXPECT_EQ(ProgramIniValue(dir.path(), "LEVEL_1", "RECORD_COUNT", "W", "3"), "3");
    // Section and key names match case-insensitively: level_1 finds LEVEL_1.
    EXPECT_EQ(ProgramIniValue(dir.path(), "level_1", "record_count", "RC"), "3");
    EXPECT_EQ(ProgramIniValue(dir.path(), "LEVEL_1", "RECORD_COUNT", "R"), "3");
    EXPECT_EQ(ProgramIniValue(dir.path(), "LEVEL_1", "RECORD_COUNT", "X", "unchanged"), "unchanged");
    // Reading through IniFile directly confirms the X call left the stored 3 in place.
    EXPECT_EQ(IniFile(ini).readString("LEVEL_1", "RECORD_COUNT"), "3");
}

TEST(SharedRoutines, ProgramIniValueCannotCreateTheFile)
{
    QTemporaryDir dir;
    // The ini file cannot be created inside a folder that does not exist, and the accessor then
    // throws std::runtime_error or a subclass.
    EXPECT_THROW(ProgramIniValue(dir.filePath("missing-folder"), "A", "B", "R"), std::runtime_error);
}

TEST(SharedRoutines, GaugePercentRoundsHalvesToEven)
{
    // The percentage is n*100/total with halves rounded to even: 1 of 8 is 12.5, giving 12, and 3
    // of 200 is 1.5, giving 2. 1 of 200 is 0.5 and rounds to 0, and a zero total gives 0.
    const std::tuple<int, int, int> cases[] = {
        {1, 3, 33}, {1, 8, 12}, {3, 8, 38}, {3, 3, 100}, {1, 2, 50}, {0, 5, 0}, {1, 0, 0}, {1, 200, 0}, {3, 200, 2},
    };
    for (const auto &[n, total, expected] : cases)
        EXPECT_EQ(gaugePercent(n, total), expected) << n << " of " << total;
}

TEST(SharedRoutines, FormatFloatWithPictures)
{
    const QLocale c = QLocale::c();
    struct Case {
        const char *picture;
        double value;
        const char *expected;
    };
    // Commas in the picture group thousands. Rounding is decimal with halves away from zero, so
    // 0.125 and 1.005 round up despite their binary forms. 999.995 carries into a new group, and
    // -0.001 shows as 0.00 with no minus sign.
    const Case cases[] = {
        {"#,###,##0.00", 1234567.891, "1,234,567.89"},
        {"#,###,##0.00", 0.0, "0.00"},
        {"#,###,##0.00", -1234.5, "-1,234.50"},
        {"#,###,##0.00", 999.995, "1,000.00"},
        {"#0.00", 0.127, "0.13"},
        {"#0.00", 0.125, "0.13"},
        {"#0.00", 1.005, "1.01"},
        {"#0.00", -0.001, "0.00"},
        {"#0.00", 12345.6, "12345.60"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0.000", 1e-7, "0.000"},
        {"#,##0.00", 1e12, "1,000,000,000,000.00"},
    };
    for (const auto &c0 : cases)
        EXPECT_EQ(FormatFloat(c0.picture, c0.value, c), QString::fromLatin1(c0.expected)) << c0.picture << " " << c0.value;
    // The locale supplies the separators: German swaps them, giving 1.234,50.
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, QLocale(QLocale::German)), "1.234,50");
    // roundDecimal also rounds halves away from zero, so -0.125 gives -0.13.
    EXPECT_DOUBLE_EQ(roundDecimal(0.127, 2), 0.13);
    EXPECT_DOUBLE_EQ(roundDecimal(-0.125, 2), -0.13);
}
