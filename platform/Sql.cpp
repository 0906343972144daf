#include "Sql.h"

#include <QSqlError>

namespace brindler {

DatabaseError::DatabaseError(const QString &message, const QString &statement)
    : std::runtime_error(message.toStdString()), m_message(message), m_statement(statement)
{
}

QString clientMessage(const QSqlError &error)
{
    const QString db = error.databaseText().trimmed();
    return db.isEmpty() ? error.text().trimmed() : db;
}

QString q(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString sqlDateText(const QDate &date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

QString qDate(const QDate &date)
{
    return q(sqlDateText(date));
}

SqlQuery::SqlQuery(const QSqlDatabase &db) : m_query(db) {}

SqlQuery &SqlQuery::exec(const QString &sql)
{
    m_sql = sql;
    if (!m_query.exec(sql))
        fail();
    return *this;
}

SqlQuery &SqlQuery::prepare(const QString &sql)
{
    m_sql = sql;
    if (!m_query.prepare(sql))
        fail();
    return *this;
}

SqlQuery &SqlQuery::bind(const QString &name, const QVariant &value)
{
    m_query.bindValue(name, value);
    return *this;
}

SqlQuery &SqlQuery::bind(int position, const QVariant &value)
{
    m_query.bindValue(position, value);
    return *this;
}

SqlQuery &SqlQuery::exec()
{
    if (!m_query.exec())
        fail();
    return *this;
}

SqlQuery &SqlQuery::execBatch()
{
    if (!m_query.execBatch())
        fail();
    return *this;
}

QString SqlQuery::text(int index) const
{
    QString s = m_query.value(index).toString();
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

QString SqlQuery::text(const QString &field) const
{
    QString s = m_query.value(field).toString();
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

int SqlQuery::countRows()
{
    int n = 0;
    while (m_query.next())
        ++n;
    return n;
}

QVariant SqlQuery::scalar(const QSqlDatabase &db, const QString &sql)
{
    SqlQuery query(db);
    query.setForwardOnly(true);
    query.exec(sql);
    return query.next() ? query.value(0) : QVariant();
}

void SqlQuery::fail() const
{
    throw DatabaseError(clientMessage(m_query.lastError()), m_sql);
}

Transaction::Transaction(QSqlDatabase db) : m_db(std::move(db))
{
    if (!m_db.transaction())
        throw DatabaseError(clientMessage(m_db.lastError()));
    m_active = true;
}

Transaction::~Transaction()
{
    if (m_active)
        m_db.rollback();
}

void Transaction::commit()
{
    if (!m_active)
        return;
    if (!m_db.commit())
        throw DatabaseError(clientMessage(m_db.lastError()));
    m_active = false;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    if (!m_db.rollback())
        throw DatabaseError(clientMessage(m_db.lastError()));
}

} // namespace brindler
