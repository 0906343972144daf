/*
 * Writes the pricing tests' rows straight into a site's App database and reads them back for
 * comparison. Each writer runs one prepared insert with positional binds. The readers return their
 * rows in a fixed key order, so tests can compare whole lists. addItem stamps items with OldStamp,
 * and stampedItems reports only the items whose stamp has changed since.
 */
#include "PricingFixture.h"

#include "Sql.h"

#include <QSqlRecord>

namespace brindler::test {

void addLevel(const QSqlDatabase &app, const QString &code)
{
    // The description is the code plus " price"; M_ODesc is bound to QString().
    SqlQuery(app)
        .prepare(QStringLiteral("Insert Into Mas_PriceLevel (M_Code, M_Desc, M_ODesc) Values (?, ?, ?)"))
        .bind(0, code)
        .bind(1, code + QStringLiteral(" price"))
        .bind(2, QString())
        .exec();
}

void addItem(const QSqlDatabase &app, const QString &pluLinkId)
{
    // The PLU code is the first 15 characters of the link id. M_Update starts at OldStamp, so
    // stampedItems can tell which items a job has touched.
    SqlQuery(app)
        .prepare(QStringLiteral("Insert Into Mas_Stock (M_PluCode, M_PluLinkId, M_Desc, M_Update) Values (?, ?, ?, ?)"))
        .bind(0, pluLinkId.left(15))
        .bind(1, pluLinkId)
        .bind(2, QStringLiteral("Item ") + pluLinkId)
        .bind(3, OldStamp)
        .exec();
}

void addPrice(const QSqlDatabase &app, const QString &pluLinkId, const QString &level, double qty, int n)
{
    // Odd rows leave the offer columns null, even rows fill dates and times.
    const bool full = n % 2 == 0;
    // The numeric columns grow with `n`: with n = 0 the price is 10.125 and the profit 3.5, and
    // with n = 1 they are 11.125 and 4.5. An odd `n` also binds typed nulls for the discount,
    // date, time and user columns and "F" for both active flags.
    SqlQuery(app)
        .prepare(QStringLiteral(
            "Insert Into Mas_Stock_Price (M_PluCode, M_LinkCode, M_PluLinkId, M_Level, M_Qty, M_OfQty, M_Price, "
            "M_Profit, M_MarkUp, M_MarkDown, M_DiscPrice, M_DiscAmt, M_DiscPerc, M_DateActive, M_DateFrom, "
            "M_DateTo, M_TimeActive, M_TimeFrom, M_TimeTo, M_Mix_Match, M_User, M_Update_Price, M_Price_Old, "
            "M_Price_From) Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))
        .bind(0, pluLinkId.left(15))
        .bind(1, QStringLiteral("L") + pluLinkId)
        .bind(2, pluLinkId)
        .bind(3, level)
        .bind(4, qty)
        .bind(5, qty)
        .bind(6, 10.125 + n)
        .bind(7, 3.5 + n)
        .bind(8, 1.0 / 3 + n)
        .bind(9, 2.0 / 7 + n)
        .bind(10, full ? QVariant(9.99 + n) : QVariant(QMetaType(QMetaType::Double)))
        .bind(11, full ? QVariant(0.135) : QVariant(QMetaType(QMetaType::Double)))
        .bind(12, full ? QVariant(1.25) : QVariant(QMetaType(QMetaType::Double)))
        .bind(13, full ? QStringLiteral("T") : QStringLiteral("F"))
        .bind(14, full ? QVariant(QDate(2009, 11, 1 + n)) : QVariant(QMetaType(QMetaType::QDate)))
        .bind(15, full ? QVariant(QDate(2009, 12, 31)) : QVariant(QMetaType(QMetaType::QDate)))
        .bind(16, full ? QStringLiteral("T") : QStringLiteral("F"))
        .bind(17, full ? QVariant(QTime(8, 30)) : QVariant(QMetaType(QMetaType::QTime)))
        .bind(18, full ? QVariant(QTime(17, 45, 10)) : QVariant(QMetaType(QMetaType::QTime)))
        .bind(19, QStringLiteral("N"))
        .bind(20, full ? QVariant(QStringLiteral("ANNA")) : QVariant(QMetaType(QMetaType::QString)))
        .bind(21, full ? QVariant(QDateTime(QDate(2009, 10, 5), QTime(11, 12, 13))) : QVariant(QMetaType(QMetaType::QDateTime)))
        .bind(22, 9.5 + n)
        .bind(23, QStringLiteral("Price Presetting"))
        .exec();
}

void addBarcode(const QSqlDatabase &app, const QString &pluLinkId, const QString &barcode)
{
    SqlQuery(app)
        .prepare(QStringLiteral("Insert Into Mas_Stock_Barcode (M_PluLinkId, M_Barcode) Values (?, ?)"))
        .bind(0, pluLinkId)
        .bind(1, barcode)
        .exec();
}

// Select * returns every column; M_LEVEL is skipped by a case-insensitive match on its name, so a
// copied row compares equal to its source row at another level.
std::vector<QVariantList> priceRows(const QSqlDatabase &app, const QString &level)
{
    SqlQuery query(app);
    query.prepare(QStringLiteral("Select * From Mas_Stock_Price Where M_Level = ? Order By M_PluLinkId, M_Qty"));
    query.bind(0, level).exec();
    std::vector<QVariantList> rows;
    // Rows come in M_PluLinkId, M_Qty order, so two levels holding the same items line up row for
    // row.
    while (query.next()) {
        const QSqlRecord record = query.raw().record();
        QVariantList row;
        for (int i = 0; i < record.count(); ++i)
            if (record.fieldName(i).compare(QLatin1String("M_LEVEL"), Qt::CaseInsensitive) != 0)
                row << query.value(i);
        rows.push_back(row);
    }
    return rows;
}

int priceCount(const QSqlDatabase &app, const QString &level)
{
    SqlQuery query(app);
    query.prepare(QStringLiteral("Select Count(*) From Mas_Stock_Price Where M_Level = ?")).bind(0, level).exec();
    // Returns -1 if the count query yields no row.
    return query.next() ? query.value(0).toInt() : -1;
}

QStringList stampedItems(const QSqlDatabase &app)
{
    SqlQuery query(app);
    // Is Distinct From also counts an item whose M_Update became NULL as changed, where <> would
    // leave it out.
    query.prepare(QStringLiteral("Select M_PluLinkId From Mas_Stock Where M_Update Is Distinct From ? "
                                 "Order By M_PluLinkId"));
    query.bind(0, OldStamp).exec();
    QStringList items;
    while (query.next())
        items << query.text(0);
    return items;
}

QStringList barcodeRows(const QSqlDatabase &app)
{
    SqlQuery query(app);
    // Reads every barcode row, ordered by key and then by barcode.
    query.exec(QStringLiteral("Select M_PluLinkId, M_Barcode From Mas_Stock_Barcode Order By M_PluLinkId, M_Barcode"));
    QStringList rows;
    while (query.next())
        rows << query.value(0).toString() + QStringLiteral("|[") + query.value(1).toString() + QLatin1Char(']');
    return rows;
}

void execAll(const QSqlDatabase &db, const QStringList &statements)
{
    // Each statement gets its own SqlQuery.
    for (const QString &statement : statements)
        SqlQuery(db).exec(statement);
}

} // namespace brindler::test
