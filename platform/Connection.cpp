#include "Connection.h"

#include "Sql.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>
#include <QSqlError>
#include <QStringList>
#include <ibase.h>
#include <atomic>
#include <csignal>
#include <mutex>
#include <unistd.h>

namespace brindler {

namespace {

// The client's own root folder: messages, character sets (intl) and
// plugins live there.
QString stockClientRoot()
{
    const QStringList candidates =
        QDir(QStringLiteral("/usr/lib")).entryList({QStringLiteral("*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &sub : candidates) {
        const QString root = QStringLiteral("/usr/lib/%1/firebird/3.0").arg(sub);
        if (QFileInfo(root + QStringLiteral("/intl")).isDir())
            return root;
    }
    for (const QString &root : {QStringLiteral("/usr/lib/firebird/3.0"), QStringLiteral("/opt/firebird")})
        if (QFileInfo(root + QStringLiteral("/intl")).isDir())
            return root;
    return {};
}

// The embedded engine's default server mode opens a database file for one
// process only, so the window program, brindler-batch and a shop's isql
// could not work on a site at the same time. Before the client library
// starts, point it at a root folder of its own whose configuration shares
// files between processes, unless the environment already names one. The
// rest of the stock root (messages, character sets, plugins) is linked in.
void prepareEmbeddedEngine()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (qEnvironmentVariableIsSet("FIREBIRD"))
            return;
        const QString folder = QDir::temp().filePath(QStringLiteral("brindler-firebird-%1").arg(getuid()));
        // SuperClassic gives each connection its own page cache: a larger
        // one keeps the batch jobs' look-ups in memory.
        const QByteArray config = "# Written by Brindler: embedded databases shared between processes.\n"
                                  "ServerMode = SuperClassic\n"
                                  "DefaultDbCachePages = 8192\n";
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(QStringLiteral("firebird.conf"));
        QFile existing(path);
        if (!existing.open(QIODevice::ReadOnly) || existing.readAll() != config) {
            QSaveFile file(path);
            if (file.open(QIODevice::WriteOnly) && file.write(config) == config.size())
                file.commit();
        }
        const QString stock = stockClientRoot();
        if (!stock.isEmpty()) {
            const QDir stockDir(stock);
            for (const QString &entry : stockDir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
                if (entry == QLatin1String("firebird.conf"))
                    continue;
                const QString link = QDir(folder).filePath(entry);
                if (!QFileInfo(link).exists() && !QFileInfo(link).isSymLink())
                    QFile::link(stockDir.filePath(entry), link);
            }
        }
        qputenv("FIREBIRD", QFile::encodeName(folder));
    });
}

// The client library takes over SIGINT and SIGTERM when it starts, to shut
// its engine down, and then leaves the process running: a program asked to
// stop would go on. Once the library has started, the ordinary meaning of
// the two signals comes back; a process that ends mid-transaction leaves
// that transaction to be rolled back by the engine.
void restoreStopSignals()
{
    static std::once_flag once;
    std::call_once(once, [] {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    });
}

} // namespace

QSqlDatabase openConnection(const QString &connectionName, const ConnectionParams &params)
{
    prepareEmbeddedEngine();
    if (QSqlDatabase::contains(connectionName))
        closeConnection(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
    db.setDatabaseName(params.database);
    db.setUserName(params.user);
    db.setPassword(params.password);
    if (!params.charset.isEmpty())
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=") + params.charset);
    if (!db.open()) {
        const QString message = clientMessage(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw DatabaseError(message);
    }
    restoreStopSignals();
    return db;
}

QSqlDatabase openClone(const QString &source, const QString &name)
{
    QSqlDatabase db = QSqlDatabase::cloneDatabase(source, name);
    if (!db.open()) {
        const QString message = clientMessage(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw DatabaseError(message);
    }
    return db;
}

QString cloneName(const QString &source)
{
    static std::atomic<int> clones{0};
    return source + QStringLiteral("-clone-") + QString::number(++clones);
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

void createDatabase(const ConnectionParams &params, int pageSize)
{
    prepareEmbeddedEngine();
    // CREATE DATABASE has no parameters: every value is a quoted literal.
    const QString sql = QStringLiteral("CREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE %4 "
                                       "DEFAULT CHARACTER SET %5")
                            .arg(q(params.database), q(params.user), q(params.password))
                            .arg(pageSize)
                            .arg(params.charset.isEmpty() ? QStringLiteral("UTF8") : params.charset);
    const QByteArray text = sql.toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, text.constData(), SQL_DIALECT_V6, nullptr))
        throw DatabaseError(statusText(status), QStringLiteral("CREATE DATABASE ") + q(params.database));
    isc_detach_database(status, &db);
    restoreStopSignals();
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
