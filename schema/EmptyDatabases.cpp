#include "EmptyDatabases.h"

#include "Connection.h"
#include "SchemaScripts.h"
#include "SiteDefaults.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace brindler {

namespace {

// Each database is created as the user Site.ini names for it: the embedded
// engine skips passwords but checks SQL privileges, and the owner has them.
void createInto(const QString &folder)
{
    const SiteDefaults &defaults = SiteDefaults::get();
    for (LogicalDb db : AllLogicalDbs) {
        const auto &entry = defaults.database(db);
        ConnectionParams params;
        params.database = QDir(folder).filePath(entry.file);
        params.user = entry.user;
        params.password = entry.password;
        createDatabase(params);

        const QString connection = QStringLiteral("brindler.schema.") + logicalDbName(db);
        runScript(openConnection(connection, params), ddlScript(db));
        closeConnection(connection);
    }
}

struct Cache {
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/brindler-empty-XXXXXX")};
};

// What the empty databases are made of: the DDL and the files and owners
// they are created with. A shared copy made of other DDL is never used.
QString buildKey()
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const SiteDefaults &defaults = SiteDefaults::get();
    for (LogicalDb db : AllLogicalDbs) {
        const auto &entry = defaults.database(db);
        hash.addData(QStringList{entry.file, entry.user, ddlScript(db)}.join(QChar(0)).toUtf8());
    }
    return QString::fromLatin1(hash.result().toHex().left(16));
}

// BRINDLER_EMPTY_DATABASE_CACHE names a folder that processes share (the
// test suites set it): the first process to need the databases creates
// them in a folder of its own and renames it into place, so a copy in the
// shared folder is always whole, and every later process copies it.
QString sharedFolder()
{
    const QString root = qEnvironmentVariable("BRINDLER_EMPTY_DATABASE_CACHE");
    if (root.isEmpty())
        return {};
    const QString ready = QDir(root).filePath(buildKey());
    if (QFileInfo::exists(ready))
        return ready;
    QDir().mkpath(root);
    QTemporaryDir building(QDir(root).filePath(QStringLiteral("building-XXXXXX")));
    if (!building.isValid())
        return {};
    createInto(building.path());
    // Another process may have won the race: its copy is as good.
    if (QDir().rename(building.path(), ready))
        building.setAutoRemove(false);
    return QFileInfo::exists(ready) ? ready : QString();
}

const QString &cacheFolder()
{
    static std::unique_ptr<Cache> cache;
    static QString shared;
    static std::once_flag once;
    std::call_once(once, [] {
        shared = sharedFolder();
        if (!shared.isEmpty())
            return;
        auto fresh = std::make_unique<Cache>();
        if (!fresh->dir.isValid())
            throw std::runtime_error("Cannot create a temporary folder for the empty databases");
        createInto(fresh->dir.path());
        cache = std::move(fresh);
    });
    static const QString path = shared.isEmpty() ? cache->dir.path() : shared;
    return path;
}

} // namespace

void copyEmptyDatabases(const QString &folder)
{
    const QString &source = cacheFolder();
    for (LogicalDb db : AllLogicalDbs) {
        const QString file = SiteDefaults::get().database(db).file;
        const QString target = QDir(folder).filePath(file);
        if (!QFile::copy(QDir(source).filePath(file), target))
            throw std::runtime_error(QStringLiteral("Cannot copy the empty database to %1").arg(target).toStdString());
    }
}

} // namespace brindler
