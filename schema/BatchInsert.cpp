/*
 * Loads rows in bulk around switched-off indexes. BatchInsert builds one parameterised Insert from
 * its table and column names, collects rows into per-column value lists and sends each chunk
 * through execBatch in its own transaction. DeferredIndexes turns the active IX_ indexes off when
 * built and back on in rebuild() or its destructor, so it must outlive the last flush of the
 * inserts it speeds up.
 */
#include "BatchInsert.h"

#include "Sql.h"

#include <QStringList>
#include <exception>
#include <stdexcept>

namespace brindler {

BatchInsert::BatchInsert(QSqlDatabase db, QLatin1String table, QList<QLatin1String> columns, int chunkRows)
    : m_db(std::move(db)), m_chunkRows(chunkRows)
{
    QStringList names;
    QStringList marks;
    for (QLatin1String column : columns) {
        names << column;
        marks << QStringLiteral("?");
    }
    // Names go in as given, unquoted; e.g. MAS_BRAND with M_CODE, M_DESC, M_ODESC gives Insert
    // Into MAS_BRAND (M_CODE, M_DESC, M_ODESC) Values (?, ?, ?).
    m_sql = QStringLiteral("Insert Into %1 (%2) Values (%3)").arg(table, names.join(QStringLiteral(", ")),
                                                                   marks.join(QStringLiteral(", ")));
    m_values.resize(columns.size());
}

BatchInsert::~BatchInsert() noexcept(false)
{
    // Rows still collected when an error unwinds the stack are dropped.
    if (std::uncaught_exceptions() == 0)
        flush();
}

void BatchInsert::add(std::initializer_list<QVariant> row)
{
    if (static_cast<qsizetype>(row.size()) != m_values.size())
        throw std::logic_error("BatchInsert: wrong number of values for " + m_sql.toStdString());
    int i = 0;
    for (const QVariant &value : row)
        m_values[i++].append(value);
    // With the default 5000, the 5000th add sends the chunk; a chunkRows of 1 or less sends every
    // row on its own.
    if (++m_pending >= m_chunkRows)
        flush();
}

void BatchInsert::flush()
{
    if (m_pending == 0)
        return;
    Transaction transaction(m_db);
    SqlQuery query(m_db);
    query.prepare(m_sql);
    for (int i = 0; i < m_values.size(); ++i)
        query.bind(i, m_values[i]);
    query.execBatch();
    query.close();
    transaction.commit();
    // The counts move only after the commit, so rowsWritten() covers committed rows and a chunk
    // that throws keeps its values pending.
    m_written += m_pending;
    m_pending = 0;
    for (QVariantList &list : m_values)
        list.clear();
}

} // namespace brindler

namespace brindler {

DeferredIndexes::DeferredIndexes(QSqlDatabase db) : m_db(std::move(db))
{
    SqlQuery query(m_db);
    // Only IX_ indexes that are active now are recorded, so rebuild() reactivates just those this
    // object switched off.
    query.exec(QStringLiteral("Select Trim(RDB$INDEX_NAME) From RDB$INDICES "
                              "Where RDB$INDEX_NAME Starting With 'IX_' And Coalesce(RDB$INDEX_INACTIVE, 0) = 0"));
    while (query.next())
        m_names << query.text(0);
    query.close();
    setActive(false);
}

DeferredIndexes::~DeferredIndexes()
{
    try {
        rebuild();
    } catch (const std::exception &) {
        // Unwinding from another error already: that one is reported.
    }
}

void DeferredIndexes::rebuild()
{
    setActive(true);
    m_names.clear();
}

void DeferredIndexes::setActive(bool active)
{
    // Index names come from the database's own catalogue, not from input.
    for (const QString &name : m_names) {
        Transaction transaction(m_db);
        SqlQuery(m_db).exec(QStringLiteral("Alter Index %1 %2").arg(name, active ? QStringLiteral("Active")
                                                                                   : QStringLiteral("Inactive")));
        transaction.commit();
    }
}

} // namespace brindler
