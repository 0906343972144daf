// Shelf labels on a real site (the shop of ShelfLabelFixture.h): which
// items get a label and what each prints, the layout file, and
// brindler-batch labels writing pages whose bars read back.

#include "BarcodeReader.h"
#include "BatchRun.h"
#include "Databases.h"
#include "LayoutFile.h"
#include "Settings.h"
#include "ShelfLabelFixture.h"
#include "ShelfLabelLayout.h"
#include "ShelfLabels.h"
#include "Sql.h"
#include "TempSite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <functional>

#include <gtest/gtest.h>

namespace brindler::test {
namespace {

namespace sl = report::shelflabels;

// Collects one named column of the report data, as strings, for every row in row order.
QStringList column(const report::ReportData &data, const QString &name)
{
    QStringList values;
    for (int row = 0; row < data.rowCount(); ++row)
        values << data.value(row, name).toString();
    return values;
}


// A copy of a written page in the folder BRINDLER_SHOT_DIR names, if any,
// for a person to look at.
void keepCopy(const QString &path)
{
    // QFile::copy does not overwrite an existing file, so any earlier copy of the same name is
    // removed first.
    const QString folder = qEnvironmentVariable("BRINDLER_SHOT_DIR");
    if (!folder.isEmpty()) {
        QFile::remove(QDir(folder).filePath(QFileInfo(path).fileName()));
        QFile::copy(path, QDir(folder).filePath(QFileInfo(path).fileName()));
    }
}

// Each test gets a fresh empty site filled with the label shop by SetUp.
class ShelfLabelTest : public ::testing::Test {
protected:
    void SetUp() override { buildLabelShop(app()); }

    QSqlDatabase app() { return site.databases().db(LogicalDb::App); }

    // A selection with only the level set to RETAIL; every other filter keeps its default.
    pricing::ShelfLabelSelection retail() const
    {
        pricing::ShelfLabelSelection selection;
        selection.level = QStringLiteral("RETAIL");
        return selection;
    }

    // Runs the batch program's "labels" command on this test's site with the given arguments.
    BatchRun labels(const QStringList &arguments)
    {
        return runBatch(QStringLiteral(BRINDLER_BATCH_PATH), site.folder(),
                        QStringList{QStringLiteral("labels")} + arguments);
    }

    TempSite site{SiteContent::Empty};
};

// Each case changes the RETAIL selection and checks the chosen PLU codes in PLU order. I5 never
// appears at RETAIL, because its only row is at MEMBER.
TEST_F(ShelfLabelTest, SelectionChoosesTheItemsInPluOrder)
{
    // 250 unknown keys followed by I7 and I2 select only P001 and P007, in PLU order and not in
    // list order.
    QStringList manyKeys;  // more than one look-up's worth, most of them unknown
    for (int n = 0; n < 250; ++n)
        manyKeys << QStringLiteral("X%1").arg(n);
    manyKeys << QStringLiteral("I7") << QStringLiteral("I2");
    struct Case {
        const char *what;
        std::function<void(pricing::ShelfLabelSelection &)> choose;
        QStringList plus;
    } cases[] = {
        {"every item with a 1/1 row at the level", [](auto &) {}, {"P001", "P002", "P003", "P004", "P006", "P007"}},
        {"another level", [](auto &s) { s.level = QStringLiteral("MEMBER"); }, {"P005"}},
        {"a level with a quote", [](auto &s) { s.level = QStringLiteral("RE'TAIL"); }, {}},
        {"a brand with a quote", [](auto &s) { s.brand = {QStringLiteral("O'B"), QStringLiteral("O'B")}; }, {"P001"}},
        {"a brand range", [](auto &s) { s.brand = {QStringLiteral("B2"), QStringLiteral("B2")}; }, {"P002", "P004"}},
        {"a range open at its end", [](auto &s) { s.brand.from = QStringLiteral("B3"); },
         {"P001", "P006", "P007"}},
        {"a range open at its start", [](auto &s) { s.plu.to = QStringLiteral("P002"); }, {"P001", "P002"}},
        {"a code longer than its column",
         [](auto &s) { s.brand = {QStringLiteral("B2"), QStringLiteral("B2ZZZZZZZZZZZZZZZZZZ")}; },
         {"P002", "P004"}},
        {"codes that match nothing", [](auto &s) { s.department.from = QStringLiteral("D2"); }, {}},
        {"listed items", [](auto &s) { s.items = QStringList{"I3", "I1", "I1", "I5"}; }, {"P002", "P003"}},
        {"listed items within a range",
         [](auto &s) {
             // The list is cut down by the PLU range that starts at P004, leaving P004, P006 and
             // P007.
             s.items = QStringList{"I1", "I2", "I3", "I4", "I6", "I7"};
             s.plu = {QStringLiteral("P004"), QString()};
         },
         {"P004", "P006", "P007"}},
        {"an empty list", [](auto &s) { s.items = QStringList(); }, {}},
        {"a list of many keys", [&](auto &s) { s.items = manyKeys; }, {"P001", "P007"}},
    };
    // Each case starts from a fresh RETAIL selection.
    for (const Case &c : cases) {
        pricing::ShelfLabelSelection selection = retail();
        c.choose(selection);
        EXPECT_EQ(column(pricing::shelfLabelRows(app(), selection), sl::PluCodeColumn), c.plus) << c.what;
    }
}

// Checks each RETAIL label in PLU order. I2 shows B-100, not B-200. Items with no barcode or a
// blank one show their PLU code. An offer of 0, an offer that has ended and an offer above the
// price (4.50 over 4.00) all show no offer.
TEST_F(ShelfLabelTest, EachLabelShowsItsPriceOfferAndBarcode)
{
    const report::ReportData data = pricing::shelfLabelRows(app(), retail());
    const struct {
        const char *plu;
        double price;
        QVariant offer;
        QString barcode;
    } expected[] = {
        {"P001", 5.00, 4.00, QStringLiteral("B-100")},
        {"P002", 3.00, QVariant(), QStringLiteral("P002")},
        {"P003", 1.99, 1.50, QStringLiteral("4006381333931")},
        {"P004", 2.00, QVariant(), QStringLiteral("P004")},
        {"P006", 4.00, QVariant(), QStringLiteral("P006")},
        {"P007", 3.00, 2.00, QStringLiteral("SHELF-7")},
    };
    ASSERT_EQ(data.rowCount(), int(std::size(expected)));
    for (int row = 0; row < data.rowCount(); ++row) {
        const auto &e = expected[row];
        const auto value = [&](const QString &name) { return data.value(row, name); };
        EXPECT_EQ(value(sl::PluCodeColumn).toString(), QLatin1String(e.plu));
        EXPECT_EQ(value(sl::DescriptionColumn).toString().left(5), QStringLiteral("Item "));
        EXPECT_DOUBLE_EQ(value(sl::PriceColumn).toDouble(), e.price) << e.plu;
        EXPECT_EQ(value(sl::BarcodeColumn).toString(), e.barcode) << e.plu;
        // An offer's price and its caption are present or absent together.
        EXPECT_EQ(value(sl::OfferPriceColumn).isNull(), e.offer.isNull()) << e.plu;
        EXPECT_EQ(value(sl::OfferCaptionColumn).toString().isEmpty(), e.offer.isNull()) << e.plu;
        if (!e.offer.isNull()) {
            EXPECT_DOUBLE_EQ(value(sl::OfferPriceColumn).toDouble(), e.offer.toDouble()) << e.plu;
        }
    }
    // An offer limited to dates shows them; one that is not shows none.
    const QLocale locale;
    // Offer dates are shown only for a dated offer: P001's offer has none, P003 shows a from-to
    // range, and P007 has only a start and shows "from" its date. The texts use the locale's short
    // format.
    const struct {
        int row;
        QDate from, to;
        QString dates;
    } dated[] = {
        {0, {}, {}, QString()},
        {2, Today.addDays(-1), Today.addDays(10),
         locale.toString(Today.addDays(-1), QLocale::ShortFormat) + QStringLiteral(" - ") +
             locale.toString(Today.addDays(10), QLocale::ShortFormat)},
        {5, Today.addDays(1), {}, QStringLiteral("from ") + locale.toString(Today.addDays(1), QLocale::ShortFormat)},
    };
    for (const auto &d : dated) {
        EXPECT_EQ(data.value(d.row, sl::OfferFromColumn).toDate(), d.from) << d.row;
        EXPECT_EQ(data.value(d.row, sl::OfferToColumn).toDate(), d.to) << d.row;
        EXPECT_EQ(data.value(d.row, sl::OfferDatesColumn).toString(), d.dates) << d.row;
    }
}

// The batch program writes the layout file, and it reads back equal to the built-in layout. A
// changed copy written to the same path then reaches the report, and the Price element's picture
// matches the settings' AmountPicture.
TEST_F(ShelfLabelTest, TheLayoutFileInTheReportFolderIsUsedAndRoundTrips)
{
    BatchRun run = runBatch(QStringLiteral(BRINDLER_BATCH_PATH), site.folder(),
                            {QStringLiteral("report-layout"), QStringLiteral("--write")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    Settings settings;
    settings.ProgramFolder = site.folder();
    readRegisterReport(site.folder(), settings);
    const QString path = pricing::shelfLabelLayoutPath(settings);
    EXPECT_EQ(report::readLayoutFile(path), report::shelfLabelLayout());

    // Two columns with a 2.5 gap differ from the built-in layout, so equal labels settings show
    // the file was the one used.
    report::ReportLayout changed = report::shelfLabelLayout();
    changed.labels->columns = 2;
    changed.labels->horizontalGap = 2.5;
    report::writeLayoutFile(path, changed);
    QString problem;
    const report::Report labels = pricing::shelfLabelReport(site.databases(), settings, retail(), &problem);
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    EXPECT_EQ(labels.layout().labels, changed.labels);
    EXPECT_EQ(labels.layout().element(QStringLiteral("Price"))->picture, settings.AmountPicture);
}

// Command line errors end with status 2 and an empty selection with status 1. No refusal writes
// the output file.
TEST_F(ShelfLabelTest, BatchCommandRefusesBadCommandLinesAndWritesPagesThatReadBack)
{
    const QString out = QDir(site.folder()).filePath(QStringLiteral("labels.png"));
    const struct {
        QStringList arguments;
        int status;
        const char *errContains;
    } refusals[] = {
        {{"--png", out}, 2, "--level is required"},
        {{"--level", "RETAIL"}, 2, "either --pdf FILE or --png FILE"},
        {{"--level", "RETAIL", "--png", out, "--pdf", out}, 2, "either --pdf FILE or --png FILE"},
        {{"--level", "RETAIL", "--png", out, "--shelf", "1"}, 2, "shelf"},
        {{"--level", "EMPTY", "--png", out}, 1, "No stock item of the selection has a unit price at price level EMPTY"},
    };
    for (const auto &r : refusals) {
        const BatchRun run = labels(r.arguments);
        EXPECT_EQ(run.status, r.status) << r.arguments.join(' ').toStdString() << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(r.errContains))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }

    // Brands from B3 to O'B take in I2, I6 and I7. I5 is B3 too but has no RETAIL row, so the page
    // carries the three barcodes checked below.
    const BatchRun run = labels({"--level", "RETAIL", "--brand-from", "B3", "--brand-to", "O'B", "--png", out});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Standard output is just the written file's path in native separators.
    EXPECT_EQ(run.out.trimmed(), QDir::toNativeSeparators(out));
    keepCopy(out);
    EXPECT_EQ(decodedCodes({out}), (QStringList{"B-100", "P006", "SHELF-7"}));
}

} // namespace
} // namespace brindler::test
