/*
 * Reads a table's stored columns from the Firebird catalogue, builds a SELECT that reads time
 * columns as text, and appends the rows of such a query to a table by position through one
 * prepared INSERT. storedColumns feeds both exactSelectSql and appendRows, so a time leaves as
 * VARCHAR(32) text and goes back in through a matching cast.
 */
#include "BatchAppend.h"

#include <QSqlRecord>

namespace brindler::pricing {

namespace {

// Names come from the database's catalogue, quoted as identifiers.
QString quotedName(const QString &column)
{
    // Inner double quotes are doubled: a column My"Col becomes "My""Col".
    return QLatin1Char('"') + QString(column).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Wide enough for "YYYY-MM-DD HH:MM:SS.ffff".
const QString TimeText = QStringLiteral("VARCHAR(32)");

} // namespace

std::vector<StoredColumn> storedColumns(const QSqlDatabase &db, const QString &table)
{
    // RDB$FIELD_TYPE 13 is TIME, 35 TIMESTAMP.
    SqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("Select Trim(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE From RDB$RELATION_FIELDS rf "
                                 "Join RDB$FIELDS f On f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                                 "Where rf.RDB$RELATION_NAME = ? And f.RDB$COMPUTED_BLR Is Null "
                                 "Order By rf.RDB$FIELD_POSITION"));
    // The table is matched upper-cased and the names are trimmed, since the catalogue pads its
    // name fields with blanks.
    query.bind(0, table.toUpper());
    query.exec();
    std::vector<StoredColumn> columns;
    while (query.next()) {
        const int type = query.value(1).toInt();
        columns.push_back({query.text(0), type == 13 || type == 35});
    }
    if (columns.empty())
        throw DatabaseError(QStringLiteral("Table unknown: %1").arg(table));
    return columns;
}

QString exactSelectSql(const QSqlDatabase &db, const QString &table, const QString &condition)
{
    QStringList list;
    for (const StoredColumn &column : storedColumns(db, table)) {
        const QString name = quotedName(column.name);
        // The alias keeps the column's own name, so the result still lines up with the table
        // column for column.
        list << (column.time ? QStringLiteral("Cast(%1 As %2) As %1").arg(name, TimeText) : name);
    }
    return QStringLiteral("Select %1 From %2 Where %3").arg(list.join(QStringLiteral(", ")), table, condition);
}

qint64 appendRows(SqlQuery &source, const QSqlDatabase &target, const QString &table)
{
    // The do-while below appends the current row first, so a query not standing on a row appends
    // nothing.
    if (!source.raw().isValid())
        return 0;
    const std::vector<StoredColumn> all = storedColumns(target, table);
    // Only the columns both sides have are written: a table of five columns fed by a query of four
    // gets its first four, and the fifth is not named in the INSERT.
    const int count = std::min<int>(int(all.size()), source.raw().record().count());
    QStringList names;
    QStringList marks;
    for (int i = 0; i < count; ++i) {
        names << quotedName(all[size_t(i)].name);
        // A time arrives as its exact text; the database converts it back.
        marks << (all[size_t(i)].time ? QStringLiteral("Cast(? As %1)").arg(TimeText) : QStringLiteral("?"));
    }

    SqlQuery insert(target);
    insert.prepare(QStringLiteral("Insert Into %1 (%2) Values (%3)")
                       .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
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
