/*
 * Keeps one named connection per logical database and one shell query bound to each. Every
 * Databases object gets its own name prefix. open drops the old query, opens the connection and
 * binds a new query to it. db reopens a connection whose server was lost and rebuilds its query,
 * and query passes through db first, so a lost connection is reopened before its query is handed
 * out.
 */
#include "Databases.h"

#include <QAtomicInt>
#include <QSqlError>

namespace brindler {

namespace {
// Numbers the Databases objects made in this process, starting at 0, so their prefixes run
// brindler0., brindler1., … and two objects never share connection names.
QAtomicInt instanceCounter;
}

Databases::Databases(SiteConfig config)
    : m_config(std::move(config)),
      m_prefix(QStringLiteral("brindler%1.").arg(instanceCounter.fetchAndAddRelaxed(1)))
{
}

Databases::~Databases()
{
    // The queries are released before the connections they were made on are closed.
    for (auto &query : m_queries)
        query.reset();
    for (LogicalDb which : AllLogicalDbs)
        if (QSqlDatabase::contains(connectionName(which)))
            closeConnection(connectionName(which));
}

QString Databases::connectionName(LogicalDb which) const
{
    return m_prefix + logicalDbName(which);
}

void Databases::open(LogicalDb which)
{
    // The old query goes first. If openConnection then throws, the slot stays empty and query()
    // reports the database as not open.
    m_queries[static_cast<int>(which)].reset();
    const QSqlDatabase opened = openConnection(connectionName(which), m_config.params(which));
    m_queries[static_cast<int>(which)] = std::make_unique<SqlQuery>(opened);
}

void Databases::openAliases()
{
    for (LogicalDb which : {LogicalDb::App, LogicalDb::Stk, LogicalDb::His, LogicalDb::Sys})
        open(which);
}

void Databases::openTmp()
{
    open(LogicalDb::Tmp);
}

void Databases::openAll()
{
    openAliases();
    openTmp();
}

QSqlDatabase Databases::db(LogicalDb which)
{
    QSqlDatabase connection = QSqlDatabase::database(connectionName(which), false);
    if (connection.isValid() && wasConnectionLost(connection.driver())) {
        // The same connection is opened again, so that every copy of it
        // (queries, the dialogs' handles) works again.
        connection.close();
        if (!connection.open())
            throw DatabaseError(clientMessage(connection.lastError()));
        // After the reopen, only a slot that already held a query gets a new one on the reopened
        // handle; an empty slot stays empty.
        forgetConnectionLoss(connection.driver());
        // A query keeps the handle of the connection it was made on.
        if (auto &query = m_queries[static_cast<int>(which)])
            query = std::make_unique<SqlQuery>(connection);
    }
    return connection;
}

bool Databases::isOpen(LogicalDb which) const
{
    return QSqlDatabase::contains(connectionName(which)) &&
           QSqlDatabase::database(connectionName(which), false).isOpen();
}

SqlQuery &Databases::query(LogicalDb which)
{
    // db is called only for a connection name that exists, and only for its side effect of
    // reopening a lost connection; its result is not used.
    if (QSqlDatabase::contains(connectionName(which)))
        db(which);  // opened afresh first when its server went away
    auto &query = m_queries[static_cast<int>(which)];
    if (!query)
        throw DatabaseError(QStringLiteral("The %1 database is not open.").arg(logicalDbName(which)));
    return *query;
}

} // namespace brindler
