/*
 * Finds the first reason the import can name for a line the database refused in a check run. It
 * gathers every value the line's inserts would write, each with its table and column, and tests
 * each against the column widths. It then tests the item key against the keys already in use. The
 * first hit wins, and an empty text means none of these applied.
 */
#include "LineCheck.h"

#include "Catalogue.h"

namespace brindler::import {

namespace {

struct Value {
    QLatin1String table;
    QLatin1String column;
    QString text;
};

QString tooLong(const Value &value, const ColumnWidths &widths)
{
    const int width = widths.of(value.table, value.column);
    // A width of zero or below never refuses; width 4 with "ABCDE" gives "... takes at most 4
    // characters, "ABCDE" has 5".
    if (width <= 0 || value.text.size() <= width)
        return {};
    return QStringLiteral("%1.%2 takes at most %3 characters, \"%4\" has %5")
        .arg(value.table, value.column)
        .arg(width)
        .arg(value.text)
        .arg(value.text.size());
}

} // namespace

QString refusalOf(const ImportLine &line, const LineRows &rows, const ItemDefaults &d,
                  const ExistingRows &existing, const ColumnWidths &widths)
{
    namespace S = cat::MasStock;
    const QString key = line.pluLinkId();
    // Item columns come first. Category, department, supplier and price values follow only for the
    // rows this line would add, in the order insertLine inserts those rows.
    std::vector<Value> values{
        {S::Table, S::PluCode, line.code},        {S::Table, S::LinkCode, line.code},
        {S::Table, S::Barcode, line.code},        {S::Table, S::Alu, line.code},
        {S::Table, S::PluLinkId, key},            {S::Table, S::Brand, d.brand},
        {S::Table, S::Category, line.category},   {S::Table, S::Group, d.group},
        {S::Table, S::Department, line.department}, {S::Table, S::StockPack, d.uom},
        {S::Table, S::Desc, line.description},    {S::Table, S::Color, line.color()},
        {S::Table, S::Size, line.size},           {S::Table, S::Discount, d.discountable},
        {S::Table, S::Active, d.active},          {S::Table, S::SalesPerson, d.salesPerson},
        {S::Table, S::BelowCost, d.belowCost},    {S::Table, S::Sn, d.snTracking},
    };
    if (rows.newCategory) {
        values.push_back({cat::MasCategory::Table, cat::MasCategory::Code, line.category});
        values.push_back({cat::MasCategory::Table, cat::MasCategory::Desc, line.category});
    }
    if (rows.newDepartment) {
        values.push_back({cat::MasDepartment::Table, cat::MasDepartment::Code, line.department});
        values.push_back({cat::MasDepartment::Table, cat::MasDepartment::Desc, line.department});
    }
    if (!rows.supplier.isEmpty())
        values.push_back({cat::MasStockSupp::Table, cat::MasStockSupp::Supplier, rows.supplier});
    if (!rows.priceLevel.isEmpty())
        values.push_back({cat::MasStockPrice::Table, cat::MasStockPrice::Level, rows.priceLevel});
    for (const Value &value : values) {
        const QString reason = tooLong(value, widths);
        if (!reason.isEmpty())
            return reason;
    }
    // Widths are reported before key clashes. The supplier and price keys count only when the line
    // would add that row.
    if (existing.stockKeys.contains(key))
        return QStringLiteral("item key \"%1\" is already used by another item").arg(key);
    if (!rows.supplier.isEmpty() && existing.supplierKeys.contains(key))
        return QStringLiteral("item key \"%1\" already has a link to supplier %2").arg(key, rows.supplier);
    if (!rows.priceLevel.isEmpty() && existing.priceKeys.contains(key))
        return QStringLiteral("item key \"%1\" already has a unit price at level %2").arg(key, rows.priceLevel);
    return {};
}

} // namespace brindler::import
