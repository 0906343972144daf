/*
 * Lists a Firebird table's stored columns by joining the catalogue tables RDB$RELATION_FIELDS and
 * RDB$FIELDS and dropping computed fields, and quotes names for SQL.
 */
#include "StoredColumns.h"

#include "Sql.h"

namespace brindler::pricing {

QStringList storedColumns(const QSqlDatabase &db, const QString &table)
{
    SqlQuery query(db);
    query.setForwardOnly(true);
    // Trim strips the padding of the catalogue's fixed-width name columns.
    query.prepare(QStringLiteral("Select Trim(rf.RDB$FIELD_NAME) From RDB$RELATION_FIELDS rf "
                                 "Join RDB$FIELDS f On f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                                 "Where rf.RDB$RELATION_NAME = ? And f.RDB$COMPUTED_BLR Is Null "
                                 "Order By rf.RDB$FIELD_POSITION"));
    // Upper-casing lets a lower-case argument match names stored unquoted, which the catalogue
    // holds in upper case.
    query.bind(0, table.toUpper());
    query.exec();
    QStringList columns;
    while (query.next())
        columns << query.text(0);
    query.close();
    if (columns.isEmpty())
        throw DatabaseError(QStringLiteral("Table unknown: %1").arg(table));
    return columns;
}

QString quotedName(const QString &column)
{
    // Embedded quotes are doubled: a"b becomes "a""b".
    return QLatin1Char('"') + QString(column).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace brindler::pricing
