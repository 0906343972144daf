/*
 * Holds one transaction and five prepared insert statements: item, category, department, and
 * optionally supplier link and price row. A line is wrapped by beginLine and, if it fails,
 * undoLine, which set and roll back to the same named savepoint, so a bad line leaves earlier
 * lines in place. commit or rollback then ends the whole import, closing the statements first.
 * Values are bound by position, so each values array must match its column list in order and
 * count.
 */
#include "ImportStatements.h"

#include "Catalogue.h"

#include <QStringList>
#include <initializer_list>

namespace brindler::import {

namespace {

namespace S = cat::MasStock;
namespace P = cat::MasStockPrice;
namespace L = cat::MasStockSupp;

// For example, table T with columns A and B gives "Insert Into T (A, B) Values (?, ?)".
QString insertSql(QLatin1String table, std::initializer_list<QLatin1String> columns)
{
    QStringList names;
    QStringList marks;
    for (QLatin1String column : columns) {
        names << column;
        marks << QStringLiteral("?");
    }
    return QStringLiteral("Insert Into %1 (%2) Values (%3)").arg(table, names.join(QStringLiteral(", ")),
                                                                 marks.join(QStringLiteral(", ")));
}

// Bound empty texts must stay empty texts, not NULL.
QVariant text(const QString &value)
{
    // Only a null QString is replaced; an empty non-null one is passed as it is.
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// One name serves every line: each beginLine sets the savepoint again, and undoLine returns to the
// latest one.
const QString LineSavepoint = QStringLiteral("IMPORT_LINE");
// Flag columns are written as "T" and "F" texts.
const QString Yes = QStringLiteral("T");
const QString No = QStringLiteral("F");

} // namespace

ImportStatements::ImportStatements(const QSqlDatabase &app, bool supplierLinks, bool priceRows)
    : m_transaction(app), m_item(app), m_category(app), m_department(app), m_supplier(app), m_price(app)
{
    m_item.prepare(insertSql(
        S::Table, {S::PluCode,   S::LinkCode,  S::Barcode,     S::Alu,        S::PluLinkId,  S::Brand,
                   S::Category,  S::Group,     S::Department,  S::StockPack,  S::Shelf,      S::Desc,
                   S::Color,     S::Size,      S::UnitCost,    S::OrderCost,  S::Update,     S::Create,
                   S::Type,      S::Remark,    S::RecvUnit,    S::SaleUnit,   S::OrdQty,     S::MinLevel,
                   S::NormLevel, S::MaxLevel,  S::Discount,    S::Active,     S::SalesPerson, S::BelowCost,
                   S::Sn,        S::Commission, S::Point,      S::PointCollect, S::NoReceipt, S::QtyPerRcpt,
                   S::Expire,    S::Tax1,      S::Tax2,        S::Tax3,       S::Tax4}));
    m_category.prepare(insertSql(cat::MasCategory::Table, {cat::MasCategory::Code, cat::MasCategory::Desc}));
    m_department.prepare(insertSql(cat::MasDepartment::Table, {cat::MasDepartment::Code, cat::MasDepartment::Desc}));
    // The supplier and price statements are prepared only when asked, so insertSupplierLink and
    // insertPriceRow must be used only when the matching flag was true.
    if (supplierLinks)
        m_supplier.prepare(
            insertSql(L::Table, {L::PluCode, L::LinkCode, L::PluLinkId, L::Supplier, L::CsRow, L::CsCol}));
    if (priceRows)
        m_price.prepare(insertSql(
            P::Table, {P::PluCode,    P::LinkCode,   P::PluLinkId, P::DateActive, P::DateFrom,  P::DateTo,
                       P::TimeActive, P::TimeFrom,   P::TimeTo,    P::MixMatch,   P::Level,     P::Qty,
                       P::OfQty,      P::Price,      P::Profit,    P::MarkUp,     P::MarkDown,  P::DiscAmt,
                       P::DiscPerc,   P::DiscPrice}));
}

void ImportStatements::insertItem(const ImportLine &line, const ItemDefaults &d, const QDateTime &now)
{
    const QVariant code = text(line.code);
    // There are 41 values for 41 columns. The code fills PluCode, LinkCode, Barcode and Alu; Shelf
    // and Remark are empty; both costs are 0; Update and Create are `now`. The 2050-01-01 date is
    // Expire, and the four No flags are Tax1 to Tax4. color() and pluLinkId() are not wrapped in
    // text() because they always contain a "." or "-".
    const QVariant values[] = {
        code, code, code, code, line.pluLinkId(), text(d.brand),
        text(line.category), text(d.group), text(line.department), text(d.uom), text(QString()),
        text(line.description), line.color(), text(line.size), 0.0, 0.0, now, now,
        QStringLiteral("NM"), text(QString()), 1.0, 1.0, d.reorderLevel, d.minQty,
        d.normalOrder, d.maxQty, text(d.discountable), text(d.active), text(d.salesPerson), text(d.belowCost),
        text(d.snTracking), d.commissionRate, 0.0, 0.0, 1.0, 0.0,
        QDate(2050, 1, 1), No, No, No, No,
    };
    int position = 0;
    for (const QVariant &value : values)
        m_item.bind(position++, value);
    m_item.exec();
}

void ImportStatements::insertCategory(const QString &code)
{
    // The code is also used as the new row's description.
    m_category.bind(0, code).bind(1, code).exec();
}

void ImportStatements::insertDepartment(const QString &code)
{
    m_department.bind(0, code).bind(1, code).exec();
}

void ImportStatements::insertSupplierLink(const ImportLine &line, const QString &supplier)
{
    const QVariant code = text(line.code);
    // CsRow and CsCol are both 0 for every link.
    m_supplier.bind(0, code).bind(1, code).bind(2, line.pluLinkId()).bind(3, supplier).bind(4, 0).bind(5, 0).exec();
}

void ImportStatements::insertPriceRow(const ImportLine &line, const QString &level)
{
    const QVariant code = text(line.code);
    const QDate noOfferDate(1950, 1, 1);
    // There are 20 values for 20 columns. Date and time windows are off ("F"), with 1950-01-01 for
    // DateFrom and DateTo and 00:00 to 23:59 for the times, and MixMatch is "N". Qty and OfQty are
    // 1, so ExistingRows reads the row back as a unit price. The price and all discounts are 0.
    const QVariant values[] = {
        code, code, line.pluLinkId(), No, noOfferDate, noOfferDate,
        No, QTime(0, 0), QTime(23, 59), QStringLiteral("N"), level, 1.0,
        1.0, 0.0, 0.0, 0.0, 0.0, 0.0,
        0.0, 0.0,
    };
    int position = 0;
    for (const QVariant &value : values)
        m_price.bind(position++, value);
    m_price.exec();
}

void ImportStatements::beginLine()
{
    // Every statement executed after this point, until the next beginLine, can be undone as one
    // line.
    m_transaction.savepoint(LineSavepoint);
}

void ImportStatements::undoLine()
{
    // Only work since the last beginLine is undone; earlier lines stay in the open transaction.
    m_transaction.rollbackToSavepoint(LineSavepoint);
}

void ImportStatements::closeStatements()
{
    // All five statements are closed, including those never prepared.
    m_item.close();
    m_category.close();
    m_department.close();
    m_supplier.close();
    m_price.close();
}

void ImportStatements::commit()
{
    // The statements are closed before the transaction ends.
    closeStatements();
    m_transaction.commit();
}

void ImportStatements::rollback()
{
    closeStatements();
    m_transaction.rollback();
}

} // namespace brindler::import
