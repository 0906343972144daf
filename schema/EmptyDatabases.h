#pragma once
// The five empty databases of a new site. Creating a Firebird database and
// running its DDL takes a while, so each process does it once, into a
// private cache folder, and every further site gets copies of those files.
// With BRINDLER_EMPTY_DATABASE_CACHE set, processes share one such folder
// (keyed on the DDL), so only the first of them creates the databases.

#include <QString>

namespace brindler {

// Puts the five empty databases (file names of SiteDefaults) into folder.
// Throws DatabaseError when the engine refuses, std::runtime_error when a
// file cannot be copied.
void copyEmptyDatabases(const QString &folder);

} // namespace brindler
