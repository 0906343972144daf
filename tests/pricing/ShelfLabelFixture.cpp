/*
 * Fills the App database from two constant tables: seven stock items, eight price rows at the
 * RETAIL and MEMBER levels, and two more barcodes for I2. Every item shares category C1, group G1
 * and department D1. An invalid offer or date in a price row is bound as a typed NULL, so the null
 * columns carry their type.
 */
#include "ShelfLabelFixture.h"

#include "Sql.h"

#include <QVariant>

namespace brindler::test {

namespace {

// `barcode` is passed to bind as it is; the invalid QVariant entries are the items with no
// M_Barcode.
struct ShopItem {
    const char *key, *plu, *brand;
    QVariant barcode;
};

// An invalid `offer`, `from` or `to` stands for a NULL column; `active` is bound as the
// M_DateActive flag.
struct ShopPrice {
    const char *key, *level;
    double qty, price;
    QVariant offer;
    const char *active;
    QDate from, to;
};

} // namespace

void buildLabelShop(const QSqlDatabase &app)
{
    const ShopItem items[] = {
        {"I1", "P003", "B1", QStringLiteral("4006381333931")}, {"I2", "P001", "O'B", QVariant()},
        {"I3", "P002", "B2", QStringLiteral("  ")},            {"I4", "P004", "B2", QVariant()},
        {"I5", "P005", "B3", QStringLiteral("5901234123457")}, {"I6", "P006", "B3", QVariant()},
        {"I7", "P007", "B3", QStringLiteral("SHELF-7")},
    };
    for (const ShopItem &item : items)
        SqlQuery(app)
            .prepare(QStringLiteral("Insert Into Mas_Stock (M_PluLinkID, M_PluCode, M_Desc, M_Barcode, M_Brand, "
                                    "M_Category, M_Group, M_Department) Values (?, ?, ?, ?, ?, 'C1', 'G1', 'D1')"))
            .bind(0, QLatin1String(item.key))
            .bind(1, QLatin1String(item.plu))
            .bind(2, QStringLiteral("Item ") + QLatin1String(item.key))
            .bind(3, item.barcode)
            .bind(4, QLatin1String(item.brand))
            .exec();
    // I3 has both a qty 1 row and a qty 2 row. M_OfQty is 1 in every row, so each row's quantities
    // read as qty/1.
    const ShopPrice prices[] = {
        {"I1", "RETAIL", 1, 1.99, 1.50, "T", Today.addDays(-1), Today.addDays(10)},
        {"I2", "RETAIL", 1, 5.00, 4.00, "F", Today, Today.addDays(10)},
        {"I3", "RETAIL", 1, 3.00, 0.0, "T", Today, Today.addDays(10)},
        {"I3", "RETAIL", 2, 2.50, QVariant(), "F", {}, {}},
        {"I4", "RETAIL", 1, 2.00, 1.00, "T", Today.addDays(-10), Today.addDays(-1)},
        {"I5", "MEMBER", 1, 8.00, QVariant(), "F", {}, {}},
        {"I6", "RETAIL", 1, 4.00, 4.50, "T", Today, Today.addDays(10)},
        {"I7", "RETAIL", 1, 3.00, 2.00, "T", Today.addDays(1), {}},
    };
    for (const ShopPrice &p : prices)
        SqlQuery(app)
            .prepare(QStringLiteral("Insert Into Mas_Stock_Price (M_PluLinkID, M_Level, M_Qty, M_OfQty, M_Price, "
                                    "M_DiscPrice, M_DateActive, M_DateFrom, M_DateTo) "
                                    "Values (?, ?, ?, 1, ?, ?, ?, ?, ?)"))
            .bind(0, QLatin1String(p.key))
            .bind(1, QLatin1String(p.level))
            .bind(2, p.qty)
            .bind(3, p.price)
            .bind(4, p.offer.isValid() ? p.offer : QVariant(QMetaType(QMetaType::Double)))
            .bind(5, QLatin1String(p.active))
            .bind(6, p.from.isValid() ? QVariant(p.from) : QVariant(QMetaType(QMetaType::QDate)))
            .bind(7, p.to.isValid() ? QVariant(p.to) : QVariant(QMetaType(QMetaType::QDate)))
            .exec();
    // I2's extra barcodes are inserted as B-200 before B-100, so their insertion order differs
    // from their sorted order.
    for (const char *barcode : {"B-200", "B-100"})
        SqlQuery(app)
            .prepare(QStringLiteral("Insert Into Mas_Stock_Barcode (M_PluLinkID, M_Barcode) Values ('I2', ?)"))
            .bind(0, QLatin1String(barcode))
            .exec();
}

} // namespace brindler::test
