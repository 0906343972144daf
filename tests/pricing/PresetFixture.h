#pragma once
// A small shop for the price presetting tests, written straight into a
// site's App database: classification codes, items with known codes and
// costs, and their price rows.
//
//   item  plu   brand cat  group dept  cost   RETAIL rows (qty/ofqty: price, offer)
//   I1    P001  B1    C1   G1    D1    1.00   1/1: 1.99, 1.50    2/1: 3.50 (quantity break)
//   I2    P002  B1    C2   G1    D1    0      1/1: 5.00, null
//   I3    P003  B2    C1   G2    D2    2.50   1/1: 0 (zero price)
//   I4    P004  B2    C2   G2    D2    null   1/1: null price
//   I5    P005  B3    C3   G3    D3    4.00   none (MEMBER 1/1: 8.00 only)
//
// Level codes: RETAIL, MEMBER, LONGLEVEL1 (longer than six characters,
// rows for I1 and I2), EMPTY (no rows). Every item's M_Update starts at
// OldStamp.

#include "PriceTask.h"
#include "TempSite.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace brindler::test {

inline const QDateTime PresetOldStamp{QDate(2001, 2, 3), QTime(4, 5, 6)};

void buildPresetShop(const QSqlDatabase &app);

// The price row of an item at a level and quantity rule, or nothing.
std::optional<pricing::PriceValues> readPriceRow(const QSqlDatabase &app, const QString &item, const QString &level,
                                                 double qty = 1);
// Items whose M_Update is no longer PresetOldStamp, in key order.
QStringList presetStampedItems(const QSqlDatabase &app);

// The stamp columns of a price row: user, time, old value, source.
struct PriceStampColumns {
    QVariant user, when, oldValue, from;
};
PriceStampColumns readStamp(const QSqlDatabase &app, const QString &item, const QString &level, bool offer);

// The history columns of an item's log row on His; nullopt inside when null.
struct HistoryColumns {
    bool exists = false;
    std::optional<QString> price;
    std::optional<QString> offer;
};
HistoryColumns readHistory(const QSqlDatabase &his, const QString &item);
int logRowCount(const QSqlDatabase &his);

} // namespace brindler::test
