#include "HandheldSync.h"

#include "Databases.h"
#include "DbfTable.h"
#include "Sql.h"
#include "UserPort.h"

#include <QLocale>
#include <cmath>

namespace brindler::handheld {

namespace {

const QString CodeField = QStringLiteral("CODE");
const QString QuantityField = QStringLiteral("QUANTITY");
const QString DescriptionField = QStringLiteral("DESCRIP");
const QString CostField = QStringLiteral("COST");
const QString PriceField = QStringLiteral("PRICE");

// The column of a single-column match, as the statements spell it.
QString stockColumn(CodeMatch match)
{
    switch (match) {
    case CodeMatch::Barcode:
        return QStringLiteral("M_Barcode");
    case CodeMatch::Alu:
        return QStringLiteral("M_Alu");
    case CodeMatch::PluCode:
    case CodeMatch::AnyCode:
        break;
    }
    return QStringLiteral("M_PluCode");
}

QString comparisonColumn(CodeMatch match)
{
    return match == CodeMatch::Alu ? QStringLiteral("M_ALu") : stockColumn(match);
}

// A file's code as the statements compare it: a text as wide as a dBase
// character field can be. Bound in a column's own width, a code longer
// than the column would overflow the parameter and stop the run; this way
// it only differs from every value of the column, as its quoted text does.
const QString CodeParameter = QStringLiteral("CAST(? AS VARCHAR(254))");

// The code condition with one placeholder per compared column.
QString boundCodeCondition(CodeMatch match, const QString &pluCode, const QString &alu, const QString &barcode)
{
    if (match == CodeMatch::AnyCode)
        return QStringLiteral("(%1 = %4 Or %2 = %4 Or %3 = %4)").arg(pluCode, alu, barcode, CodeParameter);
    return stockColumn(match) + QStringLiteral(" = ") + CodeParameter;
}

int placeholders(CodeMatch match)
{
    return match == CodeMatch::AnyCode ? 3 : 1;
}

// A QUANTITY that is no finite number ("nan" typed into the field by some
// other program) must not reach the count.
double quantityOf(const DbfTable &file, int record)
{
    const double quantity = file.readDouble(record, QuantityField);
    if (!std::isfinite(quantity))
        throw DbfError(QStringLiteral("%1: QUANTITY of record %2 is not a number (\"%3\").")
                           .arg(file.path())
                           .arg(record + 1)
                           .arg(file.readString(record, QuantityField)));
    return quantity;
}

} // namespace

CodeMatch codeMatchFromSetting(const QString &setting)
{
    if (setting == QLatin1String("P"))
        return CodeMatch::PluCode;
    if (setting == QLatin1String("B"))
        return CodeMatch::Barcode;
    if (setting == QLatin1String("A"))
        return CodeMatch::Alu;
    return CodeMatch::AnyCode;
}

QString shortestDecimal(double value)
{
    if (value == 0)
        return QStringLiteral("0");  // also for -0
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

double currencyValue(double value)
{
    return std::round(value * 10000.0) / 10000.0;
}

QString stockQueryText(CodeMatch match, const QString &code)
{
    const QString head = QStringLiteral("Select * From Mas_Stock Where \r\n");
    if (match == CodeMatch::AnyCode)
        return head + QStringLiteral("M_PluCode = %1 Or M_Alu = %1 Or M_Barcode = %1").arg(q(code));
    return head + stockColumn(match) + QStringLiteral(" = ") + q(code);
}

QString priceQueryText(const QString &priceLevel)
{
    return QStringLiteral("Select * From Mas_Stock_Price Where \r\nM_PluLinkID=:M_PluLinkID and M_Qty = 1 and "
                          "M_OfQty = 1 and \r\nM_Level = ") +
           q(priceLevel);
}

QString importStatementText(CodeMatch match, const QString &store, const QString &code, double quantity)
{
    QString sql = QStringLiteral("Update Tmp_Stock_Pda Set P_Balance = P_Balance + ") + shortestDecimal(quantity) +
                  QStringLiteral(" Where S_Store = ") + q(store) + QStringLiteral(" and ");
    if (match == CodeMatch::AnyCode)
        return sql + QStringLiteral("(M_PLUCode= ") + q(code) + QStringLiteral(" Or M_ALU= ") + q(code) +
               QStringLiteral(" Or M_BarCode= ") + q(code) + QStringLiteral(" )");
    return sql + comparisonColumn(match) + QStringLiteral(" = ") + q(code);
}

HandheldSync::HandheldSync(Databases &databases, UserPort &port, HandheldRunMode mode, CodeMatch match,
                           QString store, QString priceLevel)
    : m_databases(databases),
      m_port(port),
      m_mode(mode),
      m_match(match),
      m_store(std::move(store)),
      m_priceLevel(std::move(priceLevel))
{
}

HandheldRunResult HandheldSync::run(std::vector<HandheldRunEntry> &entries)
{
    HandheldRunResult result;
    for (int i = 0; i < int(entries.size()); ++i) {
        if (!entries[i].checked)
            continue;
        if (m_mode == HandheldRunMode::Synchronise)
            synchroniseFile(i, entries[i].path, result);
        else
            importFile(i, entries[i].path, result);
        ++result.files;
        entries[i].checked = false;
        if (m_observer)
            m_observer->fileFinished(i);
    }
    m_port.message(MessageKind::Information, completedMessage());
    return result;
}

void HandheldSync::synchroniseFile(int entry, const QString &path, HandheldRunResult &result)
{
    DbfTable file(path);
    // A file the run cannot finish is refused before its first record is
    // rewritten: it stays byte for byte as it was.
    file.requireFields({CodeField, DescriptionField, CostField, PriceField});
    const int records = file.recordCount();
    if (m_observer)
        m_observer->fileStarted(entry, path, records);

    // Look-ups run in a read transaction of their own, so that the prepared
    // statements see the stock master as it is now.
    const QSqlDatabase app = m_databases.db(LogicalDb::App);
    Transaction reading(app);
    SqlQuery stock(app);
    stock.prepare(QStringLiteral("Select M_Desc, M_UnitCost, M_PluLinkID From Mas_Stock Where ") +
                  boundCodeCondition(m_match, QStringLiteral("M_PluCode"), QStringLiteral("M_Alu"),
                                     QStringLiteral("M_Barcode")));
    SqlQuery price(app);
    price.prepare(QStringLiteral("Select M_Price From Mas_Stock_Price Where M_PluLinkID = ? and M_Qty = 1 and "
                                 "M_OfQty = 1 and M_Level = ?"));

    for (int r = 0; r < records; ++r) {
        if (m_observer)
            m_observer->recordStarted(r + 1, records);
        ++result.records;
        const QString code = file.readString(r, CodeField);
        for (int p = 0; p < placeholders(m_match); ++p)
            stock.bind(p, code);
        stock.exec();
        if (!stock.next()) {
            stock.close();
            continue;
        }
        const QString description = stock.text(0);
        const double cost = currencyValue(stock.value(1).toDouble());
        const QString pluLinkId = stock.text(2);
        stock.close();

        price.bind(0, pluLinkId).bind(1, m_priceLevel).exec();
        const bool priced = price.next();
        const double unitPrice = priced ? price.number(0) : 0;
        price.close();

        file.writeString(r, DescriptionField, description);
        file.writeDouble(r, CostField, cost);
        if (priced)
            file.writeDouble(r, PriceField, unitPrice);
        ++result.matched;
    }
    reading.rollback();
}

void HandheldSync::importFile(int entry, const QString &path, HandheldRunResult &result)
{
    DbfTable file(path, DbfTable::Access::ReadOnly);
    file.requireFields({CodeField, QuantityField});
    const int records = file.recordCount();
    if (m_observer)
        m_observer->fileStarted(entry, path, records);

    const QSqlDatabase tmp = m_databases.db(LogicalDb::Tmp);
    Transaction adding(tmp);
    SqlQuery update(tmp);
    update.prepare(QStringLiteral("Update Tmp_Stock_Pda Set P_Balance = P_Balance + ? Where S_Store = ? and ") +
                   boundCodeCondition(m_match, QStringLiteral("M_PLUCode"), QStringLiteral("M_ALU"),
                                      QStringLiteral("M_BarCode")));
    HandheldRunResult counted;
    for (int r = 0; r < records; ++r) {
        if (m_observer)
            m_observer->recordStarted(r + 1, records);
        const QString code = file.readString(r, CodeField);
        const double quantity = quantityOf(file, r);
        update.bind(0, quantity).bind(1, m_store);
        for (int p = 0; p < placeholders(m_match); ++p)
            update.bind(2 + p, code);
        try {
            update.exec();
        } catch (const DatabaseError &error) {
            throw DatabaseError(error.message(), importStatementText(m_match, m_store, code, quantity));
        }
        const int rows = update.raw().numRowsAffected();
        ++counted.records;
        if (rows > 0) {
            ++counted.matched;
            counted.rowsChanged += rows;
        }
    }
    adding.commit();
    result.records += counted.records;
    result.matched += counted.matched;
    result.rowsChanged += counted.rowsChanged;
}

} // namespace brindler::handheld
