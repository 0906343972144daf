/*
 * Shared helpers for the handheld tests. seedStockTake fills a site's Sys, App and His databases
 * with fixed stores, shelves, stock, prices and stock-take rows, deleting each table's rows first
 * so it can run again on the same site. handheldFolder reads where handheld files live from the
 * site's saved settings, touch creates empty files, and recordsOf reads a DBF file back as one
 * text line per record, in the form code|description|quantity|price|cost.
 */
#include "HandheldFixture.h"

#include "Databases.h"
#include "DbfTable.h"
#include "PdaPalmSettings.h"
#include "Sql.h"

#include <QDir>
#include <QFile>

namespace brindler::test {

// Statements run in list order, each on a new query over the same connection, so every delete
// comes before the inserts after it.
void execAll(const QSqlDatabase &db, const QStringList &statements)
{
    for (const QString &sql : statements)
        SqlQuery(db).exec(sql);
}

void seedStockTake(TempSite &site)
{
    Databases &dbs = site.databases();
    execAll(dbs.db(LogicalDb::Sys),
            {"Delete From Mas_Store",
             "Insert Into Mas_Store (M_Code, M_Desc, M_ODesc, M_DefaultPrice) Values ('01', 'Main Street', '', 'RETAIL')",
             "Insert Into Mas_Store (M_Code, M_Desc, M_ODesc, M_DefaultPrice) Values ('010', 'Tenth Avenue', '', 'WHOLE')",
             "Insert Into Mas_Store (M_Code, M_Desc, M_ODesc, M_DefaultPrice) Values ('02', 'Harbour', '', 'RETAIL')"});
    // P3 has no unit cost, and the tests expect it stored as 0. P4 has M_CS_Row -1, and with
    // search-all its code is refused as not found.
    execAll(dbs.db(LogicalDb::App),
            {"Delete From Mas_Shelf", "Delete From Mas_Stock_Price", "Delete From Mas_Stock",
             "Insert Into Mas_Shelf (M_Code, M_Desc) Values ('A1', 'Aisle one')",
             "Insert Into Mas_Shelf (M_Code, M_Desc) Values ('B2', 'Back room')",
             "Insert Into Mas_Stock (M_PluCode, M_PluLinkID, M_Barcode, M_Alu, M_Desc, M_UnitCost, M_CS_Row, M_CS_Col) "
             "Values ('P1', 'L1', '9001', 'ALU-1', 'Prepared mug', 2.5, 0, 0)",
             "Insert Into Mas_Stock (M_PluCode, M_PluLinkID, M_Barcode, M_Alu, M_Desc, M_UnitCost, M_CS_Row, M_CS_Col) "
             "Values ('P2', 'L2', '9002', 'ALU-2', 'Tea not prepared', 1.2, 0, 0)",
             "Insert Into Mas_Stock (M_PluCode, M_PluLinkID, M_Barcode, M_Alu, M_Desc, M_UnitCost, M_CS_Row, M_CS_Col) "
             "Values ('P3', 'L3', '9003', 'ALU-3', 'No cost yet', Null, 1, 2)",
             "Insert Into Mas_Stock (M_PluCode, M_PluLinkID, M_Barcode, M_Alu, M_Desc, M_UnitCost, M_CS_Row, M_CS_Col) "
             "Values ('P4', 'L4', '9004', 'ALU-4', 'Off the sheet', 1, -1, 0)",
             // A quantity break stored before the unit price of L1.
             "Insert Into Mas_Stock_Price (M_PluLinkID, M_Level, M_Qty, M_OfQty, M_Price) Values ('L1', 'RETAIL', 6, 1, 20)",
             "Insert Into Mas_Stock_Price (M_PluLinkID, M_Level, M_Qty, M_OfQty, M_Price) Values ('L1', 'RETAIL', 1, 1, 4.5)",
             "Insert Into Mas_Stock_Price (M_PluLinkID, M_Level, M_Qty, M_OfQty, M_Price) Values ('L1', 'WHOLE', 1, 1, 3.9)",
             "Insert Into Mas_Stock_Price (M_PluLinkID, M_Level, M_Qty, M_OfQty, M_Price) Values ('L2', 'RETAIL', 1, 1, 3)"});
    // Only store 01 prepares P1 and P3, both on shelf A1. Store 02 prepares P2 on B2, and store
    // 010 prepares nothing.
    execAll(dbs.db(LogicalDb::His),
            {"Delete From Mas_Stock_Take",
             "Insert Into Mas_Stock_Take (M_Code, M_PluCode, M_Barcode, M_Alu, M_Desc, M_PluLinkID, M_Shelf, M_CS_Row, "
             "M_CS_Col, M_UnitCost) Values ('01', 'P1', '9001', 'ALU-1', 'Prepared mug', 'L1', 'A1', 0, 0, 2.5)",
             "Insert Into Mas_Stock_Take (M_Code, M_PluCode, M_Barcode, M_Alu, M_Desc, M_PluLinkID, M_Shelf, M_CS_Row, "
             "M_CS_Col, M_UnitCost) Values ('01', 'P3', '9003', Null, 'No cost yet', 'L3', 'A1', 1, 2, Null)",
             "Insert Into Mas_Stock_Take (M_Code, M_PluCode, M_Barcode, M_Alu, M_Desc, M_PluLinkID, M_Shelf, M_CS_Row, "
             "M_CS_Col, M_UnitCost) Values ('02', 'P2', '9002', 'ALU-2', 'Tea not prepared', 'L2', 'B2', 0, 0, 1.2)"});
}

// The folder follows the saved settings, so a test that saves other paths moves it until they are
// restored.
QString handheldFolder(const TempSite &site)
{
    return handheld::PdaPalmSettings::load(site.folder()).destinationDir;
}

void touch(const QString &folder, const QString &name)
{
    // Opening for writing creates the file, or truncates an existing one to zero length. It closes
    // when the QFile goes out of scope.
    QFile file(QDir(folder).filePath(name));
    file.open(QIODevice::WriteOnly);
}

// QString::number writes at most six significant digits, so 2.125 reads as 2.125 and 4.50 as 4.5.
// A cost appended empty reads back as 0.
QStringList recordsOf(const QString &path)
{
    const DbfTable file(path, DbfTable::Access::ReadOnly);
    QStringList lines;
    for (int r = 0; r < file.recordCount(); ++r)
        lines << QStringList{file.readString(r, "CODE"), file.readString(r, "DESCRIP"),
                             QString::number(file.readDouble(r, "QUANTITY")),
                             QString::number(file.readDouble(r, "PRICE")),
                             QString::number(file.readDouble(r, "COST"))}
                     .join(QLatin1Char('|'));
    return lines;
}

} // namespace brindler::test
