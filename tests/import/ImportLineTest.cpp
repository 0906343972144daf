// Cutting a line into an item's values, and reading an import file's lines
// in the encodings and line ends customers send.

#include "ImportFile.h"
#include "ImportLine.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

namespace brindler::import {
namespace {

TEST(ImportSeparator, IsTrimmedOfBlanksAndControlCharacters)
{
    struct Case {
        const char *typed;
        const char *used;
    } cases[] = {
        {",", ","}, {" ; ", ";"}, {"\t", ""}, {"   ", ""}, {"", ""}, {" \",\" ", "\",\""}, {"||", "||"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(usedSeparator(QString::fromLatin1(c.typed)), QString::fromLatin1(c.used)) << c.typed;
}

TEST(ImportLineSplit, TakesTheLayoutsFieldsAsTheyStand)
{
    struct Case {
        const char *separator;
        const char *line;
        const char *code, *category, *department, *color, *description, *size;
    } cases[] = {
        // A plain comma file; fields 4 and 8 are not used.
        {",", "A100,CAT,DEP,RED,x,Shirt,BLUE,XL,more", "A100", "CAT", "DEP", "RED.BLUE", "Shirt", "XL"},
        // Pieces keep their blanks and quotes; no quote handling.
        {",", " A1 ,'C',D, R ,,MEN'S \"BEST\",, XXL ", " A1 ", "'C'", "D", " R .", "MEN'S \"BEST\"", " XXL "},
        // Short lines: missing fields are empty.
        {",", "A1,C1,D1,R", "A1", "C1", "D1", "R.", "", ""},
        {",", "A1", "A1", "", "", ".", "", ""},
        // Two separators in a row give an empty field.
        {",", "A1,,,,,Desc", "A1", "", "", ".", "Desc", ""},
        // A three-character separator between quoted values: the code
        // loses its opening quote, the size keeps two characters.
        {"\",\"", "\"A1\",\"C1\",\"D1\",\"RED\",\"x\",\"Shirt\",\"BLUE\",\"XL\"", "A1", "C1", "D1", "RED.BLUE",
         "Shirt", "XL"},
        {"\",\"", "\"A1\",\"C1\",\"D1\",\"RED\",\"x\",\"Shirt\",\"BLUE\",\"M\"", "A1", "C1", "D1", "RED.BLUE",
         "Shirt", "M\""},
        // Any three characters do it, quotes or not.
        {"|;|", "XB7|;|C|;|D|;|R|;|x|;|Desc|;|G|;|LARGE", "B7", "C", "D", "R.G", "Desc", "LA"},
        // Two characters: no cutting.
        {"||", "XB7||C||D||R||x||Desc||G||LARGE", "XB7", "C", "D", "R.G", "Desc", "LARGE"},
        // No separator: the whole line is the code.
        {"", "A1,C1,D1,R,x,Desc", "A1,C1,D1,R,x,Desc", "", "", ".", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const ImportLine line = splitLine(QString::fromUtf8(c.line), QString::fromUtf8(c.separator));
        EXPECT_EQ(line.code, QString::fromUtf8(c.code));
        EXPECT_EQ(line.category, QString::fromUtf8(c.category));
        EXPECT_EQ(line.department, QString::fromUtf8(c.department));
        EXPECT_EQ(line.color(), QString::fromUtf8(c.color));
        EXPECT_EQ(line.description, QString::fromUtf8(c.description));
        EXPECT_EQ(line.size, QString::fromUtf8(c.size));
    }
    EXPECT_EQ(splitLine(QStringLiteral("A-1,x"), QStringLiteral(",")).pluLinkId(), QStringLiteral("A-1-A-1"));
}

TEST(ImportFileLines, EveryLineEndAndEncodingGivesTheSameLines)
{
    const QString first = QStringLiteral("A1,C,D,R,x,Café crème,B,M");
    const QString second = QStringLiteral("A2,C,D,R,x,Tea,B,L");
    auto utf16 = [](const QString &text) {
        QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        return QByteArray(encoder(text));
    };
    struct Case {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"CR LF", (first + "\r\n" + second + "\r\n").toUtf8()},
        {"LF without a last break", (first + "\n" + second).toUtf8()},
        {"CR only", (first + "\r" + second + "\r").toUtf8()},
        {"UTF-8 with BOM", QByteArray("\xEF\xBB\xBF") + (first + "\r\n" + second).toUtf8()},
        {"UTF-16 with BOM", utf16(first + "\r\n" + second + "\r\n")},
        {"Windows-1252", first.toLatin1() + "\r\n" + second.toLatin1()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(importLinesOf(c.bytes), (QStringList{first, second})) << c.name;
}

TEST(ImportFileLines, BytesThatAreNoUtf8ReadAsWindows1252)
{
    // 0x80 and 0x92 are the euro sign and the typographic apostrophe there.
    EXPECT_EQ(importLinesOf("A1,C,D,R,x,MEN\x92S SHIRT \x80 9\r\n"),
              QStringList{QStringLiteral("A1,C,D,R,x,MEN\u2019S SHIRT \u20AC 9")});
}

TEST(ImportFileLines, EmptyLinesCountAndAnEmptyFileHasNone)
{
    EXPECT_TRUE(importLinesOf({}).isEmpty());
    EXPECT_EQ(importLinesOf("\r\n"), QStringList{QString()});
    EXPECT_EQ(importLinesOf("a\r\n\r\nb\n\nc"), (QStringList{"a", "", "b", "", "c"}));
    // A CR LF pair is one break; LF CR is two.
    EXPECT_EQ(importLinesOf("a\n\rb"), (QStringList{"a", "", "b"}));
}

TEST(ImportFileLines, MissingFoldersAndUnreadableFilesAreTold)
{
    QTemporaryDir dir;
    EXPECT_FALSE(importFileExists(QString()));
    EXPECT_FALSE(importFileExists(dir.path()));
    EXPECT_FALSE(importFileExists(dir.filePath(QStringLiteral("none.txt"))));

    const QString locked = dir.filePath(QStringLiteral("locked.txt"));
    QFile file(locked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("A1,C,D,R,x,Desc\r\n");
    file.close();
    EXPECT_TRUE(importFileExists(locked));
    EXPECT_EQ(readImportLines(locked), QStringList{QStringLiteral("A1,C,D,R,x,Desc")});
    file.setPermissions(QFileDevice::WriteOwner);
    if (QFile(locked).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read any file";
    try {
        readImportLines(locked);
        FAIL() << "an unreadable file was read";
    } catch (const ImportFileError &error) {
        EXPECT_TRUE(QString::fromStdString(error.what()).contains(locked));
    }
}

} // namespace
} // namespace brindler::import
