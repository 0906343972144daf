/*
 * Copies an executed query's result into report data: column names from its record, then each
 * remaining row fetched forward, with one value per column in column order.
 */
#include "QueryRows.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace brindler::report {

ReportData rowsOfQuery(QSqlQuery &query)
{
    const QSqlRecord record = query.record();
    QStringList columns;
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i);
    ReportData data(columns);
    while (query.next()) {
        QVariantList values;
        values.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            values << query.value(i);
        data.addRow(std::move(values));
    }
    return data;
}

} // namespace brindler::report
