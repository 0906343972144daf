/*
 * Builds a small stock take on an empty temporary site by inserting rows directly into its App,
 * Sys and Stk databases, and reads back the Tmp comparison table that the load and the handheld
 * import fill. fillDefault has to run first, because the items, stores, classification codes and
 * stock movement all come from it. Items, movement and prices are joined through the link ID 'L-'
 * followed by the PLU code. loadStore runs the real load with A to Z ranges, and writeFile builds
 * handheld files from the site's template.
 */
#include "StockBalanceFixture.h"

#include "Databases.h"
#include "RecordingUserPort.h"
#include "SiteFiles.h"
#include "Sql.h"
#include "StockBalanceLoad.h"

#include <QDir>

namespace brindler::test {

namespace {

// Values bind by position in list order, and each statement commits in its own transaction before
// the helper returns.
void exec(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    Transaction transaction(db);
    SqlQuery query(db);
    query.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        query.bind(i, values[i]);
    query.exec();
    transaction.commit();
}

} // namespace

StockTakeSite::StockTakeSite() : site(SiteContent::Empty) {}

const std::vector<FixtureItem> &StockTakeSite::items()
{
    // Built once on the first call and shared by every test.
    static const std::vector<FixtureItem> all{
        {"P1", "111", "A-1", "Blue shirt", QStringLiteral("B1"), 4.5},
        {"P2", "222", "A-2", "Red shirt", QStringLiteral("B2"), 2.25},
        {"P3", "999", "A-3", "Green cap", QStringLiteral("B2"), 1.0},
        {"P4", "999", "A-4", "Grey cap", QStringLiteral("B3"), 1.5},
        {"P5", "555", "A-5", "No department", QStringLiteral("B1"), 3.0},
        {"P6", "666", "A-6", "No brand", QVariant(), 3.0},
    };
    return all;
}

void StockTakeSite::fillDefault()
{
    Databases &db = site.databases();
    for (const auto &item : items())
        addItem(item, item.plu == QLatin1String("P5") ? QVariant() : QVariant(QStringLiteral("D1")));
    for (const char *store : {"001", "002"})
        exec(db.db(LogicalDb::Sys), QStringLiteral("Insert Into Mas_Store (M_Code, M_Desc, M_DefaultPrice) "
                                                   "Values (?, ?, ?)"),
             {QString::fromLatin1(store), QStringLiteral("Store ") + QString::fromLatin1(store),
              QStringLiteral("L1")});
    for (const char *brand : {"B1", "B2", "B3"})
        exec(db.db(LogicalDb::App), QStringLiteral("Insert Into Mas_Brand (M_Code, M_Desc) Values (?, ?)"),
             {QString::fromLatin1(brand), QStringLiteral("Brand ") + QString::fromLatin1(brand)});
    // Table names cannot be bound as parameters, so arg writes each one into the statement text;
    // only the code and the description are bound.
    for (const auto &[table, code] : {std::pair{"Mas_Category", "C1"}, {"Mas_Group", "G1"}, {"Mas_Department", "D1"}})
        exec(db.db(LogicalDb::App), QStringLiteral("Insert Into %1 (M_Code, M_Desc) Values (?, ?)").arg(table),
             {QString::fromLatin1(code), QString::fromLatin1(code)});
    // Store 001 has movement for P1 to P4 and P6, with P3 at balance 0 but average cost 9; P5 has
    // none, and 002 has only P1.
    addMovement(QStringLiteral("001"), QStringLiteral("P1"), 10, 4.0);
    addMovement(QStringLiteral("001"), QStringLiteral("P2"), -3, 2.0);
    addMovement(QStringLiteral("001"), QStringLiteral("P3"), 0, 9.0);
    addMovement(QStringLiteral("001"), QStringLiteral("P4"), 7, 1.25);
    addMovement(QStringLiteral("001"), QStringLiteral("P6"), 8, 3.0);
    addMovement(QStringLiteral("002"), QStringLiteral("P1"), 50, 4.0);
}

void StockTakeSite::addItem(const FixtureItem &item, const QVariant &department)
{
    // Every item is colour RED and size L in category C1 and group G1, which is where the report's
    // RED and L columns come from.
    exec(site.databases().db(LogicalDb::App),
         QStringLiteral("Insert Into Mas_Stock (M_PluCode, M_PluLinkID, M_Barcode, M_Alu, M_Desc, M_Color, M_Size, "
                        "M_Brand, M_Category, M_Group, M_Department, M_UnitCost) "
                        "Values (?, ?, ?, ?, ?, 'RED', 'L', ?, 'C1', 'G1', ?, ?)"),
         {item.plu, QStringLiteral("L-") + item.plu, item.barcode, item.alu, item.desc, item.brand, department,
          item.unitCost});
}

void StockTakeSite::addMovement(const QString &store, const QString &plu, double balance, double averageCost)
{
    exec(site.databases().db(LogicalDb::Stk),
         QStringLiteral("Insert Into Stk_Movement (S_Store, S_PluLinkID, S_PluCode, S_Balance, S_AvgCost) "
                        "Values (?, ?, ?, ?, ?)"),
         {store, QStringLiteral("L-") + plu, plu, balance, averageCost});
}

void StockTakeSite::addPrice(const QString &plu, const QString &level, double qty, double ofQty, double price)
{
    exec(site.databases().db(LogicalDb::App),
         QStringLiteral("Insert Into Mas_Stock_Price (M_PluCode, M_PluLinkID, M_Level, M_Qty, M_OfQty, M_Price) "
                        "Values (?, ?, ?, ?, ?, ?)"),
         {plu, QStringLiteral("L-") + plu, level, qty, ofQty, price});
}

QString StockTakeSite::handheldFolder() const
{
    return site.path(HandheldFolderName);
}

QString StockTakeSite::writeFile(const QString &name, const std::vector<HandheldRecord> &records)
{
    const QDir folder(handheldFolder());
    const QString path = folder.filePath(name);
    // The file is made from the template file kept in the same handheld folder.
    writeHandheldFile(folder.filePath(HandheldTemplateName), path, records);
    return path;
}

QMap<QString, ComparisonRow> StockTakeSite::comparison(const QString &store)
{
    SqlQuery query(site.databases().db(LogicalDb::Tmp));
    // Rows are keyed by PLU code, so the QMap returns them sorted, P1 before P2, and a second row
    // with the same code would replace the first.
    query.prepare(QStringLiteral("Select M_PluCode, S_Balance, S_AvgCost, P_Balance From Tmp_Stock_Pda "
                                 "Where S_Store = ?"));
    query.bind(0, store).exec();
    QMap<QString, ComparisonRow> rows;
    while (query.next())
        rows.insert(query.text(0), {query.number(1), query.number(2), query.number(3)});
    return rows;
}

void StockTakeSite::loadStore(const QString &store)
{
    RecordingUserPort port;
    handheld::StockBalanceLoad load(site.databases(), port);
    // One range, A to Z, serves all four codes: B1, C1, G1 and D1 fall inside it, and items with a
    // null code in any of them are left out.
    const handheld::CodeRange all{QStringLiteral("A"), QStringLiteral("Z")};
    load.run(store, {all, all, all, all});
}

HandheldRecord counted(const QString &code, double quantity)
{
    // Empty description, both following numbers zero and flag F, the same record shape the hostile
    // test writes.
    return {code, QString(), quantity, 0, 0, QStringLiteral("F")};
}

} // namespace brindler::test
