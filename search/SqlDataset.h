#pragma once
// A query dataset: an SQL text on one connection, run into a read-only
// item model. The text may hold parameters written :NAME; their values are
// bound (never spliced into the text) and found without regard to case, so
// they survive the search's upper-casing of the text. Text columns come
// without the trailing blanks of fixed-length CHAR columns.

#include "LookupDataset.h"

#include <QMap>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <memory>

namespace brindler {

class SqlDataset : public LookupDataset {
    Q_OBJECT
public:
    explicit SqlDataset(QObject *parent = nullptr);
    SqlDataset(const QSqlDatabase &db, const QString &sql, QObject *parent = nullptr);
    ~SqlDataset() override;

    void setDatabase(const QSqlDatabase &db);
    QSqlDatabase database() const { return m_db; }

    QString sqlText() const { return m_sql; }
    // Closes the dataset and takes the new text; open() runs it.
    void setSqlText(const QString &sql);

    // Value of parameter :name for the next open(); a parameter without a
    // value is bound as null.
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;

    bool isOpen() const override { return m_open; }
    // Runs the text. Throws DatabaseError with the client's message (the
    // dataset then stays closed).
    void open() override;
    void close() override;
    QAbstractItemModel *model() const override;
    QList<FieldDef> fields() const override;
    bool isQuery() const override { return true; }

private:
    QSqlDatabase m_db;
    QString m_sql;
    QMap<QString, QVariant> m_params; // upper-case names
    std::unique_ptr<QSqlQueryModel> m_model;
    QList<FieldDef> m_fields;
    bool m_open = false;
};

// The text with every :NAME parameter outside quotes replaced by "?", and
// the names in order of appearance.
struct PositionalSql {
    QString text;
    QStringList names;
};
PositionalSql toPositional(const QString &sql);

} // namespace brindler
