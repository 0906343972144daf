#include "BatchAppend.h"

#include <QSqlRecord>

namespace brindler::pricing {

QStringList tableColumns(const QSqlDatabase &db, const QString &table)
{
    SqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("Select Trim(rf.RDB$FIELD_NAME) From RDB$RELATION_FIELDS rf "
                                 "Join RDB$FIELDS f On f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                                 "Where rf.RDB$RELATION_NAME = ? And f.RDB$COMPUTED_BLR Is Null "
                                 "Order By rf.RDB$FIELD_POSITION"));
    query.bind(0, table.toUpper());
    query.exec();
    QStringList columns;
    while (query.next())
        columns << query.text(0);
    if (columns.isEmpty())
        throw DatabaseError(QStringLiteral("Table unknown: %1").arg(table));
    return columns;
}

qint64 appendRows(SqlQuery &source, const QSqlDatabase &target, const QString &table)
{
    if (!source.raw().isValid())
        return 0;
    const QStringList all = tableColumns(target, table);
    const int count = std::min<int>(int(all.size()), source.raw().record().count());
    const QStringList columns = all.mid(0, count);
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    // Names come from the database's catalogue, quoted as identifiers.
    QStringList quoted;
    for (const QString &column : columns)
        quoted << QLatin1Char('"') + QString(column).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                      QLatin1Char('"');

    SqlQuery insert(target);
    insert.prepare(QStringLiteral("Insert Into %1 (%2) Values (%3)")
                       .arg(table, quoted.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    qint64 appended = 0;
    do {
        for (int i = 0; i < count; ++i)
            insert.bind(i, source.value(i));
        insert.exec();
        ++appended;
    } while (source.next());
    insert.close();
    return appended;
}

} // namespace brindler::pricing
