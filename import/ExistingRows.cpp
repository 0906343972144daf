/*
 * Loads the codes the import checks lines against, all inside one transaction: item codes and link
 * keys, category and department codes, and optionally the chosen supplier's links and price
 * level's unit prices. They are stored in CodeSets that ignore trailing blanks. ColumnWidths reads
 * the character lengths of the five tables' text columns from the Firebird system tables into a
 * map keyed "TABLE.COLUMN".
 */
#include "ExistingRows.h"

#include "Catalogue.h"
#include "Sql.h"

namespace brindler::import {

namespace {

namespace S = cat::MasStock;

// Adds column 0 (and column 1, when asked) of every row to the sets.
void readInto(SqlQuery &query, CodeSet &first, CodeSet *second = nullptr)
{
    // Values are converted with toString, so a NULL column adds an empty key.
    while (query.next()) {
        first.add(query.value(0).toString());
        if (second)
            second->add(query.value(1).toString());
    }
    // Closing the query lets the same SqlQuery run the next statement.
    query.close();
}

} // namespace

QString CodeSet::keyOf(const QString &code)
{
    qsizetype end = code.size();
    // Only spaces are trimmed, not tabs or leading blanks. For example, "AB  " gives "AB", "  AB"
    // is unchanged, and "   " gives an empty key.
    while (end > 0 && code.at(end - 1) == QLatin1Char(' '))
        --end;
    // When nothing is trimmed, the original string is returned without being copied into a new
    // one.
    return end == code.size() ? code : code.left(end);
}

ExistingRows ExistingRows::read(const QSqlDatabase &app, const QString &supplier, const QString &priceLevel)
{
    ExistingRows rows;
    // One snapshot for all the reads.
    Transaction transaction(app);
    SqlQuery query(app);
    query.setForwardOnly(true);
    query.exec(QStringLiteral("Select %1, %2 From %3").arg(S::PluCode, S::PluLinkId, S::Table));
    readInto(query, rows.stockCodes, &rows.stockKeys);
    query.exec(QStringLiteral("Select %1 From %2").arg(cat::MasCategory::Code, cat::MasCategory::Table));
    readInto(query, rows.categories);
    query.exec(QStringLiteral("Select %1 From %2").arg(cat::MasDepartment::Code, cat::MasDepartment::Table));
    readInto(query, rows.departments);
    // With an empty supplier the supplier sets stay empty, so every line counts as having no link.
    if (!supplier.isEmpty()) {
        namespace P = cat::MasStockSupp;
        query.prepare(QStringLiteral("Select %1, %2 From %3 Where %4 = ?")
                          .arg(P::PluCode, P::PluLinkId, P::Table, P::Supplier));
        query.bind(0, supplier).exec();
        readInto(query, rows.supplierCodes, &rows.supplierKeys);
    }
    if (!priceLevel.isEmpty()) {
        namespace P = cat::MasStockPrice;
        // Only unit prices qualify: rows of the level whose Qty and OfQty are both 1, which is how
        // insertPriceRow writes them.
        query.prepare(QStringLiteral("Select %1, %2 From %3 Where %4 = ? and %5 = 1 and %6 = 1")
                          .arg(P::PluCode, P::PluLinkId, P::Table, P::Level, P::Qty, P::OfQty));
        query.bind(0, priceLevel).exec();
        readInto(query, rows.priceCodes, &rows.priceKeys);
    }
    transaction.commit();
    return rows;
}

ColumnWidths ColumnWidths::read(const QSqlDatabase &app)
{
    ColumnWidths widths;
    Transaction transaction(app);
    SqlQuery query(app);
    query.setForwardOnly(true);
    // Trim is needed because the system tables hold names as padded CHAR values. Columns without a
    // character length (numbers, dates) are left out.
    query.exec(QStringLiteral(
        "Select Trim(rf.RDB$RELATION_NAME), Trim(rf.RDB$FIELD_NAME), f.RDB$CHARACTER_LENGTH "
        "From RDB$RELATION_FIELDS rf Join RDB$FIELDS f On f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "Where rf.RDB$RELATION_NAME In ('MAS_STOCK', 'MAS_CATEGORY', 'MAS_DEPARTMENT', 'MAS_STOCK_SUPP', "
        "'MAS_STOCK_PRICE') And f.RDB$CHARACTER_LENGTH Is Not Null"));
    // For example, relation MAS_STOCK and field M_PLUCODE give the key "MAS_STOCK.M_PLUCODE". A
    // repeated key keeps the last width read.
    while (query.next())
        widths.m_widths.insert(query.value(0).toString() + QLatin1Char('.') + query.value(1).toString(),
                               query.value(2).toInt());
    query.close();
    transaction.commit();
    return widths;
}

int ColumnWidths::of(const QString &table, const QString &column) const
{
    // Both parts are uppercased to match the catalogue's unquoted names, so of("Mas_Stock",
    // "M_PluCode") finds "MAS_STOCK.M_PLUCODE". A missing key gives 0.
    return m_widths.value(table.toUpper() + QLatin1Char('.') + column.toUpper(), 0);
}

} // namespace brindler::import
