#pragma once
// Appending the rows of an open query to a table, column for column: the
// query's first column goes into the table's first column, and so on. The
// two sides need not name their columns alike, only line them up.

#include "Sql.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace brindler::pricing {

// The stored columns of a table in their defined order (computed columns
// left out), read from the database's own catalogue. Throws DatabaseError
// when the table does not exist there.
QStringList tableColumns(const QSqlDatabase &db, const QString &table);

// Appends the row the query stands on and every row after it to `table`
// on `target`, through one prepared INSERT executed per row. The statement
// runs in whatever transaction is current on `target`. The first row the
// database refuses (a key violation, a value too long) ends the append with
// DatabaseError; rows appended before it stay in the current transaction.
// Returns the number of rows appended.
qint64 appendRows(SqlQuery &source, const QSqlDatabase &target, const QString &table);

} // namespace brindler::pricing
