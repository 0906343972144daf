// The stock import on a real site: every column of the rows it writes, the
// skip rules, categories and departments added once, the supplier link and
// price row of new items only, a refused line that ends the run with the
// rows before it kept, the two checks, and check runs that change nothing.

#include "Databases.h"
#include "ImportFixture.h"
#include "ImportTexts.h"
#include "RecordingUserPort.h"
#include "Sql.h"
#include "StockImport.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace brindler::test {
namespace {

using namespace brindler::import;

// Remembers what the job tells a front end.
struct Recorder : Progress {
    // -2 marks that no stage ever started; a run stopped before reading the file leaves it there.
    qint64 total = -2;
    QStringList codes;
    std::vector<int> indexes;
    std::vector<LineReport> reports;

    // Only the latest stage's total is kept.
    void stageStarted(const ProgressStage &stage) override { total = stage.total; }
    void stepped(qint64 n, qint64, const QString &code) override
    {
        // n is taken as 1-based and stored as a 0-based index; the second value is not used.
        indexes.push_back(int(n - 1));
        codes << code;
    }
    // Reports turned into the text form that the expected lists use.
    QStringList described() const
    {
        QStringList lines;
        for (const LineReport &report : reports)
            lines << describe(report);
        return lines;
    }
};

class StockImportTest : public ::testing::Test {
protected:
    QSqlDatabase app() { return site.databases().db(LogicalDb::App); }

    ImportRequest request(const QByteArray &file, const QString &separator = QStringLiteral(","))
    {
        // Rewrites items.txt on each call and reads supplier and level from the members at that
        // moment, so tests set them first.
        return {MerleCustomer, writeSiteFile(site, QStringLiteral("items.txt"), file), supplier, level, separator};
    }

    ImportResult run(const ImportRequest &request, ImportMode mode = ImportMode::Import, int chunkLines = 500)
    {
        // Reset so that each run's progress and reports stand alone.
        recorder = Recorder{};
        StockImport job(site.databases(), port, defaults);
        job.setProgress(recorder);
        job.setLineReported([this](const LineReport &report) { recorder.reports.push_back(report); });
        // chunkLines is the number of lines per commit. Tests vary it to show that outcomes don't
        // depend on where commits fall.
        job.setChunkLines(chunkLines);
        return job.run(request, mode);
    }

    TempSite site{SiteContent::Empty};
    RecordingUserPort port;
    ItemDefaults defaults;
    Recorder recorder;
    QString supplier;
    QString level;
};

TEST_F(StockImportTest, NewItemGetsEveryColumnWithItsLinkAndZeroPrice)
{
    defaults.reorderLevel = 2.5;
    defaults.normalOrder = 3;
    defaults.minQty = 4;
    defaults.maxQty = 5;
    defaults.discountable = QStringLiteral("F");
    defaults.active = QStringLiteral("F");
    defaults.salesPerson = QStringLiteral("T");
    defaults.belowCost = QStringLiteral("T");
    defaults.snTracking = QStringLiteral("T");
    defaults.commissionRate = 7.5;
    defaults.brand = QStringLiteral("BR'1");
    defaults.group = QStringLiteral("GR1");
    defaults.uom = QStringLiteral("PCS");
    supplier = QStringLiteral("SUP'1");
    level = QStringLiteral("RETAIL");

    // A one-second margin on each side, in case the stored time stamps lose sub-second precision.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // Quotes in the code, brand, supplier and description test quoting. The color joins the fourth
    // and seventh fields with a dot, and the ninth field is ignored.
    const ImportResult result = run(request("A'100,CAT1,DEP1,RED,x,MEN'S \"BEST\" SHIRT,DARK,XL,more\r\n"));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    EXPECT_FALSE(result.failed()) << result.error.toStdString();
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(result.created, 1);

    // Every column except the time stamps, checked at once. M_ORDQTY takes reorderLevel,
    // M_MINLEVEL minQty, M_NORMLEVEL normalOrder and M_MAXLEVEL maxQty.
    const QStringList stock = rowText(app(), QStringLiteral(
        "Select M_PluCode, M_LinkCode, M_PluLinkId, M_Barcode, M_Alu, M_Desc, M_ODesc, M_Color, M_Size, M_Brand, "
        "M_Category, M_Group, M_Department, M_StockPack, M_Shelf, M_UnitCost, M_OrderCost, M_Type, M_Remark, "
        "M_RecvUnit, M_SaleUnit, M_OrdQty, M_MinLevel, M_NormLevel, M_MaxLevel, M_Discount, M_Active, "
        "M_SalesPerson, M_BelowCost, M_SN, M_Commission, M_Point, M_Point_Collect, M_No_Receipt, M_Qty_Per_Rcpt, "
        "M_Tax1, M_Tax2, M_Tax3, M_Tax4, M_Expire, M_CS_Row, M_CS_Col From Mas_Stock"));
    EXPECT_EQ(stock, (QStringList{
        "M_PLUCODE=A'100", "M_LINKCODE=A'100", "M_PLULINKID=A'100-A'100", "M_BARCODE=A'100", "M_ALU=A'100",
        "M_DESC=MEN'S \"BEST\" SHIRT", "M_ODESC=<null>", "M_COLOR=RED.DARK", "M_SIZE=XL", "M_BRAND=BR'1",
        "M_CATEGORY=CAT1", "M_GROUP=GR1", "M_DEPARTMENT=DEP1", "M_STOCKPACK=PCS", "M_SHELF=", "M_UNITCOST=0",
        "M_ORDERCOST=0", "M_TYPE=NM", "M_REMARK=", "M_RECVUNIT=1", "M_SALEUNIT=1", "M_ORDQTY=2.5",
        "M_MINLEVEL=4", "M_NORMLEVEL=3", "M_MAXLEVEL=5", "M_DISCOUNT=F", "M_ACTIVE=F", "M_SALESPERSON=T",
        "M_BELOWCOST=T", "M_SN=T", "M_COMMISSION=7.5", "M_POINT=0", "M_POINT_COLLECT=0", "M_NO_RECEIPT=1",
        "M_QTY_PER_RCPT=0", "M_TAX1=F", "M_TAX2=F", "M_TAX3=F", "M_TAX4=F", "M_EXPIRE=2050-01-01",
        "M_CS_ROW=<null>", "M_CS_COL=<null>"}));
    SqlQuery stamps(app());
    stamps.exec(QStringLiteral("Select M_Create, M_Update From Mas_Stock"));
    ASSERT_TRUE(stamps.next());
    for (int i = 0; i < 2; ++i) {
        const QDateTime stamp = stamps.value(i).toDateTime();
        EXPECT_TRUE(stamp >= before && stamp <= after) << stamp.toString().toStdString();
    }

    // Trim, since the code comes back padded. A new category or department gets its code as its
    // description.
    EXPECT_EQ(rowText(app(), QStringLiteral("Select Trim(M_Code) As M_Code, M_Desc, M_ODesc From Mas_Category")),
              (QStringList{"M_CODE=CAT1", "M_DESC=CAT1", "M_ODESC=<null>"}));
    EXPECT_EQ(rowText(app(), QStringLiteral("Select Trim(M_Code) As M_Code, M_Desc, M_ODesc From Mas_Department")),
              (QStringList{"M_CODE=DEP1", "M_DESC=DEP1", "M_ODESC=<null>"}));
    // The supplier link and the price row use the same code-code key as the item.
    EXPECT_EQ(rowText(app(), QStringLiteral("Select * From Mas_Stock_Supp")),
              (QStringList{"M_PLUCODE=A'100", "M_LINKCODE=A'100", "M_PLULINKID=A'100-A'100", "M_SUPPLIER=SUP'1",
                           "M_CS_ROW=0", "M_CS_COL=0"}));
    EXPECT_EQ(rowText(app(), QStringLiteral(
                  "Select M_PluCode, M_LinkCode, M_PluLinkId, M_Level, M_Qty, M_OfQty, M_Price, M_Profit, M_MarkUp, "
                  "M_MarkDown, M_DiscPrice, M_DiscAmt, M_DiscPerc, M_DateActive, M_DateFrom, M_DateTo, "
                  "M_TimeActive, M_TimeFrom, M_TimeTo, M_Mix_Match, M_User, M_Update_Price From Mas_Stock_Price")),
              (QStringList{"M_PLUCODE=A'100", "M_LINKCODE=A'100", "M_PLULINKID=A'100-A'100", "M_LEVEL=RETAIL",
                           "M_QTY=1", "M_OFQTY=1", "M_PRICE=0", "M_PROFIT=0", "M_MARKUP=0", "M_MARKDOWN=0",
                           "M_DISCPRICE=0", "M_DISCAMT=0", "M_DISCPERC=0", "M_DATEACTIVE=F",
                           "M_DATEFROM=1950-01-01", "M_DATETO=1950-01-01", "M_TIMEACTIVE=F", "M_TIMEFROM=00:00:00",
                           "M_TIMETO=23:59:00", "M_MIX_MATCH=N", "M_USER=<null>", "M_UPDATE_PRICE=<null>"}));
}

TEST_F(StockImportTest, SkipRulesGiveTheSameOutcomesInACheckAndAnImport)
{
    // OLD exists before the run, so the code-present rule shows.
    addStockItem(app(), QStringLiteral("OLD"));
    const QByteArray file =
        "N1,C1,D1,R,x,First,G,M\r\n"
        "N2,C1,D1,R\r\n"               // fewer than six fields: no description
        ",C1,D1,R,x,No code,G,M\r\n"   // empty code
        "N3,C1,D1,R,x,,G,M\r\n"        // empty description
        "OLD,C1,D1,R,x,Present,G,M\r\n"
        "OLD  ,C1,D1,R,x,Present,G,M\r\n" // trailing blanks compare equal
        "N1,C9,D9,R,x,Again,G,M\r\n"   // repeated in the file
        "n1,C1,D1,R,x,Lower case,G,M\r\n"
        "\r\n"
        "CODE,CATEGORY,DEPARTMENT,COLOUR,X,DESCRIPTION,SHADE,SIZE\r\n"; // a header is an item too
    const QStringList expected{
        "line 1: created N1 (new category C1, new department D1)",
        "line 2: skipped N2: empty description",
        "line 3: skipped: empty code",
        "line 4: skipped N3: empty description",
        "line 5: skipped OLD: code present",
        "line 6: skipped OLD  : code present",
        "line 7: skipped N1: duplicate in file",
        "line 8: created n1",
        "line 9: skipped: empty code",
        "line 10: refused CODE: MAS_STOCK.M_CATEGORY takes at most 6 characters, \"CATEGORY\" has 8",
    };

    // A check reports the outcomes an import would give, but the code lists afterwards show it
    // wrote nothing.
    const ImportResult check = run(request(file), ImportMode::Check);
    EXPECT_EQ(recorder.described(), expected);
    EXPECT_EQ(check.lines, 10);
    EXPECT_EQ(check.created, 2);
    EXPECT_EQ(check.skipped, 7);
    EXPECT_EQ(check.refused, 1);
    EXPECT_EQ(check.categoriesAdded, 1);
    EXPECT_FALSE(check.failed());
    EXPECT_EQ(stockCodes(app()), QStringList{"OLD"});
    EXPECT_TRUE(categoryCodes(app()).isEmpty());

    const ImportResult imported = run(request(file));
    QStringList importExpected = expected;
    // An import's refusal text comes from the database and may be worded differently from the
    // check's prediction, so only its start is compared.
    importExpected.last() = recorder.described().value(9);
    EXPECT_EQ(recorder.described(), importExpected);
    EXPECT_TRUE(importExpected.last().startsWith(QLatin1String("line 10: refused CODE: ")));
    EXPECT_EQ(imported.stop, ImportStop::LineRefused);
    // The refused line stops the run; the two items created before it stay.
    EXPECT_EQ(imported.failedLine, 10);
    EXPECT_EQ(imported.created, 2);
    EXPECT_EQ(stockCodes(app()), (QStringList{"N1", "OLD", "n1"}));
    EXPECT_EQ(categoryCodes(app()), QStringList{"C1"});
    EXPECT_EQ(departmentCodes(app()), QStringList{"D1"});
    // The first of two lines with one code wins.
    EXPECT_EQ(rowText(app(), QStringLiteral("Select M_Desc From Mas_Stock Where M_PluCode = 'N1'")),
              QStringList{"M_DESC=First"});
}

TEST_F(StockImportTest, ProgressCountsLinesAndShowsEachCode)
{
    // The third line has an empty code. It still advances progress, with an empty code shown.
    run(request("A1,C,D,R,x,One\nA2,C,D,R,x,Two\n,C\n"));
    EXPECT_EQ(recorder.total, 3);
    EXPECT_EQ(recorder.indexes, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(recorder.codes, (QStringList{"A1", "A2", ""}));

    // An empty file is no failure: a stage with total 0 starts and no step follows.
    const ImportResult empty = run(request(""));
    EXPECT_FALSE(empty.failed());
    EXPECT_EQ(empty.lines, 0);
    EXPECT_EQ(recorder.total, 0);
    EXPECT_TRUE(recorder.indexes.empty());
}

TEST_F(StockImportTest, SeparatorDecidesTheCodeAndTheSize)
{
    // Per case: the separator as typed, the file, and the expected codes and sizes sorted by code.
    // A tab or blanks trim to no separator, so nothing is created. The padded quote-comma-quote
    // separator is trimmed, and the size it cuts keeps at most two characters: XXL" gives XX,
    // while S" stays as it is.
    struct Case {
        const char *separator;
        QByteArray file;
        QStringList codes;
        QStringList sizes;
    } cases[] = {
        {",", "A1,C,D,R,x,Shirt,G,XXL\r\n", {"A1"}, {"XXL"}},
        {" \",\" ", "\"A1\",\"C\",\"D\",\"R\",\"x\",\"Shirt, long\",\"G\",\"XXL\"\r\n"
                    "\"A2\",\"C\",\"D\",\"R\",\"x\",\"Cap\",\"G\",\"S\"\r\n",
         {"A1", "A2"}, {"XX", "S\""}},
        {"\t", "A1\tC\tD\tR\tx\tShirt\r\n", {}, {}},
        {"   ", "A1,C,D,R,x,Shirt\r\nA2,C,D,R,x,Cap\r\n", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.separator);
        // Items are cleared between cases so each case's codes stand alone.
        execAll(app(), {"Delete From Mas_Stock"});
        const ImportResult result = run(request(c.file, QString::fromLatin1(c.separator)));
        EXPECT_FALSE(result.failed()) << result.error.toStdString();
        EXPECT_EQ(stockCodes(app()), c.codes);
        EXPECT_EQ(columnValues(app(), "Select M_Size From Mas_Stock Order By M_PluCode"), c.sizes);
    }
    // Without a separator the whole line is the code and nothing has a description.
    for (const LineReport &report : recorder.reports) {
        // recorder holds only the last case's reports, those of the blank separator. Each whole
        // line becomes a code containing commas and is skipped for want of a description.
        EXPECT_EQ(report.outcome, LineOutcome::EmptyDescription);
        EXPECT_TRUE(report.code.startsWith(QLatin1String("A")) && report.code.contains(QLatin1Char(',')));
    }
}

TEST_F(StockImportTest, CategoriesAndDepartmentsAreAddedOnceAndOnlyWhenNew)
{
    // OLDC and OLDD exist before the run; they must not be added again or have their descriptions
    // changed.
    execAll(app(), {"Insert Into Mas_Category (M_Code, M_Desc) Values ('OLDC', 'Old category')",
                    "Insert Into Mas_Department (M_Code, M_Desc) Values ('OLDD', 'Old department')"});
    // "OLDC  " with trailing blanks matches OLDC, and empty fields add nothing. The last line has
    // no description and is skipped, so NEWX and NEWY never appear.
    const ImportResult result = run(request("A1,NEWC,OLDD,R,x,One\n"
                                            "A2,NEWC,NEWD,R,x,Two\n"
                                            "A3,OLDC,NEWD,R,x,Three\n"
                                            "A4,,,R,x,Four\n"
                                            "A5,OLDC  ,OLDD,R,x,Five\n"
                                            "OLDX,NEWX,NEWY,R,x,\n"));
    EXPECT_FALSE(result.failed()) << result.error.toStdString();
    EXPECT_EQ(result.categoriesAdded, 1);
    EXPECT_EQ(result.departmentsAdded, 1);
    EXPECT_EQ(categoryCodes(app()), (QStringList{"NEWC", "OLDC"}));
    EXPECT_EQ(departmentCodes(app()), (QStringList{"NEWD", "OLDD"}));
    EXPECT_EQ(columnValues(app(), "Select M_Desc From Mas_Category Where M_Code = 'OLDC'"),
              QStringList{"Old category"});
}

TEST_F(StockImportTest, OnlyNewItemsGetASupplierLinkAndAPriceRow)
{
    supplier = QStringLiteral("SUP1");
    level = QStringLiteral("RETAIL");
    addStockItem(app(), QStringLiteral("OLD"));
    // A link or price row for another supplier or level, or another
    // quantity rule, does not count.
    execAll(app(), {"Insert Into Mas_Stock_Supp (M_PluCode, M_PluLinkId, M_Supplier) Values ('N2', 'N2-N2', 'SUP2')",
                    "Insert Into Mas_Stock_Price (M_PluCode, M_PluLinkId, M_Level, M_Qty, M_OfQty, M_Price) "
                    "Values ('N2', 'N2-N2', 'RETAIL', 6, 1, 9)",
                    // An orphan row of the chosen supplier and level stays alone.
                    "Insert Into Mas_Stock_Supp (M_PluCode, M_PluLinkId, M_Supplier) Values ('N3', 'N3-N3', 'SUP1')",
                    "Insert Into Mas_Stock_Price (M_PluCode, M_PluLinkId, M_Level, M_Qty, M_OfQty, M_Price) "
                    "Values ('N3', 'N3-N3', 'RETAIL', 1, 1, 9)"});
    const ImportResult result =
        run(request("OLD,C,D,R,x,Old\nN1,C,D,R,x,One\nN2,C,D,R,x,Two\nN3,C,D,R,x,Three\nN1,C,D,R,x,Again\n"));
    EXPECT_FALSE(result.failed()) << result.error.toStdString();
    // N1 and N2 get a link and a price row. N3's existing ones count as present, so it gets none.
    // OLD and the repeated N1 are skipped.
    EXPECT_EQ(result.supplierLinks, 2);
    EXPECT_EQ(result.priceRows, 2);
    EXPECT_EQ(columnValues(app(), "Select M_PluCode From Mas_Stock_Supp Where M_Supplier = 'SUP1' Order By 1"),
              (QStringList{"N1", "N2", "N3"}));
    EXPECT_EQ(columnValues(app(), "Select M_PluCode || ' ' || Cast(M_Qty As Integer) From Mas_Stock_Price Order By 1"),
              (QStringList{"N1 1", "N2 1", "N2 6", "N3 1"}));
    // N3's price stays 9, so its existing row was not replaced.
    EXPECT_EQ(columnValues(app(), "Select M_Price From Mas_Stock_Price Where M_PluCode = 'N3'"), QStringList{"9"});

    // A second run over the same file adds nothing.
    const ImportResult again =
        run(request("OLD,C,D,R,x,Old\nN1,C,D,R,x,One\nN2,C,D,R,x,Two\nN3,C,D,R,x,Three\nN1,C,D,R,x,Again\n"));
    EXPECT_EQ(again.created, 0);
    // All five lines skip: four codes are present and N1 repeats. The link and price rows stay at
    // four each.
    EXPECT_EQ(again.skipped, 5);
    EXPECT_EQ(supplierLinkCodes(app()).size(), 4);
    EXPECT_EQ(priceRowCodes(app()).size(), 4);
}

TEST_F(StockImportTest, RefusedLineEndsTheImportKeepingTheLinesBeforeIt)
{
    struct Case {
        const char *name;
        QByteArray file;
        const char *supplier;
        const char *level;
        // The 1-based line at which the run stops.
        int failedLine;
        QStringList codesAfter;
        QStringList linksAfter;
        QStringList categoriesAfter;
    } cases[] = {
        {.name = "code too long",
         .file = "A1,C,D,R,x,One\nA2,C,D,R,x,Two\nA1234567890123456,C,D,R,x,Long\nA4,C,D,R,x,Four\n",
         .supplier = "",
         .level = "",
         .failedLine = 3,
         .codesAfter = {"A1", "A2"},
         .linksAfter = {},
         .categoriesAfter = {"C"}},
        {.name = "description too long",
         .file = "A1,C,D,R,x,One\nA2,C,D,R,x," + QByteArray(41, 'd') + "\nA3,C,D,R,x,Three\n",
         .supplier = "S1",
         .level = "",
         .failedLine = 2,
         .codesAfter = {"A1"},
         .linksAfter = {"A1"},
         .categoriesAfter = {"C"}},
        // The refused supplier link takes back the line's item and new category.
        {.name = "supplier too long",
         .file = "A1,C,D,R,x,One\nA2,C,D,R,x,Two\n",
         .supplier = "SUPPLIER-CODE-TOO-LONG",
         .level = "",
         .failedLine = 1,
         .codesAfter = {},
         .linksAfter = {},
         .categoriesAfter = {}},
        {.name = "key of another item",
         .file = "A1,C,D,R,x,One\nA2,C,D,R,x,Two\nA3,C,D,R,x,Three\n",
         .supplier = "",
         .level = "",
         .failedLine = 2,
         .codesAfter = {"A1", "X"},
         .linksAfter = {},
         .categoriesAfter = {"C"}},
    };
    for (const Case &c : cases) {
        // Chunk sizes 1, 2 and 500: the outcome must not depend on whether earlier lines were
        // already committed.
        for (int chunkLines : {1, 2, 500}) {
            SCOPED_TRACE(std::string(c.name) + " / chunk " + std::to_string(chunkLines));
            execAll(app(), {"Delete From Mas_Stock", "Delete From Mas_Stock_Supp", "Delete From Mas_Category",
                            "Delete From Mas_Department"});
            if (QByteArray(c.name) == "key of another item")
                addStockItem(app(), QStringLiteral("X"), QStringLiteral("A2-A2"));
            supplier = QString::fromLatin1(c.supplier);
            level = QString::fromLatin1(c.level);
            port.messages.clear();
            const ImportResult result = run(request(c.file), ImportMode::Import, chunkLines);
            EXPECT_EQ(result.stop, ImportStop::LineRefused);
            EXPECT_EQ(result.failedLine, c.failedLine);
            EXPECT_FALSE(result.error.isEmpty());
            EXPECT_EQ(stockCodes(app()), c.codesAfter);
            EXPECT_EQ(supplierLinkCodes(app()), c.linksAfter);
            EXPECT_EQ(categoryCodes(app()), c.categoriesAfter);
            // Exactly one error message: the result's error, then CR LF and the line and file.
            ASSERT_EQ(port.messages.size(), 1u);
            EXPECT_EQ(port.messages[0].kind, MessageKind::Error);
            EXPECT_TRUE(port.messages[0].text.startsWith(result.error));
            EXPECT_TRUE(port.messages[0].text.endsWith(
                QStringLiteral("\r\nLine %1 of file %2").arg(c.failedLine).arg(site.path("items.txt"))))
                << port.messages[0].text.toStdString();
        }
    }
}

// A site's own trigger refuses the price row of one line. The check names
// that line as the import does; the import keeps nothing of it, so running
// the file again once the trigger is gone gives the item its price row.
TEST_F(StockImportTest, LineRefusedByATriggerIsTheSameVerdictInACheckAndLeavesNothingOfItself)
{
    level = QStringLiteral("RETAIL");
    supplier = QStringLiteral("SUP1");
    // A database exception and a before-insert trigger reject the price row of A3 only, a refusal
    // that no column width predicts.
    SqlQuery(app()).exec(QStringLiteral("CREATE EXCEPTION NO_PRICE_ROW 'price row refused by the site'"));
    SqlQuery(app()).exec(QStringLiteral("CREATE TRIGGER REFUSE_PRICE_ROW FOR Mas_Stock_Price BEFORE INSERT AS "
                                        "BEGIN IF (NEW.M_PluCode = 'A3') THEN EXCEPTION NO_PRICE_ROW; END"));
    const QByteArray file = "A1,C,D,R,x,One\nA2,C,D,R,x,Two\nA3,C3,D,R,x,Three\nA4,C3,D,R,x,Four\n";

    // The check meets the trigger too. It reports the trigger's own text, yet the code lists
    // afterwards show it wrote nothing.
    const ImportResult check = run(request(file), ImportMode::Check);
    const QStringList described = recorder.described();
    ASSERT_EQ(described.size(), 4);
    EXPECT_EQ(described[0], "line 1: created A1 (new category C, new department D, supplier link, price row)");
    EXPECT_EQ(described[1], "line 2: created A2 (supplier link, price row)");
    EXPECT_TRUE(described[2].startsWith("line 3: refused A3: ")) << described[2].toStdString();
    EXPECT_TRUE(described[2].contains("price row refused by the site")) << described[2].toStdString();
    // The refused line's new category is not taken as there.
    EXPECT_EQ(described[3], "line 4: created A4 (new category C3, supplier link, price row)");
    EXPECT_EQ(check.refused, 1);
    EXPECT_EQ(check.created, 3);
    EXPECT_TRUE(stockCodes(app()).isEmpty());
    EXPECT_TRUE(categoryCodes(app()).isEmpty());

    for (int chunkLines : {1, 500}) {
        SCOPED_TRACE(chunkLines);
        execAll(app(), {"Delete From Mas_Stock", "Delete From Mas_Stock_Supp", "Delete From Mas_Stock_Price",
                        "Delete From Mas_Category", "Delete From Mas_Department"});
        const ImportResult imported = run(request(file), ImportMode::Import, chunkLines);
        EXPECT_EQ(imported.stop, ImportStop::LineRefused);
        EXPECT_EQ(imported.failedLine, 3);
        EXPECT_EQ(imported.created, 2);
        EXPECT_EQ(stockCodes(app()), (QStringList{"A1", "A2"}));
        EXPECT_EQ(supplierLinkCodes(app()), (QStringList{"A1", "A2"}));
        EXPECT_EQ(priceRowCodes(app()), (QStringList{"A1", "A2"}));
        EXPECT_EQ(categoryCodes(app()), QStringList{"C"});
    }

    SqlQuery(app()).exec(QStringLiteral("DROP TRIGGER REFUSE_PRICE_ROW"));
    // With the trigger gone, A1 and A2 are skipped as present and A3 and A4 are created, so
    // created is 2.
    const ImportResult again = run(request(file));
    EXPECT_FALSE(again.failed());
    EXPECT_EQ(again.created, 2);
    EXPECT_EQ(stockCodes(app()), (QStringList{"A1", "A2", "A3", "A4"}));
    EXPECT_EQ(priceRowCodes(app()), (QStringList{"A1", "A2", "A3", "A4"}));
    EXPECT_EQ(categoryCodes(app()), (QStringList{"C", "C3"}));
}

TEST_F(StockImportTest, CheckRunPredictsRefusalsAndChangesNothing)
{
    supplier = QStringLiteral("SUP1");
    level = QStringLiteral("RETAIL");
    // K2's key is taken by item X, and an item-less link under key K3-K3 exists for SUP1. The
    // check predicts both refusals.
    addStockItem(app(), QStringLiteral("X"), QStringLiteral("K2-K2"));
    execAll(app(), {"Insert Into Mas_Stock_Supp (M_PluCode, M_PluLinkId, M_Supplier) Values ('Y', 'K3-K3', 'SUP1')"});
    const ImportResult result = run(request("K1,C,D,R,x,One\n"
                                            "K2,C,D,R,x,Two\n"
                                            "K3,C,D,R,x,Three\n"
                                            "K4,C,D,RED-GREEN,x,Four,BLUE\n"
                                            "K5,C,D,R,x,Five\n"),
                                    ImportMode::Check);
    // K4's color is the fourth and seventh fields joined by a dot: 14 characters against a width
    // of 10.
    EXPECT_EQ(recorder.described(),
              (QStringList{
                  "line 1: created K1 (new category C, new department D, supplier link, price row)",
                  "line 2: refused K2: item key \"K2-K2\" is already used by another item",
                  "line 3: refused K3: item key \"K3-K3\" already has a link to supplier SUP1",
                  "line 4: refused K4: MAS_STOCK.M_COLOR takes at most 10 characters, \"RED-GREEN.BLUE\" has 14",
                  "line 5: created K5 (supplier link, price row)",
              }));
    EXPECT_EQ(result.created, 2);
    EXPECT_EQ(result.refused, 3);
    // Refused lines in a check don't fail the run, and no message reaches the user.
    EXPECT_FALSE(result.failed());
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(stockCodes(app()), QStringList{"X"});
    EXPECT_TRUE(categoryCodes(app()).isEmpty());
    EXPECT_TRUE(priceRowCodes(app()).isEmpty());
}

TEST_F(StockImportTest, MissingFileAndWrongCustomerStopBeforeAnything)
{
    const ImportRequest good = request("A1,C,D,R,x,One\n");
    struct Case {
        QString customer;
        QString fileName;
        ImportStop stop;
        QString message;
    } cases[] = {
        {MerleCustomer, site.path("none.txt"), ImportStop::FileNotFound,
         "File Not Found !\r\n" + site.path("none.txt")},
        {MerleCustomer, site.folder(), ImportStop::FileNotFound, "File Not Found !\r\n" + site.folder()},
        {MerleCustomer, QString(), ImportStop::FileNotFound, QStringLiteral("File Not Found !\r\n")},
        // The file is checked first.
        {QString(), site.path("none.txt"), ImportStop::FileNotFound, "File Not Found !\r\n" + site.path("none.txt")},
        {QString(), good.fileName, ImportStop::CustomerCode, customerCodeEmptyText()},
        {QStringLiteral("merle"), good.fileName, ImportStop::CustomerCode, customerCodeEmptyText()},
        {QStringLiteral(" MERLE"), good.fileName, ImportStop::CustomerCode, customerCodeEmptyText()},
    };
    // Both modes stop the same way. The file is checked before the customer, and a folder or an
    // empty name counts as not found. The customer must match MerleCustomer exactly, with case and
    // blanks counting.
    for (ImportMode mode : {ImportMode::Check, ImportMode::Import}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.customer.toStdString() + " " + c.fileName.toStdString());
            port.messages.clear();
            ImportRequest bad = good;
            bad.customer = c.customer;
            bad.fileName = c.fileName;
            const ImportResult result = run(bad, mode);
            EXPECT_EQ(result.stop, c.stop);
            ASSERT_EQ(port.messages.size(), 1u);
            EXPECT_EQ(port.messages[0].kind, MessageKind::Error);
            EXPECT_EQ(port.messages[0].text, c.message);
            // total still -2: no progress stage started, so no line of the file was processed.
            EXPECT_EQ(recorder.total, -2);
        }
    }
    // None of the stopped runs left an item behind.
    EXPECT_TRUE(stockCodes(app()).isEmpty());
}

TEST_F(StockImportTest, WindowsCodePageFileKeepsItsAccents)
{
    // toLatin1 gives single-byte accents that are not valid UTF-8. The file is therefore read in
    // the Windows code page, and the accents reach the code, the description and the category
    // unchanged.
    const QByteArray file = QStringLiteral("É1,CAFÉ,D,R,x,Café crème,G,M\r\n").toLatin1();
    const ImportResult result = run(request(file));
    EXPECT_FALSE(result.failed()) << result.error.toStdString();
    EXPECT_EQ(stockCodes(app()), QStringList{QStringLiteral("É1")});
    EXPECT_EQ(columnValues(app(), "Select M_Desc From Mas_Stock"), QStringList{QStringLiteral("Café crème")});
    EXPECT_EQ(categoryCodes(app()), QStringList{QStringLiteral("CAFÉ")});
}

} // namespace
} // namespace brindler::test
