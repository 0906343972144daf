#pragma once
// Report rows from an executed query: its column names and every row from
// the current position on, fetched forward. The caller runs the query on
// whatever connection it chooses; the report reads only the results.

#include "ReportData.h"

class QSqlQuery;

namespace brindler::report {

ReportData rowsOfQuery(QSqlQuery &query);

} // namespace brindler::report
