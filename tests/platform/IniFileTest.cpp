/*
 * Tests IniFile against files written byte by byte into a temporary folder. The checks cover
 * case-insensitive section and key lookup, trimmed values, integer parsing in decimal and hex with
 * 32-bit wrapping, booleans read through the integer rules, and per-line text decoding. They also
 * cover writes that reach disk at once while keeping comments and other keys, and IniWriteError
 * for paths that cannot be written. writeFile and readFile give each test the exact bytes on disk,
 * with no IniFile code in between.
 */
#include "IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>

using brindler::IniFile;
using brindler::IniWriteError;

namespace {

// Returns the full path, so a test can build an IniFile from raw bytes, including bytes that are
// not UTF-8.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

// Reads what a write left on disk, not what the IniFile object holds in memory.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

TEST(IniFile, ReadsWithProfileRules)
{
    QTemporaryDir dir;
    // The file has a comment, a line with no '=', padded values, and integer texts at and past the
    // 32-bit limits. The line with no '=' is skipped, and the spaces around Corner Shop are
    // dropped.
    const QString path = writeFile(dir, QStringLiteral("a.ini"),
                                   "; shop settings\n"
                                   "[General]\n"
                                   "Name =   Corner Shop  \n"
                                   "this line is not a setting\n"
                                   "Flag=0x10\n"
                                   "Zero=0\n"
                                   "Word=yes\n"
                                   "Neg=-3\n"
                                   "Mixed=12abc\n"
                                   "Lowest=-2147483648\n"
                                   "LowestHex=-0x80000000\n"
                                   "AllBits=0xFFFFFFFF\n"
                                   "MinusAllBits=-0xFFFFFFFF\n"
                                   "Over=4294967296\n");
    const IniFile ini(path);
    // The file says [General] and Name, but the lookup asks for GENERAL and name.
    EXPECT_EQ(ini.readString("GENERAL", "name"), "Corner Shop");
    EXPECT_EQ(ini.readString("general", "MISSING", "dflt"), "dflt");
    EXPECT_EQ(ini.readString("NoSection", "Name", "dflt"), "dflt");

    struct Case {
        const char *key;
        int defaultValue;
        int expected;
    };
    // Worked values: 0x10 gives 16 and 0xFFFFFFFF gives -1, because the value is kept modulo 2^32.
    // For the same reason -0xFFFFFFFF gives 1. 4294967296 (2^32) and 12abc, which has trailing
    // letters, are refused and give their defaults.
    const Case cases[] = {
        {"Flag", 0, 16}, {"Zero", 7, 0}, {"Word", 7, 7}, {"Neg", 0, -3}, {"Mixed", 5, 5}, {"Absent", 9, 9},
        // 32-bit wrapping at the ends of the range.
        {"Lowest", 0, INT_MIN}, {"LowestHex", 0, INT_MIN}, {"AllBits", 0, -1}, {"MinusAllBits", 0, 1},
        {"Over", 5, 5},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ini.readInteger("GENERAL", c.key, c.defaultValue), c.expected) << c.key;

    // readBool is nonzero-integer based: Flag (16) is true and Zero is false. A non-numeric or
    // absent value gives the default.
    EXPECT_TRUE(ini.readBool("general", "flag", false));
    EXPECT_FALSE(ini.readBool("general", "zero", true));
    EXPECT_TRUE(ini.readBool("general", "word", true)) << "non-numeric gives the default";
    EXPECT_FALSE(ini.readBool("general", "absent", false));
}

TEST(IniFile, ValuesThatAreNotUtf8AreReadAsWindows1252)
{
    QTemporaryDir dir;
    // The Utf8 line is valid UTF-8. The Ansi line is not, and it must read as the same text
    // through Windows-1252. Bytes that Windows-1252 leaves unassigned come through as the code
    // points of the same number.
    const IniFile ini(writeFile(dir, QStringLiteral("a.ini"),
                                "[GENERAL]\n"
                                "Utf8=Caf\xc3\xa9 \xe2\x82\xac\n"
                                "Ansi=Caf\xe9 \x80\n"
                                "Unassigned=\x81\x8d\x8f\x90\x9d\n"
                                "Quotes=O'Neil \"x\" ; --\n"));
    EXPECT_EQ(ini.readString("GENERAL", "Utf8"), QStringLiteral("Caf\u00e9 \u20ac"));
    EXPECT_EQ(ini.readString("GENERAL", "Ansi"), QStringLiteral("Caf\u00e9 \u20ac"));
    EXPECT_EQ(ini.readString("GENERAL", "Unassigned"), QStringLiteral("\u0081\u008d\u008f\u0090\u009d"));
    // A semicolon inside a value does not start a comment, and quote marks are not stripped.
    EXPECT_EQ(ini.readString("GENERAL", "Quotes"), QStringLiteral("O'Neil \"x\" ; --"));
}

TEST(IniFile, MissingFileGivesDefaults)
{
    QTemporaryDir dir;
    // The path does not exist, so every read gives its default.
    const IniFile ini(dir.filePath(QStringLiteral("none.ini")));
    EXPECT_EQ(ini.readString("A", "B", "x"), "x");
    EXPECT_EQ(ini.readInteger("A", "B", 4), 4);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.ini")))) << "reading creates nothing";
}

TEST(IniFile, WritesAtOnceKeepingCommentsAndOtherKeys)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("b.ini"),
                                   "; keep me\n[LEVEL_2]\n1.=0\nOther=abc\n");
    // There is no save call: each write must already be on disk when the file is read back below.
    IniFile ini(path);
    // level_2 matches the existing [LEVEL_2] section, so key 1. is updated there. true is stored
    // as "1".
    ini.writeBool("level_2", "1.", true);
    ini.writeString("LEVEL_1", "RECORD_COUNT", "3");

    const QByteArray disk = readFile(path);
    EXPECT_TRUE(disk.contains("; keep me"));
    EXPECT_TRUE(disk.contains("Other=abc") || disk.contains("Other = abc"));
    const IniFile reread(path);
    EXPECT_EQ(reread.readString("LEVEL_2", "1."), "1");
    EXPECT_EQ(reread.readString("LEVEL_1", "record_count"), "3");
    // The updated key keeps its place ahead of Other, and no duplicate 1. is added.
    EXPECT_EQ(reread.keys("LEVEL_2"), (QStringList{"1.", "Other"}));
}

TEST(IniFile, ListedKeysReadTheirValues)
{
    // A byte-order mark inside the file (two files joined) starts a key name.
    QTemporaryDir dir;
    // The second key line starts with a UTF-8 byte-order mark. The name keys returns must be the
    // one readString finds.
    const QString path = writeFile(dir, QStringLiteral("e.ini"), "[S]\nPlain=1\n\xEF\xBB\xBFMarked=2\n");
    const IniFile ini(path);
    const QStringList keys = ini.keys("S");
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(ini.readString("S", keys.at(0)), "1");
    EXPECT_EQ(ini.readString("S", keys.at(1)), "2");
}

TEST(IniFile, UnwritableFileRaisesUnableToWriteWithItsPath)
{
    // A path below a regular file cannot be written, not even by root.
    QTemporaryDir dir;
    // The plain file makes plain/c.ini have a file, not a folder, as its parent.
    writeFile(dir, QStringLiteral("plain"), "x");
    const QString path = dir.filePath(QStringLiteral("plain/c.ini"));
    IniFile ini(path);
    try {
        ini.writeString("S", "K", "2");
        FAIL() << "expected IniWriteError";
    } catch (const IniWriteError &e) {
        // The message is the fixed prefix followed by the path exactly as given to the
        // constructor.
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Unable to write to ") + path);
    }
}

TEST(IniFile, WriteIntoMissingFolderRaisesUnableToWrite)
{
    QTemporaryDir dir;
    // The parent folders do not exist, and the write must throw rather than succeed.
    const QString path = dir.filePath(QStringLiteral("no/such/folder/d.ini"));
    IniFile ini(path);
    EXPECT_THROW(ini.writeString("S", "K", "1"), IniWriteError);
}
