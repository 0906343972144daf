#pragma once
// What the handheld commands need of a store's record in Mas_Store (Sys):
// its description for a count sheet's heading, its default price level for
// a synchronise. The dialogs take the same values from their store list.

#include <QSqlDatabase>
#include <QString>

namespace brindler::handheld {

struct StoreRecord {
    bool found = false;
    QString description;       // M_Desc
    QString defaultPriceLevel; // M_DefaultPrice
};

// Throws DatabaseError.
StoreRecord readStoreRecord(const QSqlDatabase &sys, const QString &store);

} // namespace brindler::handheld
