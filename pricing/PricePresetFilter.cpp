/*
 * Builds the SQL texts of a presetting run: the item filter, the price-row filter, and the count
 * and select statements that use the item filter. Values pass through q(), and the conditions are
 * joined with CR LF between lines.
 */
#include "PricePresetFilter.h"

#include "Sql.h"

namespace brindler::pricing {

namespace {

// Both ends are inclusive: the condition is column >= from and column <= to.
QString range(const QString &column, const CodeRange &codes)
{
    return column + QStringLiteral(" >= ") + q(codes.from) + QStringLiteral(" and ") + column +
           QStringLiteral(" <= ") + q(codes.to);
}

// An empty filter gives no Where clause at all, so every item in Mas_Stock is selected and
// counted.
QString whereClause(PriceTask task, const PresetSelection &selection)
{
    const QString filter = itemFilterText(task, selection);
    return filter.isEmpty() ? QString() : QStringLiteral("\r\nWhere ") + filter;
}

} // namespace

QString itemFilterText(PriceTask task, const PresetSelection &selection)
{
    QString text;
    // With the filter box off no range applies. With the Plu Code box on only the PLU range
    // applies; otherwise all four ranges must hold together.
    if (selection.filter) {
        if (selection.pluCode) {
            text = range(QStringLiteral("M_PluCode"), selection.plu);
        } else {
            text = range(QStringLiteral("M_Brand"), selection.brand) + QStringLiteral("\r\nand ") +
                   range(QStringLiteral("M_Category"), selection.category) + QStringLiteral("\r\nand ") +
                   range(QStringLiteral("M_Group"), selection.group) + QStringLiteral("\r\nand ") +
                   range(QStringLiteral("M_Department"), selection.department);
        }
    }
    // MarkUpMargin always excludes items whose M_UnitCost is 0, even with the filter off, where
    // this becomes the whole filter.
    if (task == PriceTask::MarkUpMargin)
        text = text.isEmpty() ? QStringLiteral("M_UnitCost <> 0") : QStringLiteral("M_UnitCost <> 0\r\nand ") + text;
    return text;
}

QString priceRowFilterText(PriceTask task, const QString &level)
{
    // Only the level's single-unit rows qualify. Tasks other than MarkUpMargin and FixedUnitPrice
    // also skip rows whose M_Price is 0.
    QString text = QStringLiteral("M_Level = ") + q(level) + QStringLiteral(" and M_Qty = 1 and M_OfQty = 1");
    if (task != PriceTask::MarkUpMargin && task != PriceTask::FixedUnitPrice)
        text += QStringLiteral(" and M_Price <> 0");
    return text;
}

// The select and the count share whereClause, so the preview grid and the confirmed count cover
// the same items.
QString selectedItemsSql(PriceTask task, const PresetSelection &selection)
{
    return QStringLiteral("Select M_PluCode, M_Desc, M_ODesc, M_Color, M_Size From Mas_Stock") +
           whereClause(task, selection) + QStringLiteral("\r\nOrder By M_PluLinkID");
}

QString selectedCountSql(PriceTask task, const PresetSelection &selection)
{
    return QStringLiteral("Select Count(*) From Mas_Stock") + whereClause(task, selection);
}

} // namespace brindler::pricing
