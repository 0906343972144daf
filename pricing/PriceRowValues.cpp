/*
 * Describes the columns of MAS_STOCK_PRICE from the system tables and converts their values
 * between the database, JSON journal values and bound parameters. priceColumns lists each stored,
 * non-blob column with its type. PriceColumn then gives its parameter type and read and write
 * expressions, carrying dates, times and scaled numbers as text so they keep their stored form.
 * readLevelRows reads a level's rows with those expressions. taskColumnValues, sameValue and
 * keepChangedColumns reduce a row's before and after to the columns that differ.
 */
#include "PriceRowValues.h"

#include "Sql.h"
#include "StoredColumns.h"

#include <QLocale>

namespace brindler::pricing
{

namespace
{

// RDB$FIELD_TYPE codes.
enum FieldType {
    SmallInt = 7,
    Integer = 8,
    Float = 10,
    Date = 12,
    Time = 13,
    Char = 14,
    BigInt = 16,
    Double = 27,
    Timestamp = 35,
    VarChar = 37,
    Blob = 261,
};

// Long enough for any date, time, time stamp or number as text.
const QString TextFormType = QStringLiteral("VarChar(40)");

// A negative scale marks a fixed-point column, held as text in its Numeric type: scale -2 with
// precision 18 gives Numeric(18,2). Any type not listed, VarChar included, falls to VarChar of its
// length.
PriceColumn columnOf(const QString &name, int type, int scale, int precision, int length)
{
    const auto scaled = [&](const char *integerName) {
        if (scale >= 0)
            return PriceColumn{name, ValueKind::Number, QLatin1String(integerName)};
        return PriceColumn{name, ValueKind::AsText, QStringLiteral("Numeric(%1,%2)").arg(precision).arg(-scale)};
    };
    switch (type) {
    case SmallInt:
        return scaled("SmallInt");
    case Integer:
        return scaled("Integer");
    case BigInt:
        return scaled("BigInt");
    case Float:
        return {name, ValueKind::Number, QStringLiteral("Float")};
    case Double:
        return {name, ValueKind::Number, QStringLiteral("Double Precision")};
    case Date:
        return {name, ValueKind::AsText, QStringLiteral("Date")};
    case Time:
        return {name, ValueKind::AsText, QStringLiteral("Time")};
    case Timestamp:
        return {name, ValueKind::AsText, QStringLiteral("Timestamp")};
    case Char:
        return {name, ValueKind::Text, QStringLiteral("Char(%1)").arg(length)};
    default:
        return {name, ValueKind::Text, QStringLiteral("VarChar(%1)").arg(length)};
    }
}

// An empty optional becomes JSON null.
QJsonValue number(const std::optional<double> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// A null QString becomes JSON null, while an empty but non-null one stays "".
QJsonValue text(const QString &value)
{
    return value.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(value);
}

QJsonValue nullOr(const QString &value, bool valid)
{
    return valid ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}

} // namespace

// Text-carried columns are bound as VarChar(40); all others use their own type.
QString PriceColumn::parameterType() const
{
    return kind == ValueKind::AsText ? TextFormType : ownType;
}

QString PriceColumn::readExpression() const
{
    // Text-carried columns are cast to text on read, so their values arrive in the database's own
    // text form.
    return kind == ValueKind::AsText ? QStringLiteral("Cast(%1 As %2)").arg(quotedName(name), TextFormType)
                                     : quotedName(name);
}

QString PriceColumn::writeExpression(const QString &parameter) const
{
    // The text parameter is cast back to the column's own type on write.
    return kind == ValueKind::AsText ? QStringLiteral("Cast(%1 As %2)").arg(parameter, ownType) : parameter;
}

std::vector<PriceColumn> priceColumns(const QSqlDatabase &app)
{
    SqlQuery query(app);
    query.setForwardOnly(true);
    // Missing scale counts as 0 and missing precision as 18. The character length is preferred
    // over the byte length. Computed columns are left out, and the order follows the column
    // positions.
    query.prepare(QStringLiteral("Select Trim(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, Coalesce(f.RDB$FIELD_SCALE, 0), "
                                 "Coalesce(f.RDB$FIELD_PRECISION, 18), Coalesce(f.RDB$CHARACTER_LENGTH, "
                                 "f.RDB$FIELD_LENGTH) From RDB$RELATION_FIELDS rf "
                                 "Join RDB$FIELDS f On f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                                 "Where rf.RDB$RELATION_NAME = 'MAS_STOCK_PRICE' And f.RDB$COMPUTED_BLR Is Null "
                                 "Order By rf.RDB$FIELD_POSITION"));
    query.exec();
    std::vector<PriceColumn> columns;
    while (query.next()) {
        const int type = query.value(1).toInt();
        if (type == Blob)
            continue;
        columns.push_back(
            columnOf(query.text(0), type, query.value(2).toInt(), query.value(3).toInt(), query.value(4).toInt()));
    }
    // No rows means the relation is not there, which is reported as a DatabaseError.
    if (columns.empty())
        throw DatabaseError(QStringLiteral("Table unknown: MAS_STOCK_PRICE"));
    return columns;
}

void readLevelRows(const QSqlDatabase &app, const QString &level, const std::vector<PriceColumn> &columns,
                   const std::function<void(const JournalKey &, ColumnValues &&)> &visit)
{
    // The first four values are the row's key, so column n's value is read at index n + 4.
    QStringList reads{QStringLiteral("M_PluLinkID"), QStringLiteral("M_Level"), QStringLiteral("M_Qty"),
                      QStringLiteral("M_OfQty")};
    for (const PriceColumn &column : columns)
        reads << column.readExpression();
    SqlQuery query(app);
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("Select %1 From Mas_Stock_Price Where M_Level = ? ").arg(reads.join(QStringLiteral(", "))));
    query.bind(0, level);
    query.exec();
    while (query.next()) {
        const JournalKey key{query.value(0).toString(), query.value(1).toString(), query.number(2), query.number(3)};
        ColumnValues values;
        values.reserve(columns.size());
        for (size_t n = 0; n < columns.size(); ++n)
            values.emplace_back(columns[n].name, journalValue(query.value(int(n) + 4), columns[n].kind));
        visit(key, std::move(values));
    }
}

// A null becomes JSON null, numbers become doubles, and everything else is kept as its text.
QJsonValue journalValue(const QVariant &value, ValueKind kind)
{
    if (value.isNull())
        return QJsonValue::Null;
    if (kind == ValueKind::Number)
        return value.toDouble();
    // CHAR columns come padded; kept as stored.
    return value.toString();
}

QVariant boundValue(const QJsonValue &value, ValueKind kind)
{
    // A null is bound as a typed null, so the parameter keeps a double or string type.
    if (value.isNull() || value.isUndefined())
        return kind == ValueKind::Number ? QVariant(QMetaType(QMetaType::Double))
                                         : QVariant(QMetaType(QMetaType::QString));
    if (kind == ValueKind::Number)
        return value.toDouble();
    return value.toString();
}

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString timeText(const QTime &time)
{
    // The three millisecond digits get a fourth digit: 13:05:09.123 becomes 13:05:09.1230.
    return time.toString(QStringLiteral("HH:mm:ss.zzz")) + QLatin1Char('0');
}

QString stampText(const QDateTime &when)
{
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QLatin1Char('0');
}

ColumnValues taskColumnValues(PriceTask task, const PriceValues &row)
{
    // Unit-price tasks give the six price and margin columns; every other task gives the nine
    // offer-window and discount columns. Names are upper case, so they match columns keyed by
    // their system-table names.
    if (isUnitPriceTask(task))
        return {
            {QStringLiteral("M_PRICE"), number(row.price)},     {QStringLiteral("M_PROFIT"), number(row.profit)},
            {QStringLiteral("M_MARKUP"), number(row.markUp)},   {QStringLiteral("M_MARKDOWN"), number(row.markDown)},
            {QStringLiteral("M_DISCAMT"), number(row.discAmt)}, {QStringLiteral("M_DISCPERC"), number(row.discPerc)}};
    return {{QStringLiteral("M_DATEACTIVE"), text(row.dateActive)},
            {QStringLiteral("M_DATEFROM"), nullOr(dateText(row.dateFrom), row.dateFrom.isValid())},
            {QStringLiteral("M_DATETO"), nullOr(dateText(row.dateTo), row.dateTo.isValid())},
            {QStringLiteral("M_TIMEACTIVE"), text(row.timeActive)},
            {QStringLiteral("M_TIMEFROM"), nullOr(timeText(row.timeFrom), row.timeFrom.isValid())},
            {QStringLiteral("M_TIMETO"), nullOr(timeText(row.timeTo), row.timeTo.isValid())},
            {QStringLiteral("M_DISCPERC"), number(row.discPerc)},
            {QStringLiteral("M_DISCPRICE"), number(row.discPrice)},
            {QStringLiteral("M_DISCAMT"), number(row.discAmt)}};
}

QString valueText(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return QStringLiteral("null");
    // Numbers use the shortest text that reads back as the same value, so 12.5 gives "12.5"; null
    // or undefined gives "null".
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    return value.toString();
}

bool sameValue(const QJsonValue &a, const QJsonValue &b)
{
    // Null and undefined are equal to each other. Two numbers are compared by value, while other
    // values must agree in both JSON type and text, so the text "1" differs from the number 1.
    const bool aNull = a.isNull() || a.isUndefined();
    const bool bNull = b.isNull() || b.isUndefined();
    if (aNull || bNull)
        return aNull == bNull;
    if (a.isDouble() && b.isDouble())
        return a.toDouble() == b.toDouble();
    return a.type() == b.type() && a.toString() == b.toString();
}

// Walks after in its own order, counting a column missing from before as null. Only the pairs that
// differ are kept, and before columns that are absent from after are dropped.
void keepChangedColumns(ColumnValues &before, ColumnValues &after)
{
    ColumnValues keptBefore;
    ColumnValues keptAfter;
    for (const auto &[column, value] : after) {
        const QJsonValue *old = findColumn(before, column);
        const QJsonValue was = old ? *old : QJsonValue(QJsonValue::Null);
        if (sameValue(was, value))
            continue;
        keptBefore.emplace_back(column, was);
        keptAfter.emplace_back(column, value);
    }
    before = std::move(keptBefore);
    after = std::move(keptAfter);
}

} // namespace brindler::pricing
