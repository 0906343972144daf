#pragma once
// Site.ini: where the five logical databases of a site are and how to log
// in. One section per alias (TavoApp, TavoStk, TavoHis, TavoSys, TavoTmp)
// with DATABASE, USER, PASSWORD and CHARSET; TavoTmp may add SERVER to
// reach its file through a Firebird server instead of the embedded engine.
// The file is created readable by its owner only: it holds passwords.

#include "Connection.h"

#include <QString>
#include <array>
#include <stdexcept>

namespace brindler {

enum class LogicalDb { App = 0, Stk, His, Sys, Tmp };
inline constexpr int LogicalDbCount = 5;
inline constexpr std::array<LogicalDb, LogicalDbCount> AllLogicalDbs{
    LogicalDb::App, LogicalDb::Stk, LogicalDb::His, LogicalDb::Sys, LogicalDb::Tmp};

// "App", "Stk", ...
QString logicalDbName(LogicalDb db);
// "TavoApp", "TavoStk", ... : the Site.ini section of a logical database.
QString aliasOf(LogicalDb db);

inline const QString SiteIniName = QStringLiteral("Site.ini");
inline const QString TmpDatabaseFile = QStringLiteral("TavoTmp.gdb");

class SiteConfigError : public std::runtime_error {
public:
    explicit SiteConfigError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

struct SiteConfig {
    QString programFolder;
    std::array<ConnectionParams, LogicalDbCount> connections;

    const ConnectionParams &params(LogicalDb db) const { return connections[static_cast<int>(db)]; }

    // Reads programFolder/Site.ini. A missing or unreadable file, or an
    // alias without DATABASE, throws SiteConfigError naming the file.
    // Relative database paths are taken below programFolder.
    static SiteConfig load(const QString &programFolder);
};

// True for "host:path" and "host/port:path" (a server); false for a file path.
bool isServerDatabase(const QString &database);

} // namespace brindler
