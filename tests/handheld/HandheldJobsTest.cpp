// The handheld jobs on a real site and real files: names and the shelf
// taken from them, the file list's prefix mask, new files from the
// template, PdaPalm.ini, item lookups against prepared and all items, the
// entry cycle's appends and the count sheet's heading and totals.

#include "CodeType.h"
#include "Databases.h"
#include "DbfTable.h"
#include "HandheldLayouts.h"
#include "HandheldEntry.h"
#include "HandheldFiles.h"
#include "HandheldFixture.h"
#include "HandheldListing.h"
#include "HandheldTexts.h"
#include "IniFile.h"
#include "PdaPalmSettings.h"
#include "Report.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brindler::test {
namespace {

using namespace brindler::handheld;

TEST(HandheldNames, DocumentsTypesAndShelves)
{
    // Each document pairs with its display name, its PdaPalm file type and its internal-transfer
    // type; within each pair the two types differ only in their second letter, "d" against "t".
    const struct {
        Document document;
        const char *name, *pdaPalm, *internalTransfer;
    } documents[] = {
        {Document::StockTake, "Stock Take", "#dt", "#tt"},       {Document::StockReceive, "Stock Receive", "#dr", "#tr"},
        {Document::SalesOrder, "Sales Order", "#ds", "#ts"},     {Document::StockTransfer, "Stock Transfer", "#do", "#to"},
        {Document::StockReturn, "Stock Return", "#de", "#te"},   {Document::DeliveryOrder, "Delivery Order", "#dd", "#td"},
    };
    for (const auto &d : documents) {
        EXPECT_EQ(documentName(d.document), QLatin1String(d.name));
        EXPECT_EQ(documentType(d.document), QLatin1String(d.pdaPalm));
        EXPECT_EQ(documentType(d.document, FileFormat::InternalTransfer), QLatin1String(d.internalTransfer));
    }
    // A file name is the store code, "#", the shelf and the stock-take extension ".#dt".
    EXPECT_EQ(handheldFileName("001", "A1"), QStringLiteral("001#A1.#dt"));

    // The shelf is the text between the store code's "#" and the extension: "A#1" keeps an inner
    // "#", "010#A1.#dt" under store "01" gives no shelf, as do an empty shelf and a name missing
    // the "#" after the store.
    const struct {
        const char *store, *fileName, *shelf;
    } shelves[] = {
        {"001", "001#A1.#dt", "A1"},     {"001", "001#A#1.#dt", "A#1"}, {"01", "010#A1.#dt", ""},
        {"001", "001#.#dt", ""},         {"001", "001X1.#dt", ""},      {"001", "001#SHELF 7.#dr", "SHELF 7"},
    };
    for (const auto &s : shelves)
        EXPECT_EQ(shelfOfFileName(s.store, s.fileName), QLatin1String(s.shelf)) << s.fileName;
}

// QTemporaryDir gives each test its own empty folder, removed with the fixture.
class HandheldFilesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
};

TEST_F(HandheldFilesTest, TheMaskIsAPrefixOfTheStoreCode)
{
    // Files of several stores and types, plus one name that has "01" only after a leading X.
    for (const char *name : {"01#A1.#dt", "010#B2.#dt", "01#A1.#dr", "02#A1.#dt", "01#C3.#tt", "X01#A1.#dt"})
        touch(dir.path(), QString::fromLatin1(name));
    // The mask is store code, "*", then "." and the type; "01" with "#dt" gives "01*.#dt", which
    // also matches store 010's files.
    EXPECT_EQ(fileMask("01", "#dt"), QStringLiteral("01*.#dt"));
    // Store 01 lists both "01#A1.#dt" and "010#B2.#dt" because the mask is a prefix; "X01#A1.#dt"
    // does not start with "01" and "01#C3.#tt" has another type.
    EXPECT_EQ(listHandheldFiles(dir.path(), "01", "#dt"), (QStringList{"01#A1.#dt", "010#B2.#dt"}));
    EXPECT_EQ(listHandheldFiles(dir.path(), "01", "#dr"), QStringList{"01#A1.#dr"});
    // The longer code "010" leaves out store 01's own file.
    EXPECT_EQ(listHandheldFiles(dir.path(), "010", "#dt"), QStringList{"010#B2.#dt"});
    EXPECT_TRUE(listHandheldFiles(dir.path(), "03", "#dt").isEmpty());
    // An empty folder path yields an empty list.
    EXPECT_TRUE(listHandheldFiles(QString(), "01", "#dt").isEmpty());
}

TEST_F(HandheldFilesTest, NewFilesComeFromTheTemplateOnce)
{
    // The template's two fields are what every new handheld file in this folder gets.
    DbfTable::create(QDir(dir.path()).filePath("Template.dbf"), {{"CODE", 'C', 40, 0}, {"QUANTITY", 'N', 12, 3}});
    const QString path = QDir(dir.path()).filePath("01#A1.#dt");

    const NewFile first = createHandheldFile(dir.path(), "01", "A1");
    EXPECT_EQ(first.outcome, NewFileOutcome::Created);
    EXPECT_EQ(first.fileName, QStringLiteral("01#A1.#dt"));
    EXPECT_EQ(first.path, path);
    EXPECT_TRUE(first.message().isEmpty());
    // The created file has the template's two fields, showing it was copied from Template.dbf.
    EXPECT_EQ(DbfTable(path).fields().size(), 2u);

    // A second create for the same store and shelf reports Exists with the full path after CRLF
    // lines.
    const NewFile again = createHandheldFile(dir.path(), "01", "A1");
    EXPECT_EQ(again.outcome, NewFileOutcome::Exists);
    EXPECT_EQ(again.message(), "File Exists ! \r\nPlease define other name.\r\n" + path);

    // An empty shelf gives NoShelf and a message of its own, with no path.
    const NewFile noShelf = createHandheldFile(dir.path(), "01", "");
    EXPECT_EQ(noShelf.outcome, NewFileOutcome::NoShelf);
    EXPECT_EQ(noShelf.message(), QStringLiteral("No Shelf !\r\nPlease define the shelf."));

    QTemporaryDir bare;  // no Template.dbf: the copy fails
    const NewFile failed = createHandheldFile(bare.path(), "01", "A1");
    EXPECT_EQ(failed.outcome, NewFileOutcome::NotCreated);
    // The failure message ends with the path that would have been created.
    EXPECT_EQ(failed.message(), "File Not Exists ! \r\nPlease check, file not able to create.\r\n" +
                                    QDir(bare.path()).filePath("01#A1.#dt"));
}

TEST_F(HandheldFilesTest, PdaPalmIniIsReadAndItsPathsSaved)
{
    {
        // The inner scope ends this IniFile before load reads the file.
        IniFile ini(QDir(dir.path()).filePath("PdaPalm.ini"));
        // DEFAULT_TARGET names the section whose DESTINATION_DIR is taken: HAND2, not OTHER.
        ini.writeString("GENERAL", "DEFAULT_TARGET", "HAND2");
        ini.writeString("HAND2", "DESTINATION_DIR", "/data/hand2");
        ini.writeString("OTHER", "DESTINATION_DIR", "/data/other");
    }
    PdaPalmSettings settings = PdaPalmSettings::load(dir.path());
    EXPECT_EQ(settings.defaultTarget, QStringLiteral("HAND2"));
    EXPECT_EQ(settings.destinationDir, QStringLiteral("/data/hand2"));
    // No template path was written, so it loads empty; the source items output defaults to "P".
    EXPECT_EQ(settings.templateFilePath, QString());
    EXPECT_EQ(settings.sourceItemsOutput, QStringLiteral("P"));

    // savePaths rewrites the destination and template paths; the check below shows other sections
    // are left as they were.
    PdaPalmSettings::savePaths(dir.path(), "/new/dest", "/new/template");
    settings = PdaPalmSettings::load(dir.path());
    EXPECT_EQ(settings.destinationDir, QStringLiteral("/new/dest"));
    EXPECT_EQ(settings.templateFilePath, QStringLiteral("/new/template"));
    EXPECT_EQ(IniFile(QDir(dir.path()).filePath("PdaPalm.ini")).readString("OTHER", "DESTINATION_DIR"),
              QStringLiteral("/data/other"));

    // A folder with no PdaPalm.ini loads with an empty destination rather than throwing.
    EXPECT_EQ(PdaPalmSettings::load(QDir(dir.path()).filePath("none")).destinationDir, QString());
}

TEST(HandheldCodeType, SettingsAndColumns)
{
    // Setting letters: "Z" also gives Barcode, matching is case-sensitive so "p" gives nothing,
    // and empty or unknown letters give nullopt.
    const struct {
        const char *setting;
        std::optional<CodeType> type;
    } cases[] = {{"P", CodeType::PluCode}, {"B", CodeType::Barcode}, {"A", CodeType::Alu},
                 {"Z", CodeType::Barcode}, {"p", std::nullopt},      {"", std::nullopt}, {"X", std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(codeTypeFromSetting(c.setting), c.type) << c.setting;
    // The code type names the Mas_Stock column the look-up compares.
    EXPECT_EQ(codeColumn(CodeType::Alu), QStringLiteral("M_Alu"));
    EXPECT_EQ(codeHeading(CodeType::Alu), QStringLiteral("ALU"));
    EXPECT_TRUE(invalidCodeTypeMessage("X").contains("P (Plu Code), B or Z (Barcode) and A (ALU)"));
}

// All tests share one seeded site created for the suite; each test begins with a fresh handheld
// file.
class HandheldEntryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The suite owns the site through this pointer; TearDownTestSuite deletes it and resets it
        // to null.
        site = new TempSite;
        seedStockTake(*site);
    }
    static void TearDownTestSuite()
    {
        delete site;
        site = nullptr;
    }
    void SetUp() override
    {
        // Any 01#A1.#dt left by an earlier test is removed, so the create must report Created;
        // ASSERT stops the test if it does not.
        path = QDir(handheldFolder(*site)).filePath("01#A1.#dt");
        QFile::remove(path);
        ASSERT_EQ(createHandheldFile(handheldFolder(*site), "01", "A1").outcome, NewFileOutcome::Created);
    }
    static inline TempSite *site = nullptr;
    QString path;
};

TEST_F(HandheldEntryTest, PreparedItemsAgainstAllItems)
{
    // Store 01 at price level RETAIL.
    const HandheldEntry entry(site->databases(), "01", "RETAIL");
    struct Case {
        const char *code;
        CodeType type;
        ItemScope scope;
        LookupOutcome outcome;
        const char *description;
        double price;
        QVariant cost;
    } cases[] = {
        // Prepared: the unit price row of the level (1 of 1), not the quantity break.
        {"P1", CodeType::PluCode, ItemScope::PreparedItems, LookupOutcome::Found, "Prepared mug", 4.5, 2.5},
        {"9001", CodeType::Barcode, ItemScope::PreparedItems, LookupOutcome::Found, "Prepared mug", 4.5, 2.5},
        {"ALU-1", CodeType::Alu, ItemScope::PreparedItems, LookupOutcome::Found, "Prepared mug", 4.5, 2.5},
        {"P3", CodeType::PluCode, ItemScope::PreparedItems, LookupOutcome::Found, "No cost yet", 0, QVariant()},
        // In Mas_Stock, prepared for another store only.
        {"P2", CodeType::PluCode, ItemScope::PreparedItems, LookupOutcome::NotPrepared, "", 0, QVariant()},
        {"P1", CodeType::Barcode, ItemScope::PreparedItems, LookupOutcome::NotPrepared, "", 0, QVariant()},
        // All items: the first price row of item and level, a quantity break included.
        {"P1", CodeType::PluCode, ItemScope::AllItems, LookupOutcome::Found, "Prepared mug", 20, 2.5},
        {"P2", CodeType::PluCode, ItemScope::AllItems, LookupOutcome::Found, "Tea not prepared", 3, 1.2},
        {"ALU-3", CodeType::Alu, ItemScope::AllItems, LookupOutcome::Found, "No cost yet", 0, QVariant()},
        {"P4", CodeType::PluCode, ItemScope::AllItems, LookupOutcome::CodeNotFound, "", 0, QVariant()},
        {"O'Brien", CodeType::PluCode, ItemScope::AllItems, LookupOutcome::CodeNotFound, "", 0, QVariant()},
        {"O'Brien", CodeType::PluCode, ItemScope::PreparedItems, LookupOutcome::NotPrepared, "", 0, QVariant()},
    };
    for (const Case &c : cases) {
        // The trace names code, heading and scope, since the same code recurs across cases.
        SCOPED_TRACE(std::string(c.code) + " " + codeHeading(c.type).toStdString() +
                     (c.scope == ItemScope::AllItems ? " all" : " prepared"));
        const LookupResult result = entry.lookUpCode(c.code, c.type, c.scope);
        EXPECT_EQ(result.outcome, c.outcome);
        // The result's line carries the keyed code even when nothing is found, with an empty
        // description and price 0.
        EXPECT_EQ(result.line.code, QLatin1String(c.code));
        EXPECT_EQ(result.line.description, QLatin1String(c.description));
        EXPECT_DOUBLE_EQ(result.line.unitPrice, c.price);
        EXPECT_EQ(result.line.unitCost.isNull(), c.cost.isNull());
        if (!c.cost.isNull())
            EXPECT_DOUBLE_EQ(result.line.unitCost.toDouble(), c.cost.toDouble());
    }
    EXPECT_EQ(entry.lookUpCode("P2", CodeType::PluCode, ItemScope::PreparedItems).message(), notPreparedMessage());
    EXPECT_EQ(entry.lookUpCode("P4", CodeType::PluCode, ItemScope::AllItems).message(), codeNotFoundMessage());
}

TEST_F(HandheldEntryTest, PickedItemsGiveTheCodeOfTheCodeType)
{
    // At level WHOLE, not RETAIL, so the prices here differ from the previous test.
    const HandheldEntry entry(site->databases(), "01", "WHOLE");
    // Picking by link id L1 with Barcode returns the item's barcode 9001, not its PLU code.
    LookupResult picked = entry.lookUpPicked("L1", CodeType::Barcode);
    EXPECT_EQ(picked.outcome, LookupOutcome::Found);
    EXPECT_EQ(picked.line.code, QStringLiteral("9001"));
    EXPECT_DOUBLE_EQ(picked.line.unitPrice, 3.9);
    // P3 has no ALU: the code stays empty.
    picked = entry.lookUpPicked("L3", CodeType::Alu);
    EXPECT_EQ(picked.outcome, LookupOutcome::Found);
    EXPECT_EQ(picked.line.code, QString());
    // L2 is prepared for another store only, so picking it reports NotPrepared.
    EXPECT_EQ(entry.lookUpPicked("L2", CodeType::PluCode).outcome, LookupOutcome::NotPrepared);
}

TEST_F(HandheldEntryTest, AppendingLines)
{
    DbfTable file(path);
    const struct {
        EntryLine line;
        bool appended;
    } cases[] = {
        {{"P1", "Prepared mug", 3, 4.5, 2.5}, true},
        {{"P1", "Prepared mug", 0, 4.5, 2.5}, false},   // quantity 0: nothing
        {{"", "no code", 5, 1, 1}, false},               // no code: nothing
        {{"P1", "Prepared mug", 2, 4.5, 2.5}, true},    // the same code again: a second record
        {{"P3", "No cost yet", -1.5, 0, QVariant()}, true},  // null cost: kept, cost 0
        {{"P9", "Odd cost", 1, 0, QVariant("n/a")}, true},
    };
    // appendLine returns whether a record was written; the cases mix lines that are written and
    // lines that are skipped.
    for (const auto &c : cases)
        EXPECT_EQ(HandheldEntry::appendLine(file, c.line), c.appended) << c.line.code.toStdString();
    // A value the file cannot hold appends nothing.
    EXPECT_THROW(HandheldEntry::appendLine(file, {"P1", "too many", 1e12, 1, 1}), DbfError);
    // Only the four appended lines are in the file, in order; the null cost and the "n/a" cost are
    // both stored as 0, and the 1e12 line is absent.
    EXPECT_EQ(recordsOf(path), (QStringList{"P1|Prepared mug|3|4.5|2.5", "P1|Prepared mug|2|4.5|2.5",
                                            "P3|No cost yet|-1.5|0|0", "P9|Odd cost|1|0|0"}));
}

TEST_F(HandheldEntryTest, CountSheetHeadingAndTotals)
{
    {
        // The inner scope ends the writable handle before the listing opens the file read-only.
        DbfTable file(path);
        HandheldEntry::appendLine(file, {"P1", "Prepared mug", 3, 4.5, 2.5});
        HandheldEntry::appendLine(file, {"P3", "No cost yet", 1.5, 0, {}});
        HandheldEntry::appendLine(file, {"P1", "Prepared mug", 2, 4.5, 2.5});
    }
    Settings settings;
    settings.ProgramFolder = site->folder();
    settings.MiscReportFolder = site->path("no-reports-here");
    settings.LicenseeName = "Brindler Demo Trading";
    settings.QuantityPicture = "0.0";
    settings.CostPicture = "0.000";
    const DbfTable file(path, DbfTable::Access::ReadOnly);
    // Heading: store code, store name, file path and code type text.
    const ListingHeading heading{"01", "Main Street", path, "Barcode"};
    // The three switches, as checked below: unit price shown, unit cost hidden, certify line
    // shown.
    const report::Report sheet = buildListing(settings, file, heading, {true, false, true});

    const report::ReportLayout &layout = sheet.layout();
    namespace pd = report::pdadata;
    // The licensee name is printed with a trailing space.
    EXPECT_EQ(layout.element(pd::Company)->text, QStringLiteral("Brindler Demo Trading "));
    EXPECT_EQ(layout.element(pd::Store)->text, QStringLiteral("01 (Main Street)"));
    EXPECT_EQ(layout.element(pd::File)->text, path);
    // The shelf is taken from the file name 01#A1.#dt, giving "A1".
    EXPECT_EQ(layout.element(pd::Shelf)->text, QStringLiteral("A1"));
    EXPECT_EQ(layout.element(pd::CodeType)->text, QStringLiteral("Barcode"));
    EXPECT_FALSE(layout.element(pd::UnitCost)->visible);
    EXPECT_FALSE(layout.element(pd::UnitCostHeading)->visible);
    EXPECT_TRUE(layout.element(pd::UnitPrice)->visible);
    EXPECT_TRUE(layout.element(pd::CertifyLine)->visible);
    // Quantity and its total take QuantityPicture; the cost element takes CostPicture even while
    // hidden.
    EXPECT_EQ(layout.element(pd::Quantity)->picture, QStringLiteral("0.0"));
    EXPECT_EQ(layout.element(pd::TotalQuantity)->picture, QStringLiteral("0.0"));
    EXPECT_EQ(layout.element(pd::UnitCost)->picture, QStringLiteral("0.000"));
    ASSERT_EQ(sheet.data().rowCount(), 3);
    // Rows follow the file's record order, so row 1 is the second appended line, P3.
    EXPECT_EQ(sheet.data().value(1, "CODE").toString(), QStringLiteral("P3"));

    // The printed page: the total of QUANTITY, the running numbers, no costs.
    const std::vector<report::RenderedPage> pages = sheet.pages();
    ASSERT_EQ(pages.size(), 1u);
    QStringList totals, numbers, costs;
    for (const report::RenderedItem &item : pages[0].items) {
        if (item.element == pd::TotalQuantity)
            totals << item.text;
        if (item.element == QLatin1String("No"))
            numbers << item.text;
        if (item.element == pd::UnitCost)
            costs << item.text;
    }
    // The quantities 3 + 1.5 + 2 give 6.5, printed with the picture "0.0".
    EXPECT_EQ(totals, QStringList{"6.5"});
    // "No" is the running-number element, numbering the three rows 1 to 3.
    EXPECT_EQ(numbers, (QStringList{"1", "2", "3"}));
    // The hidden unit cost renders no item on the page.
    EXPECT_TRUE(costs.isEmpty());
}

} // namespace
} // namespace brindler::test
