#pragma once
// Bulk insertion for site set-up: rows are collected per column and sent
// as one prepared statement with bound value lists (execBatch) in one
// transaction per chunk. QIBASE ties a prepared statement to the
// transaction current when it was prepared, so each chunk prepares anew.

#include <QLatin1String>
#include <QList>
#include <QStringList>
#include <QSqlDatabase>
#include <QVariant>
#include <initializer_list>

namespace brindler {

class BatchInsert {
public:
    BatchInsert(QSqlDatabase db, QLatin1String table, QList<QLatin1String> columns, int chunkRows = 5000);
    ~BatchInsert() noexcept(false);
    BatchInsert(const BatchInsert &) = delete;
    BatchInsert &operator=(const BatchInsert &) = delete;

    // One value per column, in the order given to the constructor.
    void add(std::initializer_list<QVariant> row);
    // Sends what is collected; the destructor calls it too.
    void flush();

    qint64 rowsWritten() const { return m_written; }

private:
    QSqlDatabase m_db;
    QString m_sql;
    QList<QVariantList> m_values;
    int m_pending = 0;
    int m_chunkRows;
    qint64 m_written = 0;
};

} // namespace brindler

namespace brindler {

// The plain (non-key) indexes of a database, named IX_*, switched off for
// a bulk load and rebuilt in one pass afterwards: far cheaper than keeping
// them up to date row by row. Only for a database no one else is using.
class DeferredIndexes {
public:
    explicit DeferredIndexes(QSqlDatabase db);
    // Rebuilds the indexes if rebuild() was not called (errors ignored).
    ~DeferredIndexes();
    DeferredIndexes(const DeferredIndexes &) = delete;
    DeferredIndexes &operator=(const DeferredIndexes &) = delete;

    void rebuild();

private:
    void setActive(bool active);
    QSqlDatabase m_db;
    QStringList m_names;
};

} // namespace brindler
