/*
 * Reads the highest codes that price presetting's To boxes start at, each with one Select First 1
 * over a descending order.
 */
#include "PresetRanges.h"

#include "Sql.h"

namespace brindler::pricing {

QString highestPluCode(const QSqlDatabase &app)
{
    return SqlQuery::scalar(app, QStringLiteral("Select First 1 M_PluCode From Mas_Stock "
                                                "Order By M_PluCode Desc, M_LinkCode Desc"))
        .toString();
}

QString highestCode(const QSqlDatabase &app, const QString &table)
{
    // This code is trimmed of its padding blanks; the PLU code above is returned as read.
    return SqlQuery::scalar(app, QStringLiteral("Select First 1 M_Code From ") + table +
                                     QStringLiteral(" Order By M_Code Desc"))
        .toString()
        .trimmed();
}

} // namespace brindler::pricing
