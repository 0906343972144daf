#pragma once
// Appending the rows of an open query to a table, column for column: the
// query's first column goes into the table's first column, and so on. The
// two sides need not name their columns alike, only line them up.

#include "Sql.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

namespace brindler::pricing {

// The stored columns of a table in their defined order (computed columns
// left out), read from the database's own catalogue, each with whether it
// holds a time of day or a time stamp. Throws DatabaseError when the table
// does not exist there.
struct StoredColumn {
    QString name;
    bool time = false; // TIME or TIMESTAMP
};
std::vector<StoredColumn> storedColumns(const QSqlDatabase &db, const QString &table);

// "Select <every stored column> From <table> Where <condition>" for
// appendRows. The database keeps times to the ten-thousandth of a second,
// which the driver's QTime and QDateTime would round to milliseconds: time
// columns are read as their exact text, which appendRows writes back as it
// stands.
QString exactSelectSql(const QSqlDatabase &db, const QString &table, const QString &condition);

// Appends the row the query (an exactSelectSql) stands on and every row
// after it to `table` on `target`, through one prepared INSERT executed per row. The statement
// runs in whatever transaction is current on `target`. The first row the
// database refuses (a key violation, a value too long) ends the append with
// DatabaseError; rows appended before it stay in the current transaction.
// Returns the number of rows appended.
qint64 appendRows(SqlQuery &source, const QSqlDatabase &target, const QString &table);

} // namespace brindler::pricing
