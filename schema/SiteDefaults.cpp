/*
 * Reads the built-in site defaults once per process and serves them through SiteDefaults::get.
 * load copies the resource into a temporary folder, because IniFile reads only real files, then
 * reads one section per logical database and the ACCESS section.
 */
#include "SiteDefaults.h"

#include "IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace brindler {

namespace {

SiteDefaults load()
{
    // IniFile reads real files only: read a copy of the resource.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site-defaults.ini"));
    if (!dir.isValid() || !QFile::copy(QStringLiteral(":/schema/site-defaults.ini"), path))
        throw std::runtime_error("Cannot read the built-in site defaults");
    const IniFile ini(path);

    SiteDefaults defaults;
    for (LogicalDb db : AllLogicalDbs) {
        const QString section = aliasOf(db);
        // Indexed by the enum's value, as SiteDefaults::database reads it.
        auto &entry = defaults.databases[static_cast<int>(db)];
        entry.file = ini.readString(section, QStringLiteral("DATABASE"));
        entry.user = ini.readString(section, QStringLiteral("USER"));
        entry.password = ini.readString(section, QStringLiteral("PASSWORD"));
    }
    defaults.accessCode1 = ini.readString(QStringLiteral("ACCESS"), QStringLiteral("LEVEL_1"));
    defaults.accessCode2 = ini.readString(QStringLiteral("ACCESS"), QStringLiteral("LEVEL_2"));
    return defaults;
}

} // namespace

const SiteDefaults &SiteDefaults::get()
{
    // Function-local static: loaded on the first call, once even when first calls are concurrent;
    // if load throws, the next call tries again.
    static const SiteDefaults defaults = load();
    return defaults;
}

} // namespace brindler
