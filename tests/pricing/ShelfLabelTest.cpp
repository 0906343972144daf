// Shelf labels on a real site: which items get a label and what each
// prints, the layout file, and brindler-batch labels writing pages whose
// bars read back.
//
//   item  plu   brand  M_Barcode      further barcodes  RETAIL 1/1: price, offer, active, offer dates
//   I1    P003  B1     4006381333931                    1.99  1.50  T  yesterday .. in 10 days
//   I2    P001  O'B    (none)         B-200, B-100      5.00  4.00  F  (an offer without dates)
//   I3    P002  B2     (blank)                          3.00  0     T  (no offer: 0)      + a 2/1 row
//   I4    P004  B2     (none)                           2.00  1.00  T  ended yesterday (no offer)
//   I5    P005  B3     5901234123457                    none (MEMBER 8.00 only)
//   I6    P006  B3     (none)                           4.00  4.50  T  (no offer: not below the price)
//   I7    P007  B3     SHELF-7                          3.00  2.00  T  from tomorrow, no end

#include "BatchRun.h"
#include "Databases.h"
#include "LayoutFile.h"
#include "Settings.h"
#include "ShelfLabelLayout.h"
#include "ShelfLabels.h"
#include "Sql.h"
#include "TempSite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

namespace brindler::test {
namespace {

namespace sl = report::shelflabels;

const QDate Today = QDate::currentDate();

struct ShopItem {
    const char *key, *plu, *brand;
    QVariant barcode;
};

struct ShopPrice {
    const char *key, *level;
    double qty, price;
    QVariant offer;
    const char *active;
    QDate from, to;
};

void buildLabelShop(const QSqlDatabase &app)
{
    const ShopItem items[] = {
        {"I1", "P003", "B1", QStringLiteral("4006381333931")}, {"I2", "P001", "O'B", QVariant()},
        {"I3", "P002", "B2", QStringLiteral("  ")},            {"I4", "P004", "B2", QVariant()},
        {"I5", "P005", "B3", QStringLiteral("5901234123457")}, {"I6", "P006", "B3", QVariant()},
        {"I7", "P007", "B3", QStringLiteral("SHELF-7")},
    };
    for (const ShopItem &item : items)
        SqlQuery(app)
            .prepare(QStringLiteral("Insert Into Mas_Stock (M_PluLinkID, M_PluCode, M_Desc, M_Barcode, M_Brand, "
                                    "M_Category, M_Group, M_Department) Values (?, ?, ?, ?, ?, 'C1', 'G1', 'D1')"))
            .bind(0, QLatin1String(item.key))
            .bind(1, QLatin1String(item.plu))
            .bind(2, QStringLiteral("Item ") + QLatin1String(item.key))
            .bind(3, item.barcode)
            .bind(4, QLatin1String(item.brand))
            .exec();
    const ShopPrice prices[] = {
        {"I1", "RETAIL", 1, 1.99, 1.50, "T", Today.addDays(-1), Today.addDays(10)},
        {"I2", "RETAIL", 1, 5.00, 4.00, "F", Today, Today.addDays(10)},
        {"I3", "RETAIL", 1, 3.00, 0.0, "T", Today, Today.addDays(10)},
        {"I3", "RETAIL", 2, 2.50, QVariant(), "F", {}, {}},
        {"I4", "RETAIL", 1, 2.00, 1.00, "T", Today.addDays(-10), Today.addDays(-1)},
        {"I5", "MEMBER", 1, 8.00, QVariant(), "F", {}, {}},
        {"I6", "RETAIL", 1, 4.00, 4.50, "T", Today, Today.addDays(10)},
        {"I7", "RETAIL", 1, 3.00, 2.00, "T", Today.addDays(1), {}},
    };
    for (const ShopPrice &p : prices)
        SqlQuery(app)
            .prepare(QStringLiteral("Insert Into Mas_Stock_Price (M_PluLinkID, M_Level, M_Qty, M_OfQty, M_Price, "
                                    "M_DiscPrice, M_DateActive, M_DateFrom, M_DateTo) "
                                    "Values (?, ?, ?, 1, ?, ?, ?, ?, ?)"))
            .bind(0, QLatin1String(p.key))
            .bind(1, QLatin1String(p.level))
            .bind(2, p.qty)
            .bind(3, p.price)
            .bind(4, p.offer.isValid() ? p.offer : QVariant(QMetaType(QMetaType::Double)))
            .bind(5, QLatin1String(p.active))
            .bind(6, p.from.isValid() ? QVariant(p.from) : QVariant(QMetaType(QMetaType::QDate)))
            .bind(7, p.to.isValid() ? QVariant(p.to) : QVariant(QMetaType(QMetaType::QDate)))
            .exec();
    for (const char *barcode : {"B-200", "B-100"})
        SqlQuery(app)
            .prepare(QStringLiteral("Insert Into Mas_Stock_Barcode (M_PluLinkID, M_Barcode) Values ('I2', ?)"))
            .bind(0, QLatin1String(barcode))
            .exec();
}

QStringList column(const report::ReportData &data, const QString &name)
{
    QStringList values;
    for (int row = 0; row < data.rowCount(); ++row)
        values << data.value(row, name).toString();
    return values;
}

// Every symbol zbarimg finds in the images, sorted. A missing zbarimg
// fails the test: the set-up installs it.
QStringList decodedCodes(const QStringList &images)
{
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), QStringList{QStringLiteral("--raw"), QStringLiteral("-q")} + images);
    const bool finished = zbar.waitForFinished(120000);
    EXPECT_TRUE(finished && zbar.error() != QProcess::FailedToStart)
        << "zbarimg did not run: " << zbar.errorString().toStdString();
    QStringList codes = QString::fromUtf8(zbar.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    codes.sort();
    return codes;
}

// A copy of a written page in the folder BRINDLER_SHOT_DIR names, if any,
// for a person to look at.
void keepCopy(const QString &path)
{
    const QString folder = qEnvironmentVariable("BRINDLER_SHOT_DIR");
    if (!folder.isEmpty()) {
        QFile::remove(QDir(folder).filePath(QFileInfo(path).fileName()));
        QFile::copy(path, QDir(folder).filePath(QFileInfo(path).fileName()));
    }
}

class ShelfLabelTest : public ::testing::Test {
protected:
    void SetUp() override { buildLabelShop(app()); }

    QSqlDatabase app() { return site.databases().db(LogicalDb::App); }

    pricing::ShelfLabelSelection retail() const
    {
        pricing::ShelfLabelSelection selection;
        selection.level = QStringLiteral("RETAIL");
        return selection;
    }

    BatchRun labels(const QStringList &arguments)
    {
        return runBatch(QStringLiteral(BRINDLER_BATCH_PATH), site.folder(),
                        QStringList{QStringLiteral("labels")} + arguments);
    }

    TempSite site{SiteContent::Empty};
};

TEST_F(ShelfLabelTest, SelectionChoosesTheItemsInPluOrder)
{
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
             s.items = QStringList{"I1", "I2", "I3", "I4", "I6", "I7"};
             s.plu = {QStringLiteral("P004"), QString()};
         },
         {"P004", "P006", "P007"}},
        {"an empty list", [](auto &s) { s.items = QStringList(); }, {}},
        {"a list of many keys", [&](auto &s) { s.items = manyKeys; }, {"P001", "P007"}},
    };
    for (const Case &c : cases) {
        pricing::ShelfLabelSelection selection = retail();
        c.choose(selection);
        EXPECT_EQ(column(pricing::shelfLabelRows(app(), selection), sl::PluCodeColumn), c.plus) << c.what;
    }
}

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
        EXPECT_EQ(value(sl::OfferPriceColumn).isNull(), e.offer.isNull()) << e.plu;
        EXPECT_EQ(value(sl::OfferCaptionColumn).toString().isEmpty(), e.offer.isNull()) << e.plu;
        if (!e.offer.isNull()) {
            EXPECT_DOUBLE_EQ(value(sl::OfferPriceColumn).toDouble(), e.offer.toDouble()) << e.plu;
        }
    }
    // An offer limited to dates shows them; one that is not shows none.
    const QLocale locale;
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

    const BatchRun run = labels({"--level", "RETAIL", "--brand-from", "B3", "--brand-to", "O'B", "--png", out});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.trimmed(), QDir::toNativeSeparators(out));
    keepCopy(out);
    EXPECT_EQ(decodedCodes({out}), (QStringList{"B-100", "P006", "SHELF-7"}));
}

} // namespace
} // namespace brindler::test
