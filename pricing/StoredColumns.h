#pragma once
// The stored columns of a table as the site's database defines them.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace brindler::pricing {

// The table's columns in their defined order, computed columns left out,
// read from the database's own catalogue: a site's table may carry columns
// the program does not name. Throws DatabaseError when the table does not
// exist there.
QStringList storedColumns(const QSqlDatabase &db, const QString &table);

// A column name quoted as an SQL identifier.
QString quotedName(const QString &column);

} // namespace brindler::pricing
