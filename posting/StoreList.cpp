/*
 * Reads the store master from Sys into rows, and builds the SQL text that limits Sdtl_Store to the
 * ticked stores.
 */
#include "StoreList.h"

#include "Sql.h"

namespace brindler::posting {

std::vector<StoreRow> loadStores(const QSqlDatabase &sys, bool ticked)
{
    SqlQuery qryStore(sys);
    qryStore.setForwardOnly(true);
    qryStore.exec(QStringLiteral("Select M_Code, M_desc From Mas_Store\r\nOrder by M_Code"));
    std::vector<StoreRow> stores;
    while (qryStore.next())
        stores.push_back({qryStore.text(0), qryStore.value(1).toString(), ticked});
    return stores;
}

QString storeCondition(const QStringList &tickedCodes)
{
    QString result;
    for (const QString &code : tickedCodes)
        result += QStringLiteral(" Sdtl_Store=") + q(code) + QStringLiteral(" OR ");
    // With no codes the empty text is returned, and no " And ( ) " is produced.
    if (result.isEmpty())
        return result;
    // Removes the trailing " OR " (four characters); the double space between terms stays.
    result.chop(4);
    return QStringLiteral(" And (") + result + QStringLiteral(") ");
}

QString storeCondition(const std::vector<StoreRow> &stores)
{
    QStringList codes;
    for (const StoreRow &store : stores)
        if (store.ticked)
            codes << store.code;
    return storeCondition(codes);
}

} // namespace brindler::posting
