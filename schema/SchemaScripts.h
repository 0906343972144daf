#pragma once
// The DDL of the five databases, compiled in from schema/ddl/*.sql.

#include "SiteConfig.h"

#include <QString>

namespace brindler {

// The script that creates every table and index of one logical database,
// in the form brindler::runScript takes.
QString ddlScript(LogicalDb db);

} // namespace brindler
