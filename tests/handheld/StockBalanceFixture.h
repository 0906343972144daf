#pragma once
// A small stock take on an empty site: a handful of items with known
// codes, classification, costs and prices, their stock movement in two
// stores, and handheld files written through the site's Template.dbf.

#include "HandheldTemplate.h"
#include "TempSite.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <vector>

namespace brindler::test {

struct FixtureItem {
    QString plu;
    QString barcode;
    QString alu;
    QString desc;
    QVariant brand;       // null for an item without one
    double unitCost = 0;
};

// The comparison row of an item in a store.
struct ComparisonRow {
    double pcBalance = 0;
    double averageCost = 0;
    double pdaBalance = 0;
    bool operator==(const ComparisonRow &) const = default;
};

class StockTakeSite {
public:
    StockTakeSite();

    TempSite site;

    // Items P1..P6: brands B1/B2/B3 (P6 none), category C1, group G1,
    // department D1 (P5 has no department); P3 and P4 share barcode 999.
    static const std::vector<FixtureItem> &items();
    // Stores 001 and 002 with their movement: balances 10, -3, 0, 7 for
    // P1..P4 in 001, 50 for P1 in 002.
    void fillDefault();

    void addItem(const FixtureItem &item, const QVariant &department = QStringLiteral("D1"));
    void addMovement(const QString &store, const QString &plu, double balance, double averageCost);
    void addPrice(const QString &plu, const QString &level, double qty, double ofQty, double price);

    // Where handheld files go, and a file there of the records.
    QString handheldFolder() const;
    QString writeFile(const QString &name, const std::vector<HandheldRecord> &records);

    // The store's comparison rows by PLU code.
    QMap<QString, ComparisonRow> comparison(const QString &store);
    // Loads the store with full ranges (P6 and P5 stay out: null codes).
    void loadStore(const QString &store);
};

// A handheld record with a code and a quantity.
HandheldRecord counted(const QString &code, double quantity);

} // namespace brindler::test
