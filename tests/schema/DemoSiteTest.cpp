// The demo data of a small site: sizes as asked, posted and unposted sales
// lines, movement matching the posted lines, keys that refuse duplicates,
// quoted texts, and the handheld files.

#include "Catalogue.h"
#include "Databases.h"
#include "HandheldTemplate.h"
#include "SiteFiles.h"
#include "TempSite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <shapefil.h>

using namespace brindler;
using brindler::test::SiteContent;
using brindler::test::TempSite;

namespace {

// Builds one small demo site for the whole suite and checks its databases and handheld files
// against the sizes it was asked for. SetUpTestSuite creates the TempSite once from
// test::smallDemo(), and every test reads it through the shared static pointer, so a test that
// writes must undo its change or keep it harmless to the others. TearDownTestSuite deletes the
// site. count() runs a scalar query in one logical database and reads the first value as an int.
// Row counts are derived from the same DemoSizes the site was built with, so changing smallDemo()
// changes the expectations with it.
class DemoSite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { site = new TempSite(SiteContent::Demo, sizes()); }
    static void TearDownTestSuite()
    {
        delete site;
        site = nullptr;
    }
    static DemoSizes sizes() { return test::smallDemo(); }
    static int count(LogicalDb db, const QString &sql)
    {
        return SqlQuery::scalar(site->databases().db(db), sql).toInt();
    }
    static TempSite *site;
};
TempSite *DemoSite::site = nullptr;

TEST_F(DemoSite, TablesHoldTheAskedSizes)
{
    const DemoSizes s = sizes();
    // The demo gives each store two terminals; e.g. 3 stores give 6 terminals.
    const int terminals = s.stores * 2;
    // Rounds up: 25 items give (25 + 9) / 10 = 3 prepared stock-take items per store.
    const int prepared = (s.items + 9) / 10; // every tenth item
    struct Case {
        LogicalDb db;
        QLatin1String table;
        int rows;
    } cases[] = {
        {LogicalDb::Sys, cat::MasStore::Table, s.stores},
        {LogicalDb::App, cat::MasWorkstation::Table, terminals},
        {LogicalDb::App, cat::MasStock::Table, s.items},
        {LogicalDb::App, cat::MasStockPrice::Table, s.items * 3},
        {LogicalDb::App, cat::MasStockSupp::Table, s.items},
        {LogicalDb::App, cat::MasPriceLevel::Table, 3},
        {LogicalDb::Stk, cat::PosCloseInfo::Table, terminals * s.days},
        {LogicalDb::His, cat::CtrAudit::Table, terminals * s.days},
        {LogicalDb::Stk, cat::PosTransVoid::Table, terminals * s.days},
        {LogicalDb::Stk, cat::PosSalesDtl::Table, s.stores * s.days * s.linesPerDay},
        {LogicalDb::Stk, cat::StkMovement::Table, s.stores * s.items},
        {LogicalDb::His, cat::MasStockTake::Table, s.stores * prepared},
        {LogicalDb::His, cat::StkSalesUpdate::Table, 2 * s.stores * (s.days - unpostedDays(s))},
        {LogicalDb::Tmp, cat::TmpStockPda::Table, 0},
    };
    // Close info, audit and void rows come one per terminal per day; sales update rows come two
    // per store for each posted day, e.g. 2 stores, 5 days and 1 unposted day give 2 * 2 * 4 = 16.
    for (const Case &c : cases)
        EXPECT_EQ(count(c.db, QStringLiteral("Select Count(*) From ") + c.table), c.rows) << c.table.data();

    // These tables need only some rows; databaseOf() finds each table's database, and value()
    // relies on the catalogue knowing the table.
    for (const QLatin1String table : {cat::PosSales::Table, cat::PosPayment::Table, cat::PosPaySumm::Table,
                                      cat::MasStockBarcode::Table})
        EXPECT_GT(count(cat::databaseOf(table).value(), QStringLiteral("Select Count(*) From ") + table), 0)
            << table.data();
    // At least one item must have both M_CS_Row and M_CS_Col non-negative.
    EXPECT_GT(count(LogicalDb::App, QStringLiteral("Select Count(*) From Mas_Stock Where M_CS_Row >= 0 and M_CS_Col >= 0")), 0);
}

TEST_F(DemoSite, IndexesSwitchedOffForLoadingAreActiveAgain)
{
    // An index left inactive after the bulk load would show here as RDB$INDEX_INACTIVE = 1, in any
    // of the databases.
    for (LogicalDb db : AllLogicalDbs)
        EXPECT_EQ(count(db, QStringLiteral("Select Count(*) From RDB$INDICES Where RDB$INDEX_INACTIVE = 1")), 0)
            << logicalDbName(db).toStdString();
    // Without this, a Stk database with no IX_ indexes at all would also pass the check above.
    EXPECT_GT(count(LogicalDb::Stk, QStringLiteral("Select Count(*) From RDB$INDICES Where RDB$INDEX_NAME Starting With 'IX_'")), 0);
}

TEST_F(DemoSite, RecentDaysAreUnpostedAndOlderDaysPosted)
{
    const QDate last = test::TestLastClosing;
    // The oldest day of sales: with days = 7 it is six days before the last closing.
    const QDate first = last.addDays(-(sizes().days - 1));
    // Counts sales lines of status NS and item type NM or CS for one value of Sdtl_Update and one
    // closing date, which %1 and %2 fill in quoted form.
    const QString postable =
        QStringLiteral("Select Count(*) From Pos_SalesDtl Where Sdtl_Status='NS' And Sdtl_ItemType In ('NM','CS') "
                       "And Sdtl_Update=%1 And Sdtl_CloseDate=%2");
    // The last day must hold unposted ('F') lines and no posted ones; the first day must hold the
    // reverse.
    EXPECT_GT(count(LogicalDb::Stk, postable.arg(q(QStringLiteral("F")), qDate(last))), 0);
    EXPECT_EQ(count(LogicalDb::Stk, postable.arg(q(QStringLiteral("T")), qDate(last))), 0);
    EXPECT_GT(count(LogicalDb::Stk, postable.arg(q(QStringLiteral("T")), qDate(first))), 0);
    EXPECT_EQ(count(LogicalDb::Stk, postable.arg(q(QStringLiteral("F")), qDate(first))), 0);
}

TEST_F(DemoSite, MovementMatchesThePostedLines)
{
    // The comparison the repair of sales updates makes: no PLU differs.
    const int differing = site->databases().qryStk()
                              .exec(QStringLiteral(
                                  "Select Sdtl_Store, Sdtl_PluLinkId From Pos_SalesDtl Left Join Stk_Movement "
                                  "on S_PluLinkId=Sdtl_PluLinkId and S_Store=Sdtl_Store "
                                  "Where Sdtl_Status='NS' And Sdtl_Update='T' "
                                  "Group by Sdtl_Store, Sdtl_PluLinkId, S_Sale Having Sum(Sdtl_Qty) <> S_Sale"))
                              .countRows();
    EXPECT_EQ(differing, 0);
    // Without some non-zero S_Sale, the zero count of differing PLUs above would prove nothing.
    EXPECT_GT(count(LogicalDb::Stk, QStringLiteral("Select Count(*) From Stk_Movement Where S_Sale <> 0")), 0);
}

TEST_F(DemoSite, KeysRefuseDuplicates)
{
    struct Case {
        LogicalDb db;
        const char *sql;
    } cases[] = {
        {LogicalDb::App, "Insert Into Mas_Stock (M_PluCode, M_PluLinkId) Values ('100001', 'OTHER-ID')"},
        {LogicalDb::App, "Insert Into Mas_Stock (M_PluCode, M_PluLinkId) Values ('NEW', '100001-100001')"},
        {LogicalDb::App, "Insert Into Mas_Stock_Price (M_PluLinkId, M_Level, M_Qty, M_OfQty) "
                         "Values ('100001-100001', 'RETAIL', 1, 1)"},
        {LogicalDb::App, "Insert Into Mas_Brand (M_Code) Values ('-')"},
        {LogicalDb::Sys, "Insert Into Mas_Store (M_Code) Values ('S001')"},
        {LogicalDb::App, "Insert Into Mas_WorkStation (M_Store, M_Code) Values ('S001', '01')"},
        {LogicalDb::Stk, "Insert Into Stk_Movement (S_Store, S_PluLinkId) Values ('S001', '100001-100001')"},
    };
    // Each insert repeats a key the demo already holds: a PLU code, a link ID, a price level for a
    // PLU, a brand, a store, a terminal in its store and a movement row, so each must throw
    // DatabaseError.
    for (const Case &c : cases)
        EXPECT_THROW(SqlQuery(site->databases().db(c.db)).exec(QLatin1String(c.sql)), DatabaseError) << c.sql;
    // A terminal code may repeat in another store (rolled back: the site is shared).
    Transaction transaction(site->databases().db(LogicalDb::App));
    // Succeeds because the terminal key includes the store as well as the code.
    EXPECT_NO_THROW(SqlQuery(site->databases().db(LogicalDb::App))
                        .exec(QStringLiteral("Insert Into Mas_WorkStation (M_Store, M_Code) Values ('S099', '01')")));
}

TEST_F(DemoSite, QuotedTextsRoundTrip)
{
    SqlQuery &app = site->databases().qryApp();
    // A text with an apostrophe, a lone quote and doubled quotes: q() must quote each so that the
    // stored text comes back unchanged.
    for (const QString &text : {QStringLiteral("MEN'S SHIRT"), QStringLiteral("'"), QStringLiteral("O''NEILL'S")}) {
        // Writes to the shared site: item 100002's M_ODesc keeps the last of these texts.
        app.exec(QStringLiteral("Update Mas_Stock Set M_ODesc=%1 Where M_PluCode=%2").arg(q(text), q(QStringLiteral("100002"))));
        app.exec(QStringLiteral("Select M_ODesc From Mas_Stock Where M_PluCode=%1").arg(q(QStringLiteral("100002"))));
        ASSERT_TRUE(app.next());
        EXPECT_EQ(app.text(0), text);
    }
    // The demo's own quoted description is found through q().
    app.exec(QStringLiteral("Select M_PluCode From Mas_Stock Where M_Desc=%1").arg(q(QStringLiteral("MEN'S SHIRT"))));
    ASSERT_TRUE(app.next());
    EXPECT_EQ(app.text(0), QStringLiteral("100001"));
}

// shapelib opens .dbf names only: read a handheld file through a copy.
DBFHandle openCopy(const QString &file, const QTemporaryDir &scratch)
{
    // The copy's name drops every '#' and ends in .dbf: e.g. S001#A01.#dt becomes S001A01.dbf.
    const QString copy = scratch.filePath(QFileInfo(file).completeBaseName().remove(QLatin1Char('#')) +
                                          QStringLiteral(".dbf"));
    // QFile::copy does not overwrite, so a copy left from an earlier file of the same name is
    // removed first.
    QFile::remove(copy);
    // A failed copy returns null, which the caller's ASSERT_NE reports with the file name.
    if (!QFile::copy(file, copy))
        return nullptr;
    return DBFOpen(QFile::encodeName(copy).constData(), "rb");
}

TEST_F(DemoSite, HandheldTemplateAndFilesHaveTheSixFields)
{
    const QDir folder(site->path(HandheldFolderName));
    // Only the *.#dt data files, sorted by name so the list compares in order.
    QStringList files = folder.entryList({QStringLiteral("*.#dt")}, QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{QStringLiteral("S001#A01.#dt"), QStringLiteral("S001#B01.#dt")}));
    // The template goes first in the loop and is checked by the same field rules, but must hold no
    // records.
    files.prepend(HandheldTemplateName);

    QTemporaryDir scratch;
    for (const QString &name : files) {
        DBFHandle dbf = openCopy(folder.filePath(name), scratch);
        ASSERT_NE(dbf, nullptr) << name.toStdString();
        // ASSERT, not EXPECT: the loop below indexes HandheldFields by field number.
        ASSERT_EQ(DBFGetFieldCount(dbf), int(std::size(HandheldFields)));
        for (int i = 0; i < DBFGetFieldCount(dbf); ++i) {
            // DBF field names have at most eleven characters, plus the terminating null.
            char fieldName[12] = {};
            int width = 0;
            int decimals = 0;
            DBFGetFieldInfo(dbf, i, fieldName, &width, &decimals);
            EXPECT_STREQ(fieldName, HandheldFields[i].name);
            EXPECT_EQ(DBFGetNativeFieldType(dbf, i), HandheldFields[i].type) << fieldName;
            EXPECT_EQ(width, HandheldFields[i].width) << fieldName;
            EXPECT_EQ(decimals, HandheldFields[i].decimals) << fieldName;
        }
        if (name == HandheldTemplateName)
            EXPECT_EQ(DBFGetRecordCount(dbf), 0);
        else
            EXPECT_GT(DBFGetRecordCount(dbf), 0) << name.toStdString();
        // Closed before the next file; the scratch copies go with the temporary folder.
        DBFClose(dbf);
    }
}

} // namespace
