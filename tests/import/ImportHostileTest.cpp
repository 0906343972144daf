// Hostile values in the fields of an import file, and in the supplier and
// price level the import links new items to: each value is stored exactly
// as read (checked with bound queries) or its line is refused with the
// database's truncation message; the item already there stays untouched.

#include "Databases.h"
#include "HostileTexts.h"
#include "ImportTexts.h"
#include "ImportFixture.h"
#include "ImportSettings.h"
#include "ItemDefaults.h"
#include "RecordingUserPort.h"
#include "Sql.h"
#include "StockImport.h"

#include <gtest/gtest.h>

namespace brindler::test {
namespace {

using namespace brindler::import;

// A field of the MERLE layout, its place in the line and its width in Mas_Stock.
struct Field {
    // Name printed by PrintTo and used as the suffix of each instantiated test's name.
    const char *name;
    // Position of the field among the comma-separated parts that lineWith builds; 0 is the code.
    int index;
    const char *column;
    // Most characters the column takes. A hostile text no longer than this must be stored; a
    // longer one must be refused.
    int width;
};
// Lets gtest print the parameter by its name in failure output instead of as raw bytes.
void PrintTo(const Field &field, std::ostream *out)
{
    *out << field.name;
}
constexpr Field Fields[] = {
    {"Code", 0, "M_PluCode", 15},
    {"Category", 1, "M_Category", 6},
    {"Department", 2, "M_Department", 6},
    {"Description", 5, "M_Desc", 40},
};

// A line of ordinary values with `value` in the field.
QByteArray lineWith(const Field &field, const QString &value, int n)
{
    // Ordinary parts for line n. For example, n=3 gives "H03,C1,D1,RED,,Item 3,X,M". The two-digit
    // number keeps codes distinct and in line order.
    QStringList parts{QStringLiteral("H%1").arg(n, 2, 10, QLatin1Char('0')), QStringLiteral("C1"), QStringLiteral("D1"),
                      QStringLiteral("RED"), QString(), QStringLiteral("Item %1").arg(n), QStringLiteral("X"),
                      QStringLiteral("M")};
    // Only the field under test is replaced. For Code, the line's code becomes the hostile text
    // itself.
    parts[field.index] = value;
    // CR LF ends each line as in customers' files, and UTF-8 carries non-ASCII hostile texts
    // unchanged.
    return parts.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

class ImportHostileTest : public ::testing::TestWithParam<Field> {
protected:
    void SetUp() override
    {
        // An item present before any import. Its full row is captured here so the test can show
        // that no run touched it.
        addStockItem(app(), QStringLiteral("SENTINEL"));
        sentinel = rowText(app(), SentinelRow);
    }

    QSqlDatabase app() { return site.databases().db(LogicalDb::App); }

    ImportResult run(const QByteArray &file)
    {
        // Cleared per run, so each refusal's single message is checked on its own.
        port.messages.clear();
        // A fresh job per run with default item settings. Supplier and level are the hostile
        // members below, so every created item also gets linked under them.
        StockImport job(site.databases(), port, ItemDefaults{});
        return job.run({MerleCustomer, writeSiteFile(site, QStringLiteral("items.txt"), file), supplier, level,
                        QStringLiteral(",")},
                       ImportMode::Import);
    }

    // The column of the item with that code, read through a bound query.
    QVariant stored(const QString &code, const char *column)
    {
        SqlQuery query(app());
        // Only the column name is spliced in, and it comes from the fixed Fields table. The code
        // goes through a bound parameter, so quotes in it cannot change the query.
        query.prepare(QStringLiteral("Select %1 From Mas_Stock Where M_PluCode = ?").arg(QLatin1String(column)));
        query.bind(0, code).exec();
        // A missing item gives an invalid QVariant, which fails the comparison with the expected
        // text.
        return query.next() ? QVariant(query.text(0)) : QVariant();
    }

    int count(const QString &sql, const QString &value)
    {
        SqlQuery query(app());
        query.prepare(sql).bind(0, value).exec();
        // -1 when the query gives no row, distinct from a real count of 0.
        return query.next() ? query.value(0).toInt() : -1;
    }

    const QString SentinelRow = QStringLiteral("Select * From Mas_Stock Where M_PluCode = 'SENTINEL'");
    TempSite site{SiteContent::Empty};
    RecordingUserPort port;
    QStringList sentinel;
    // Supplier and level shaped like SQL fragments. The count queries below find rows only if
    // these were stored character for character.
    QString supplier = QStringLiteral("S'; --");
    QString level = QStringLiteral("x' or '1'='1");
};

TEST_P(ImportHostileTest, FittingValuesAreStoredExactlyLongerOnesRefused)
{
    const Field &field = GetParam();
    std::vector<test::HostileText> fitting;
    // blanksThenText(field.width) always goes among the too-long texts, so the refusal branch runs
    // for every field even if every hostile text fits.
    std::vector<test::HostileText> tooLong{{"TextAfterBlanks", blanksThenText(field.width)}};
    for (const HostileText &t : hostileTexts())
        (t.text.size() <= field.width ? fitting : tooLong).push_back(t);

    QByteArray file;
    // All fitting texts go into one file, one line each, numbered by their index.
    for (std::size_t i = 0; i < fitting.size(); ++i)
        file += lineWith(field, fitting[i].text, int(i));
    const ImportResult result = run(file);
    EXPECT_EQ(result.stop, ImportStop::None) << result.error.toStdString();
    EXPECT_EQ(result.created, int(fitting.size()));
    for (std::size_t i = 0; i < fitting.size(); ++i) {
        SCOPED_TRACE(fitting[i].name);
        // When the code itself is hostile, the item is found by that text; otherwise by the
        // H-number lineWith gave the line.
        const QString code = field.index == 0 ? fitting[i].text : QStringLiteral("H%1").arg(i, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(stored(code, field.column), fitting[i].text);
        // Each created item gets the code-code key and exactly one supplier link and one price row
        // under the hostile supplier and level.
        EXPECT_EQ(stored(code, "M_PluLinkID"), code + QLatin1Char('-') + code);
        EXPECT_EQ(count(QStringLiteral("Select Count(*) From Mas_Stock_Supp Where M_PluLinkID = ? And M_Supplier = ")
                            + q(supplier), code + QLatin1Char('-') + code), 1);
        EXPECT_EQ(count(QStringLiteral("Select Count(*) From Mas_Stock_Price Where M_PluLinkID = ? And M_Level = ")
                            + q(level), code + QLatin1Char('-') + code), 1);
        // A category or department taken from the line must exist as its own row, exactly once.
        if (field.index == 1)
            EXPECT_EQ(count(QStringLiteral("Select Count(*) From Mas_Category Where M_Code = ?"), fitting[i].text), 1);
        if (field.index == 2)
            EXPECT_EQ(count(QStringLiteral("Select Count(*) From Mas_Department Where M_Code = ?"), fitting[i].text), 1);
    }

    for (const HostileText &t : tooLong) {
        SCOPED_TRACE(t.name);
        const ImportResult refused = run(lineWith(field, t.text, 99));
        EXPECT_EQ(refused.stop, ImportStop::LineRefused);
        EXPECT_EQ(refused.created, 0);
        ASSERT_EQ(port.messages.size(), 1u);
        // The refusal carries the database's truncation error and ends with the line and the file.
        EXPECT_TRUE(port.messages[0].text.contains(QLatin1String("string right truncation")))
            << port.messages[0].text.toStdString();
        EXPECT_TRUE(port.messages[0].text.endsWith(QLatin1String("Line 1 of file ") + site.path("items.txt")));
    }
    // Only the fitting items plus the sentinel remain; no refused line left an item behind.
    EXPECT_EQ(stockCodes(app()).size(), qsizetype(fitting.size() + 1));
    EXPECT_EQ(rowText(app(), SentinelRow), sentinel);
}

// Each instantiation is named after its field, such as Code or Description.
INSTANTIATE_TEST_SUITE_P(Fields, ImportHostileTest, ::testing::ValuesIn(Fields),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ImportBytes, AFileThatIsNotUtf8IsReadAsWindows1252Exactly)
{
    // Bytes that are no UTF-8 make the whole file one of the Windows code
    // page: every byte one character, the unassigned ones included.
    TempSite site{SiteContent::Empty};
    RecordingUserPort port;
    // The category and department each carry one byte the code page leaves unassigned. The checks
    // below expect each as a single character, U+0081 and U+009D, not dropped or replaced.
    const QByteArray file = "CAF\xc9,C\x81,D\x9d,,,Cr\xe8me br\xfbl\xe9" "e \x80 5,,\r\n";
    StockImport job(site.databases(), port, ItemDefaults{});
    const ImportResult result = job.run(
        {MerleCustomer, writeSiteFile(site, QStringLiteral("items.txt"), file), {}, {}, QStringLiteral(",")},
        ImportMode::Import);
    ASSERT_EQ(result.created, 1) << result.error.toStdString();
    SqlQuery query(site.databases().db(LogicalDb::App));
    // Looked up with a bound code, so the accented code must match exactly as decoded.
    query.prepare(QStringLiteral("Select M_Category, M_Department, M_Desc From Mas_Stock Where M_PluCode = ?"))
        .bind(0, QStringLiteral("CAF\u00c9"))
        .exec();
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.text(0), QStringLiteral("C\u0081"));
    EXPECT_EQ(query.text(1), QStringLiteral("D\u009d"));
    EXPECT_EQ(query.text(2), QStringLiteral("Cr\u00e8me br\u00fbl\u00e9e \u20ac 5"));
}

TEST(ImportProfiles, SettingsWithQuotesAndWindowsBytesAreStoredAsTheyStand)
{
    // Setup.ini of the shop's older programs in their code page, Brindle.ini
    // of this program in UTF-8.
    TempSite site{SiteContent::Empty};
    // Setup.ini holds a byte that is no UTF-8 and Brindle.ini is UTF-8, so each file's own
    // decoding shows in what reaches the database.
    writeSiteFile(site, QStringLiteral("Setup.ini"),
                  "[GENERAL]\r\nDEFAULT_BRAND=O'N\xe9\r\nDEFAULT_GROUP=';--\r\nDEFAULT_UOM=x' or '1\r\n");
    const QString file = writeSiteFile(site, QStringLiteral("items.txt"), "NEW1,C1,D1,,,New item,,\r\n");
    writeSiteFile(site, QStringLiteral("Brindle.ini"),
                  "[IMPORT_STOCK_DATA]\r\nCUSTOMER=MERLE\r\nFILENAME=" + file.toUtf8() +
                      "\r\nSUPPLIER=S\xc3\xa9'; --\r\nPRICE_LEVEL=L' or 'x\r\nSEPARATOR=,\r\n");
    // Settings and item defaults are loaded from the site folder, as the application does, rather
    // than built in code.
    const ImportSettings settings = ImportSettings::load(site.folder());
    RecordingUserPort port;
    StockImport job(site.databases(), port, ItemDefaults::load(site.folder()));
    const ImportResult result = job.run(
        {settings.customer, settings.fileName, settings.supplier, settings.priceLevel, settings.separator},
        ImportMode::Import);
    ASSERT_EQ(result.created, 1) << result.error.toStdString();

    const QSqlDatabase app = site.databases().db(LogicalDb::App);
    SqlQuery item(app);
    item.prepare(QStringLiteral("Select M_Brand, M_Group, M_StockPack From Mas_Stock Where M_PluCode = ?"))
        .bind(0, QStringLiteral("NEW1"))
        .exec();
    ASSERT_TRUE(item.next());
    EXPECT_EQ(item.text(0), QStringLiteral("O'N\u00e9"));
    EXPECT_EQ(item.text(1), QStringLiteral("';--"));
    EXPECT_EQ(item.text(2), QStringLiteral("x' or '1"));
    SqlQuery links(app);
    // The join on the key makes the count 1 only when the link and the price row belong to the
    // same item and both quoted strings were kept as written.
    links.prepare(QStringLiteral("Select Count(*) From Mas_Stock_Supp s Join Mas_Stock_Price p "
                                 "On p.M_PluLinkID = s.M_PluLinkID Where s.M_Supplier = ? And p.M_Level = ?"))
        .bind(0, QStringLiteral("S\u00e9'; --"))
        .bind(1, QStringLiteral("L' or 'x"))
        .exec();
    ASSERT_TRUE(links.next());
    EXPECT_EQ(links.value(0).toInt(), 1);
}

} // namespace
} // namespace brindler::test
