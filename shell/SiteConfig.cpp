/*
 * Turns Site.ini into one set of connection parameters per logical database. The five sections are
 * read in enum order. The first missing file, unreadable file, empty DATABASE or empty USER
 * throws, so a config is returned only when all five sections are complete.
 */
#include "SiteConfig.h"

#include "IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>

namespace brindler {

QString logicalDbName(LogicalDb db)
{
    // Indexed by the enum value, so this order must stay App, Stk, His, Sys, Tmp.
    static const char *const names[] = {"App", "Stk", "His", "Sys", "Tmp"};
    return QString::fromLatin1(names[static_cast<int>(db)]);
}

QString aliasOf(LogicalDb db)
{
    return QStringLiteral("Tavo") + logicalDbName(db);
}

bool isServerDatabase(const QString &database)
{
    const qsizetype colon = database.indexOf(QLatin1Char(':'));
    // "srv:/data/a.gdb" has its colon at 3, so it names a server. "/data/a.gdb" has no colon and
    // ":x" has it at 0, so both are files. A leading "/" also makes "/a:b" a file.
    return colon > 0 && !database.startsWith(QLatin1Char('/'));
}

SiteConfig SiteConfig::load(const QString &programFolder)
{
    const QString path = QDir(programFolder).filePath(SiteIniName);
    const QFileInfo info(path);
    if (!info.exists())
        throw SiteConfigError(QCoreApplication::translate("SiteConfig", "Site settings file not found: %1").arg(path));
    if (!info.isReadable())
        throw SiteConfigError(
            QCoreApplication::translate("SiteConfig", "Site settings file cannot be read: %1").arg(path));

    const IniFile ini(path);
    SiteConfig config;
    config.programFolder = programFolder;
    for (LogicalDb db : AllLogicalDbs) {
        const QString section = aliasOf(db);
        ConnectionParams &params = config.connections[static_cast<int>(db)];
        QString database = ini.readString(section, QStringLiteral("DATABASE"));
        if (db == LogicalDb::Tmp && database.isEmpty())
            database = TmpDatabaseFile;
        if (database.isEmpty())
            throw SiteConfigError(
                QCoreApplication::translate("SiteConfig", "%1: section [%2] has no DATABASE").arg(path, section));
        if (!isServerDatabase(database))
            database = QDir(programFolder).absoluteFilePath(database);
        if (db == LogicalDb::Tmp) {
            const QString server = ini.readString(section, QStringLiteral("SERVER"));
            // Only a file path gets the prefix: SERVER "srv" turns "/prog/TavoTmp.gdb" into
            // "srv:/prog/TavoTmp.gdb". A DATABASE that already names a server is left alone.
            if (!server.isEmpty() && !isServerDatabase(database))
                database = server + QLatin1Char(':') + database;
        }
        params.database = database;
        params.user = ini.readString(section, QStringLiteral("USER"));
        params.password = ini.readString(section, QStringLiteral("PASSWORD"));
        params.charset = ini.readString(section, QStringLiteral("CHARSET"), QStringLiteral("UTF8"));
        if (params.user.isEmpty())
            throw SiteConfigError(
                QCoreApplication::translate("SiteConfig", "%1: section [%2] has no USER").arg(path, section));
    }
    return config;
}

} // namespace brindler
