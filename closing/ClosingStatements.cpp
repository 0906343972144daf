/*
 * Builds the SQL text of the repair from a table's column names and a store, terminal and date
 * key. All three statements share the WHERE clause from whereKey, and every value is passed
 * through q or qDate.
 */
#include "ClosingStatements.h"

#include "Sql.h"

namespace brindler {

namespace {

// Three equality conditions joined by "and", each on its own line: store, then terminal, then the
// given date.
QString whereKey(const ClosingTable &table, const ClosingKey &key, const QDate &date)
{
    return table.storeColumn + QLatin1Char('=') + q(key.store) + QStringLiteral(" and ") + QStringLiteral("\r\n") +
           table.terminalColumn + QLatin1Char('=') + q(key.terminal) + QStringLiteral(" and ") +
           QStringLiteral("\r\n") + table.dateColumn + QLatin1Char('=') + qDate(date);
}

} // namespace

QString checkStatement(const ClosingTable &table, const ClosingKey &key, const QDate &date)
{
    return QStringLiteral("Select * From ") + table.table + QStringLiteral(" Where\r\n") + whereKey(table, key, date);
}

// Matches only rows on key.closingDate.
QString deleteStatement(const ClosingTable &table, const ClosingKey &key)
{
    return QStringLiteral("Delete From ") + table.table + QStringLiteral(" Where\r\n") +
           whereKey(table, key, key.closingDate);
}

// Sets the date column to newDate while the WHERE clause still matches the old closingDate, so
// only this terminal's rows for that closing move.
QString moveStatement(const ClosingTable &table, const ClosingKey &key, const QDate &newDate)
{
    return QStringLiteral("Update ") + table.table + QStringLiteral("\r\nSet ") + table.dateColumn +
           QLatin1Char('=') + qDate(newDate) + QStringLiteral("\r\n") + QStringLiteral("Where") +
           QStringLiteral("\r\n") + whereKey(table, key, key.closingDate);
}

} // namespace brindler
