#pragma once
// The logins and access codes a new site starts with, read from the
// compiled-in site-defaults.ini (kept out of the code on purpose).

#include "SiteConfig.h"

#include <QString>
#include <array>

namespace brindler {

struct SiteDefaults {
    struct Database {
        QString file;       // relative to the site folder
        QString user;
        QString password;
    };
    std::array<Database, LogicalDbCount> databases;
    QString accessCode1;    // unlocks the update scripts
    QString accessCode2;    // opens the function-visibility list

    const Database &database(LogicalDb db) const { return databases[static_cast<int>(db)]; }

    static const SiteDefaults &get();
};

} // namespace brindler
