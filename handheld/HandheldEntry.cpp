/*
 * Looks items up for a keyed stock take line and appends the finished line to a handheld file. A
 * prepared-item lookup reads Mas_Stock_Take on His, limited to the store, and prices the item at
 * the level's one-piece row. An all-items lookup reads Mas_Stock on App and takes the first price
 * row of the level, whatever its quantity. Both take the description, unit cost and M_PluLinkID
 * from the first matching item row, and both read prices from Mas_Stock_Price on App. appendLine()
 * is static and works on whatever file it is given.
 */
#include "HandheldEntry.h"

#include "Databases.h"
#include "DbfTable.h"
#include "HandheldTexts.h"
#include "Sql.h"

namespace brindler::handheld {

namespace {

const QString CrLf = QStringLiteral("\r\n");

// No price row gives 0 rather than an error, so a found item without a price still fills the line.
double priceOfFirstRow(SqlQuery &prices)
{
    return prices.next() ? prices.value(QStringLiteral("M_PRICE")).toDouble() : 0.0;
}

} // namespace

QString LookupResult::message() const
{
    // Found has no message, so an empty message means the line can be used.
    switch (outcome) {
    case LookupOutcome::CodeNotFound: return codeNotFoundMessage();
    case LookupOutcome::NotPrepared: return notPreparedMessage();
    case LookupOutcome::Found:
        break;
    }
    return {};
}

HandheldEntry::HandheldEntry(Databases &databases, QString store, QString priceLevel)
    : m_databases(databases), m_store(std::move(store)), m_priceLevel(std::move(priceLevel))
{
}

QString HandheldEntry::searchListSql(const QString &store)
{
    return QStringLiteral("Select \r\nM_PluCode, M_Desc, M_Color, M_Size, M_Barcode, M_Alu, M_PluLinkID, \r\n"
                          "M_Brand, M_Category, M_Group, M_Department, M_Shelf, \r\n"
                          "M_CS_Row, M_CS_Col, M_Type, M_Code \r\nFrom Mas_Stock_Take \r\n"
                          "Where M_CS_Row >= 0 and M_CS_Col >= 0 and \r\nM_Code = ") +
           q(store);
}

double HandheldEntry::preparedPrice(const QString &pluLinkId) const
{
    // The unit price of the level: the row for one piece at the single price.
    SqlQuery prices(m_databases.db(LogicalDb::App));
    // Only the row with M_Qty and M_OfQty both 1 counts, so an item priced only for larger
    // quantities gets 0.
    prices.prepare(QStringLiteral("Select * From Mas_Stock_Price Where \r\nM_PluLinkID=:M_PluLinkID and "
                                  "M_Qty = 1 and M_OfQty = 1 and \r\nM_Level = ") +
                   q(m_priceLevel));
    prices.bind(QStringLiteral(":M_PluLinkID"), pluLinkId).exec();
    return priceOfFirstRow(prices);
}

double HandheldEntry::anyQuantityPrice(const QString &pluLinkId) const
{
    SqlQuery prices(m_databases.db(LogicalDb::App));
    // No quantity is required here; whichever price row of the level comes back first is used.
    prices.exec(QStringLiteral("Select * From Mas_Stock_price Where M_PluLinkID=") + q(pluLinkId) +
                QStringLiteral(" And M_Level=") + q(m_priceLevel));
    return priceOfFirstRow(prices);
}

LookupResult HandheldEntry::fromPrepared(const QString &select, LookupOutcome missing, CodeType type) const
{
    SqlQuery items(m_databases.db(LogicalDb::His));
    items.exec(select);
    LookupResult result;
    // With no row, the outcome is the one passed in (NotPrepared from both callers), and the line
    // is left empty for the caller to fill.
    if (!items.next()) {
        result.outcome = missing;
        return result;
    }
    // Column names are read in upper case, as M_DESC and M_PLULINKID are; for Barcode this reads
    // M_BARCODE.
    result.line.code = items.text(codeColumn(type).toUpper());
    result.line.description = items.text(QStringLiteral("M_DESC"));
    result.line.unitCost = items.value(QStringLiteral("M_UNITCOST"));
    result.line.unitPrice = preparedPrice(items.text(QStringLiteral("M_PLULINKID")));
    return result;
}

LookupResult HandheldEntry::lookUpCode(const QString &code, CodeType type, ItemScope scope) const
{
    if (scope == ItemScope::PreparedItems) {
        LookupResult result = fromPrepared(
            QStringLiteral("Select * From Mas_Stock_Take Where M_CS_Row >= 0 and M_CS_Col >= 0 and \r\n") +
                codeColumn(type) + QStringLiteral(" = ") + q(code) + CrLf + QStringLiteral("and M_Code = ") +
                q(m_store),
            LookupOutcome::NotPrepared, type);
        // The keyed code replaces the column value fromPrepared() read. It is also kept when the
        // item is not prepared, so the entry still shows what was typed.
        result.line.code = code;
        return result;
    }

    SqlQuery items(m_databases.db(LogicalDb::App));
    items.exec(QStringLiteral("Select * From Mas_Stock Where M_CS_Row >= 0 and M_CS_Col >= 0 and \r\n") +
               codeColumn(type) + QStringLiteral(" = ") + q(code) + CrLf);
    LookupResult result;
    // The code is set before the check, so a CodeNotFound result still carries it.
    result.line.code = code;
    if (!items.next()) {
        result.outcome = LookupOutcome::CodeNotFound;
        return result;
    }
    result.line.description = items.text(QStringLiteral("M_DESC"));
    result.line.unitCost = items.value(QStringLiteral("M_UNITCOST"));
    result.line.unitPrice = anyQuantityPrice(items.text(QStringLiteral("M_PLULINKID")));
    return result;
}

LookupResult HandheldEntry::lookUpPicked(const QString &pluLinkId, CodeType type) const
{
    return fromPrepared(
        QStringLiteral("Select * From Mas_Stock_Take Where M_CS_Row >= 0 and M_CS_Col >= 0 and \r\nM_PluLinkID = ") +
            q(pluLinkId) + CrLf + QStringLiteral("and M_Code = ") + q(m_store),
        LookupOutcome::NotPrepared, type);
}

bool HandheldEntry::appendLine(DbfTable &file, const EntryLine &line)
{
    // A zero quantity or an empty code appends nothing; the caller sees false and the file is
    // untouched.
    if (line.quantity == 0 || line.code.isEmpty())
        return false;
    bool costIsNumber = false;
    double cost = line.unitCost.isNull() ? 0.0 : line.unitCost.toDouble(&costIsNumber);
    if (!costIsNumber)
        cost = 0;
    // The record exists before its fields are written, which is why a failing write must delete it
    // below.
    const int record = file.appendRecord();
    try {
        file.writeString(record, QStringLiteral("CODE"), line.code);
        file.writeString(record, QStringLiteral("DESCRIP"), line.description);
        file.writeDouble(record, QStringLiteral("QUANTITY"), line.quantity);
        file.writeDouble(record, QStringLiteral("PRICE"), line.unitPrice);
        file.writeDouble(record, QStringLiteral("COST"), cost);
    } catch (...) {
        // A value the file cannot hold: no half-written line stays behind.
        file.deleteRecord(record);
        throw;
    }
    return true;
}

} // namespace brindler::handheld
