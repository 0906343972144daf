#pragma once
// The stores of Mas_Store as the posting dialogs list them, and the store
// condition that the store selection returns.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

namespace brindler::posting {

struct StoreRow {
    QString code;         // M_Code without the padding of the fixed-width column
    QString description;  // M_Desc
    bool ticked = true;

    // "S001 Main Street": the progress dialog's store text.
    QString caption() const { return code + QLatin1Char(' ') + description; }
};

// "Select M_Code, M_desc From Mas_Store" / "Order by M_Code" on Sys, every
// row ticked as given. Throws DatabaseError.
std::vector<StoreRow> loadStores(const QSqlDatabase &sys, bool ticked = true);

// The store condition for the ticked stores, in list order:
// " And ( Sdtl_Store='A' OR  Sdtl_Store='B') ", or the empty text when no
// store is ticked. Codes are quoted with q.
QString storeCondition(const std::vector<StoreRow> &stores);
QString storeCondition(const QStringList &tickedCodes);

} // namespace brindler::posting
