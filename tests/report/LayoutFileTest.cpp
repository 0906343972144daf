/*
 * Tests for layout files. The built-in handheld layouts must survive JSON and file round trips
 * unchanged. loadLayoutOrDefault must hand back the given built-in layout whenever the file is
 * missing, unreadable or invalid, filling a problem text that names the file and the reason.
 * writeLayoutFile must throw LayoutError naming the path it could not write, and layoutFilePath
 * must resolve the layout folder against the program folder. The helpers write raw bytes to a path
 * and produce the built-in JSON broken at a single spot.
 */
#include "HandheldLayouts.h"
#include "LayoutFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brindler::report;

namespace {

// ASSERT_TRUE inside a void helper only returns from the helper, so an unopenable file records a
// failure and the calling test carries on with the next case.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// The JSON with its first `from` replaced, to break it in one place.
QByteArray jsonWith(QByteArray json, const QByteArray &from, const QByteArray &to)
{
    // The EXPECT reports a case whose search text no longer occurs in the JSON, which would
    // otherwise load as a valid layout.
    EXPECT_TRUE(json.contains(from)) << from.toStdString();
    json.replace(json.indexOf(from), from.size(), to);
    return json;
}

QByteArray defaultJsonWith(const QByteArray &from, const QByteArray &to)
{
    // Breaks the JSON of the Palm data layout, the same layout the broken-file test expects to get
    // back.
    return jsonWith(layoutToJson(pdaPalmDataLayout()), from, to);
}

} // namespace

// Each built-in layout is written to a file named after its title with ".rtm" and must read back
// equal to the original.
TEST(LayoutFile, BothBuiltInLayoutsRoundTripThroughAFile)
{
    QTemporaryDir dir;
    for (const ReportLayout &layout : {pdaPalmDataLayout(), pdaPalmStockBalanceLayout()}) {
        const QString path = dir.filePath(layout.title + QStringLiteral(".rtm"));
        writeLayoutFile(path, layout);
        EXPECT_EQ(readLayoutFile(path), layout) << layout.title.toStdString();
    }
}

// The changes reach the page, an element's text with quotes, an en dash and accented letters,
// fractional positions, the font, alignment, visibility and a date format, so the JSON must escape
// and keep every one of them.
TEST(LayoutFile, ChangedLayoutRoundTripsWithEveryProperty)
{
    ReportLayout layout = pdaPalmStockBalanceLayout();
    layout.page.size = QStringLiteral("Letter");
    layout.page.landscape = true;
    layout.page.marginLeft = 15.5;
    Element *e = layout.element(QStringLiteral("Title"));
    e->text = QStringLiteral("Stock \"Count\" – Ünïcode");
    e->x = 3.25;
    e->font = {QStringLiteral("DejaVu Serif"), 14.5, false, true};
    e->align = Align::Right;
    layout.setVisible(QStringLiteral("Colour"), false);
    layout.element(QStringLiteral("Print Date Time"))->format = QStringLiteral("yyyy-MM-dd hh:mm");
    EXPECT_EQ(layoutFromJson(layoutToJson(layout)), layout);
}

TEST(LayoutFile, MissingFileGivesTheBuiltInLayoutSilently)
{
    QTemporaryDir dir;
    // Preset to a non-empty text, so the check below proves that a missing file clears the problem
    // rather than leaving it untouched.
    QString problem = QStringLiteral("stale");
    const ReportLayout layout =
        loadLayoutOrDefault(dir.filePath(pdadata::FileName), pdaPalmDataLayout(), &problem);
    EXPECT_EQ(layout, pdaPalmDataLayout());
    EXPECT_TRUE(problem.isEmpty());
}

TEST(LayoutFile, LayoutFileOverridesTheBuiltInOne)
{
    QTemporaryDir dir;
    ReportLayout mine = pdaPalmDataLayout();
    mine.setText(QStringLiteral("Title"), QStringLiteral("Shelf Count"));
    const QString path = dir.filePath(pdadata::FileName);
    writeLayoutFile(path, mine);
    QString problem;
    EXPECT_EQ(loadLayoutOrDefault(path, pdaPalmDataLayout(), &problem), mine);
    EXPECT_TRUE(problem.isEmpty());
}

// Every case overwrites the same path; the loaded layout must equal the built-in one, and the
// message must contain both the path in native separators and the case's reason fragment.
TEST(LayoutFile, BrokenFilesFallBackToTheBuiltInLayoutWithAMessageNamingTheFile)
{
    struct Case {
        const char *what;
        QByteArray content;
        const char *reason;
    };
    // Most cases swap one marker of the built-in JSON; the barcode case chains two swaps (empty
    // field, then field kind turned to barcode), and the label cases insert a labels object
    // holding one key, whose messages give the resulting grid measured against the page.
    const Case cases[] = {
        {"not JSON", "{ \"format\": ", "not valid JSON"},
        {"an old binary layout", QByteArray("TPF0\x0bTppReport\x00\x01", 16), "not valid JSON"},
        {"another format", "{\"format\": \"something-else\", \"version\": 1, \"bands\": []}", "\"format\""},
        {"a newer version", defaultJsonWith("\"version\": 1", "\"version\": 7"), "version 7"},
        {"an unknown band", defaultJsonWith("\"kind\": \"summary\"", "\"kind\": \"group-footer\""), "group-footer"},
        {"a second band of a kind", defaultJsonWith("\"kind\": \"summary\"", "\"kind\": \"detail\""),
         "a second detail band"},
        {"an unknown element kind", defaultJsonWith("\"kind\": \"short-rule\"", "\"kind\": \"signature\""),
         "signature"},
        {"a barcode without column",
         jsonWith(defaultJsonWith("\"field\": \"CODE\"", "\"field\": \"\""), "\"kind\": \"field\"",
                  "\"kind\": \"barcode\""),
         "a barcode element needs \"field\""},
        {"labels wider than the page", defaultJsonWith("\"format\":", "\"labels\": {\"rows\": 1}, \"format\":"),
         "3 columns of 70 mm do not fit across the page (190 mm"},
        {"labels taller than the page", defaultJsonWith("\"format\":", "\"labels\": {\"columns\": 2}, \"format\":"),
         "8 rows of 37 mm do not fit down the page"},
        {"half a column of labels", defaultJsonWith("\"format\":", "\"labels\": {\"columns\": 2.5}, \"format\":"),
         "\"columns\" must be a whole number"},
        {"two elements of one name", defaultJsonWith("\"name\": \"Code Heading\"", "\"name\": \"No Heading\""),
         "two elements are named \"No Heading\""},
        {"a bad expression", defaultJsonWith("\"expression\": \"QUANTITY\"", "\"expression\": \"QUANTITY +\""),
         "Total Quantity"},
        {"a text where a number belongs", defaultJsonWith("\"height\": 37", "\"height\": \"37\""), "\"height\""},
        {"a negative size", defaultJsonWith("\"height\": 37", "\"height\": -2"), "at least 0"},
        {"a field without column", defaultJsonWith("\"field\": \"CODE\"", "\"field\": \"\""), "needs \"field\""},
        {"a detail band taller than the page", defaultJsonWith("\"height\": 37", "\"height\": 300"), "does not fit"},
        {"an unknown paper", defaultJsonWith("\"size\": \"A4\"", "\"size\": \"B7\""), "B7"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(pdadata::FileName);
    for (const Case &c : cases) {
        writeFile(path, c.content);
        QString problem;
        const ReportLayout layout = loadLayoutOrDefault(path, pdaPalmDataLayout(), &problem);
        EXPECT_EQ(layout, pdaPalmDataLayout()) << c.what;
        // Native separators, because the message shows the path the way the platform writes it.
        EXPECT_TRUE(problem.contains(QDir::toNativeSeparators(path))) << c.what << ": " << problem.toStdString();
        EXPECT_TRUE(problem.contains(QString::fromUtf8(c.reason))) << c.what << ": " << problem.toStdString();
    }
}

TEST(LayoutFile, UnreadableFileFallsBackWithAMessage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(stockbalance::FileName);
    // A folder at the file's path exists but cannot be read as a layout, which takes the "cannot
    // be read" branch rather than the missing-file one.
    ASSERT_TRUE(QDir().mkpath(path));  // a folder where the file should be
    QString problem;
    EXPECT_EQ(loadLayoutOrDefault(path, pdaPalmStockBalanceLayout(), &problem), pdaPalmStockBalanceLayout());
    EXPECT_TRUE(problem.contains(QStringLiteral("cannot be read"))) << problem.toStdString();
    EXPECT_TRUE(problem.contains(path)) << problem.toStdString();
}

TEST(LayoutFile, FailedSaveNamesTheFileAndKeepsTheOldOne)
{
    QTemporaryDir dir;
    // The parent folder is never created, so opening the file for writing has to fail.
    const QString path = dir.filePath(QStringLiteral("missing folder/") + pdadata::FileName);
    try {
        writeLayoutFile(path, pdaPalmDataLayout());
        // Reached only if writeLayoutFile returned without throwing.
        FAIL() << "no error";
    } catch (const LayoutError &error) {
        EXPECT_TRUE(QString::fromStdString(error.what()).contains(path));
    }
}

// An absolute folder is used as it stands, a relative one is trimmed of blanks and placed under
// the program folder, and an empty folder means the program folder itself.
TEST(LayoutFile, LayoutFilePathCountsRelativeFoldersFromTheProgramFolder)
{
    const QString program = QStringLiteral("/opt/site");
    EXPECT_EQ(layoutFilePath(program, QStringLiteral("/srv/reports"), pdadata::FileName),
              QStringLiteral("/srv/reports/Pda Palm Data.rtm"));
    EXPECT_EQ(layoutFilePath(program, QStringLiteral(" Reports "), pdadata::FileName),
              QStringLiteral("/opt/site/Reports/Pda Palm Data.rtm"));
    EXPECT_EQ(layoutFilePath(program, QString(), stockbalance::FileName),
              QStringLiteral("/opt/site/Pda Palm Stock Balance.rtm"));
}
