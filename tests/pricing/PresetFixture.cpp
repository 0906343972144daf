/*
 * Writes a small preset shop into a site's App database and reads back the rows the preset tests
 * check. buildPresetShop inserts the price level codes and the brand, category, group and
 * department codes, then five Mas_Stock items stamped with PresetOldStamp, then their
 * Mas_Stock_Price rows. readPriceRow, readStamp and presetStampedItems read App; readHistory and
 * logRowCount read the log table on His. Each helper queries only the connection passed to it, so
 * they share no state.
 */
#include "PresetFixture.h"

#include "Sql.h"

namespace brindler::test {

namespace {

// A null QVariant typed as double, used wherever a cost, price or offer must be stored as NULL
// rather than zero.
QVariant nullDouble()
{
    return QVariant(QMetaType(QMetaType::Double));
}

// The description is the table name and the code, so Mas_Brand gets "Mas_Brand B1"; M_ODesc is
// bound to an empty QString.
void addCode(const QSqlDatabase &app, const QString &table, const QString &code)
{
    SqlQuery(app)
        .prepare(QStringLiteral("Insert Into ") + table + QStringLiteral(" (M_Code, M_Desc, M_ODesc) Values (?, ?, ?)"))
        .bind(0, code)
        .bind(1, table + QLatin1Char(' ') + code)
        .bind(2, QString())
        .exec();
}

// codes must hold at least four entries, in the order brand, category, group, department. The plu
// goes into both M_PluCode and M_LinkCode, and every item gets colour RED and size XL, which the
// batch preview prints.
void addItem(const QSqlDatabase &app, const QString &key, const QString &plu, const QStringList &codes,
             const QVariant &cost)
{
    SqlQuery(app)
        .prepare(QStringLiteral("Insert Into Mas_Stock (M_PluLinkID, M_PluCode, M_LinkCode, M_Desc, M_ODesc, "
                                "M_Color, M_Size, M_Brand, M_Category, M_Group, M_Department, M_UnitCost, M_Update) "
                                "Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))
        .bind(0, key)
        .bind(1, plu)
        .bind(2, plu)
        .bind(3, QStringLiteral("Item ") + key)
        .bind(4, QStringLiteral("Other ") + key)
        .bind(5, QStringLiteral("RED"))
        .bind(6, QStringLiteral("XL"))
        .bind(7, codes.at(0))
        .bind(8, codes.at(1))
        .bind(9, codes.at(2))
        .bind(10, codes.at(3))
        .bind(11, cost)
        .bind(12, PresetOldStamp)
        .exec();
}

// Both M_PluLinkID and M_PluCode take the item key, not its plu. Profit, markup, markdown,
// discount amount and percent, the active flags and mix-match are fixed literals, so a test sees
// which of them a preset task rewrote.
void addPrice(const QSqlDatabase &app, const QString &key, const QString &level, double qty, const QVariant &price,
              const QVariant &offer)
{
    SqlQuery(app)
        .prepare(QStringLiteral("Insert Into Mas_Stock_Price (M_PluLinkID, M_PluCode, M_Level, M_Qty, M_OfQty, "
                                "M_Price, M_Profit, M_MarkUp, M_MarkDown, M_DiscPrice, M_DiscAmt, M_DiscPerc, "
                                "M_DateActive, M_DateFrom, M_DateTo, M_TimeActive, M_TimeFrom, M_TimeTo, "
                                "M_Mix_Match) Values (?, ?, ?, ?, 1, ?, 0.5, 50, 25, ?, 0.25, 12.5, 'T', ?, ?, "
                                "'T', ?, ?, 'N')"))
        .bind(0, key)
        .bind(1, key)
        .bind(2, level)
        .bind(3, qty)
        .bind(4, price)
        .bind(5, offer)
        .bind(6, QDate(2009, 1, 1))
        .bind(7, QDate(2009, 1, 31))
        .bind(8, QTime(9, 0))
        .bind(9, QTime(18, 0))
        .exec();
}

// Keeps SQL NULL apart from zero, so I4's null price reads as nullopt while I3's zero price reads
// as 0.
std::optional<double> number(const SqlQuery &query, int column)
{
    return query.isNull(column) ? std::nullopt : std::optional<double>(query.number(column));
}

} // namespace

void buildPresetShop(const QSqlDatabase &app)
{
    // EMPTY is defined here but gets no price row below.
    for (const char *level : {"RETAIL", "MEMBER", "LONGLEVEL1", "EMPTY"})
        addCode(app, QStringLiteral("Mas_PriceLevel"), QLatin1String(level));
    const QStringList tables{QStringLiteral("Mas_Brand"), QStringLiteral("Mas_Category"), QStringLiteral("Mas_Group"),
                             QStringLiteral("Mas_Department")};
    const QStringList prefixes{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("G"), QStringLiteral("D")};
    // Three codes per table, B1 to B3, C1 to C3, G1 to G3 and D1 to D3: twelve rows in all.
    for (int t = 0; t < tables.size(); ++t)
        for (int n = 1; n <= 3; ++n)
            addCode(app, tables.at(t), prefixes.at(t) + QString::number(n));

    addItem(app, QStringLiteral("I1"), QStringLiteral("P001"), {"B1", "C1", "G1", "D1"}, 1.0);
    addItem(app, QStringLiteral("I2"), QStringLiteral("P002"), {"B1", "C2", "G1", "D1"}, 0.0);
    addItem(app, QStringLiteral("I3"), QStringLiteral("P003"), {"B2", "C1", "G2", "D2"}, 2.5);
    addItem(app, QStringLiteral("I4"), QStringLiteral("P004"), {"B2", "C2", "G2", "D2"}, nullDouble());
    addItem(app, QStringLiteral("I5"), QStringLiteral("P005"), {"B3", "C3", "G3", "D3"}, 4.0);

    const QString retail = QStringLiteral("RETAIL");
    // I1 is the only item with two RETAIL rows, at quantities 1 and 2.
    addPrice(app, QStringLiteral("I1"), retail, 1, 1.99, 1.5);
    addPrice(app, QStringLiteral("I1"), retail, 2, 3.5, 3.0);
    addPrice(app, QStringLiteral("I2"), retail, 1, 5.0, nullDouble());
    addPrice(app, QStringLiteral("I3"), retail, 1, 0.0, nullDouble());
    addPrice(app, QStringLiteral("I4"), retail, 1, nullDouble(), nullDouble());
    // I5 has no RETAIL row, so a RETAIL read of I5 finds nothing.
    addPrice(app, QStringLiteral("I5"), QStringLiteral("MEMBER"), 1, 8.0, nullDouble());
    addPrice(app, QStringLiteral("I1"), QStringLiteral("LONGLEVEL1"), 1, 2.0, nullDouble());
    addPrice(app, QStringLiteral("I2"), QStringLiteral("LONGLEVEL1"), 1, nullDouble(), nullDouble());
}

// Matches the quantity exactly and reads only the first row found.
std::optional<pricing::PriceValues> readPriceRow(const QSqlDatabase &app, const QString &item, const QString &level,
                                                 double qty)
{
    SqlQuery query(app);
    query.prepare(QStringLiteral("Select M_Price, M_Profit, M_MarkUp, M_MarkDown, M_DiscPrice, M_DiscAmt, M_DiscPerc, "
                                 "M_DateActive, M_DateFrom, M_DateTo, M_TimeActive, M_TimeFrom, M_TimeTo "
                                 "From Mas_Stock_Price Where M_PluLinkID = ? And M_Level = ? And M_Qty = ?"));
    query.bind(0, item).bind(1, level).bind(2, qty).exec();
    // No row, as for I5 at RETAIL, gives nullopt rather than an empty PriceValues.
    if (!query.next())
        return std::nullopt;
    pricing::PriceValues row;
    row.price = number(query, 0);
    row.profit = number(query, 1);
    row.markUp = number(query, 2);
    row.markDown = number(query, 3);
    row.discPrice = number(query, 4);
    row.discAmt = number(query, 5);
    row.discPerc = number(query, 6);
    // The active flags are read as text, 'T' or 'F', not as booleans.
    row.dateActive = query.text(7);
    row.dateFrom = query.value(8).toDate();
    row.dateTo = query.value(9).toDate();
    row.timeActive = query.text(10);
    row.timeFrom = query.value(11).toTime();
    row.timeTo = query.value(12).toTime();
    return row;
}

QStringList presetStampedItems(const QSqlDatabase &app)
{
    SqlQuery query(app);
    // Is Distinct From also counts an item whose M_Update is NULL as stamped.
    query.prepare(QStringLiteral("Select M_PluLinkID From Mas_Stock Where M_Update Is Distinct From ? "
                                 "Order By M_PluLinkID"));
    query.bind(0, PresetOldStamp).exec();
    QStringList items;
    while (query.next())
        items << query.text(0);
    return items;
}

PriceStampColumns readStamp(const QSqlDatabase &app, const QString &item, const QString &level, bool offer)
{
    SqlQuery query(app);
    // Both queries fix M_Qty at 1, so a quantity break row such as I1's second row is never read
    // here.
    query.prepare(offer ? QStringLiteral("Select M_User_DiscPrice, M_Update_DiscPrice, M_DiscPrice_Old, "
                                         "M_DiscPrice_From From Mas_Stock_Price Where M_PluLinkID = ? And "
                                         "M_Level = ? And M_Qty = 1")
                        : QStringLiteral("Select M_User, M_Update_Price, M_Price_Old, M_Price_From From "
                                         "Mas_Stock_Price Where M_PluLinkID = ? And M_Level = ? And M_Qty = 1"));
    query.bind(0, item).bind(1, level).exec();
    // With no row every field stays a null QVariant.
    if (!query.next())
        return {};
    return {query.value(0), query.value(1), query.value(2), query.value(3)};
}

// Reads only the first log row of the item. exists is set even when both memos are NULL.
HistoryColumns readHistory(const QSqlDatabase &his, const QString &item)
{
    SqlQuery query(his);
    query.prepare(QStringLiteral("Select M_Price_Memo, M_DiscPrice_Memo From Mas_Stock_Log Where M_PluLinkID = ?"));
    query.bind(0, item).exec();
    HistoryColumns columns;
    if (!query.next())
        return columns;
    columns.exists = true;
    if (!query.isNull(0))
        columns.price = query.value(0).toString();
    if (!query.isNull(1))
        columns.offer = query.value(1).toString();
    return columns;
}

int logRowCount(const QSqlDatabase &his)
{
    return SqlQuery::scalar(his, QStringLiteral("Select Count(*) From Mas_Stock_Log")).toInt();
}

} // namespace brindler::test
