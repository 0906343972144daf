#include "Connection.h"

#include "Sql.h"

#include <QSqlError>
#include <QStringList>
#include <ibase.h>

namespace brindler {

QSqlDatabase openConnection(const QString &connectionName, const ConnectionSpec &spec)
{
    if (QSqlDatabase::contains(connectionName))
        closeConnection(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
    db.setDatabaseName(spec.database);
    db.setUserName(spec.user);
    db.setPassword(spec.password);
    if (!spec.charset.isEmpty())
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=") + spec.charset);
    if (!db.open()) {
        const QString message = clientMessage(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw DatabaseError(message);
    }
    return db;
}

void closeConnection(const QString &connectionName)
{
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

namespace {

QString statusText(const ISC_STATUS *status)
{
    QStringList parts;
    char buffer[1024];
    const ISC_STATUS *p = status;
    while (fb_interpret(buffer, sizeof buffer, &p))
        parts << QString::fromLocal8Bit(buffer);
    return parts.join(QLatin1Char(' '));
}

} // namespace

void createDatabase(const ConnectionSpec &spec, int pageSize)
{
    // CREATE DATABASE has no parameters: every value is a quoted literal.
    const QString sql = QStringLiteral("CREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE %4 "
                                       "DEFAULT CHARACTER SET %5")
                            .arg(q(spec.database), q(spec.user), q(spec.password))
                            .arg(pageSize)
                            .arg(spec.charset.isEmpty() ? QStringLiteral("UTF8") : spec.charset);
    const QByteArray text = sql.toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, text.constData(), SQL_DIALECT_V6, nullptr))
        throw DatabaseError(statusText(status), QStringLiteral("CREATE DATABASE ") + q(spec.database));
    isc_detach_database(status, &db);
}

void runScript(const QSqlDatabase &db, const QString &script)
{
    QStringList statements;
    QString current;
    for (const QString &line : script.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--")))
            continue;
        current += line + QLatin1Char('\n');
        if (trimmed.endsWith(QLatin1Char(';'))) {
            current = current.trimmed();
            current.chop(1);
            statements << current;
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();

    // DDL must be committed before the next statement can use a new table.
    for (const QString &statement : statements) {
        Transaction transaction(db);
        SqlQuery(db).exec(statement);
        transaction.commit();
    }
}

} // namespace brindler
