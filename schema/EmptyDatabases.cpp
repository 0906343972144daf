#include "EmptyDatabases.h"

#include "Connection.h"
#include "SchemaScripts.h"
#include "SiteDefaults.h"

#include <QDir>
#include <QFile>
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

const QString &cacheFolder()
{
    static std::unique_ptr<Cache> cache;
    static std::once_flag once;
    std::call_once(once, [] {
        auto fresh = std::make_unique<Cache>();
        if (!fresh->dir.isValid())
            throw std::runtime_error("Cannot create a temporary folder for the empty databases");
        createInto(fresh->dir.path());
        cache = std::move(fresh);
    });
    static const QString path = cache->dir.path();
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
