/*
 * Reads one store's M_Desc and M_DefaultPrice from Mas_Store by its code. A code with no row gives
 * found == false and two empty strings; with several rows, only the first is read.
 */
#include "StoreRecord.h"

#include "Sql.h"

namespace brindler::handheld {

StoreRecord readStoreRecord(const QSqlDatabase &sys, const QString &store)
{
    SqlQuery query(sys);
    query.prepare(QStringLiteral("Select M_Desc, M_DefaultPrice From Mas_Store Where M_Code = ?"));
    query.bind(0, store).exec();
    StoreRecord record;
    if (query.next()) {
        record.found = true;
        record.description = query.text(0);
        record.defaultPriceLevel = query.text(1);
    }
    return record;
}

} // namespace brindler::handheld
