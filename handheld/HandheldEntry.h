#pragma once
// Keying a stock take on the PC: a code is looked up among the items
// prepared for the store's stock take (Mas_Stock_Take on His) or among all
// stock items (Mas_Stock on App), the item's description, unit cost and
// unit price at the price level are taken, and a line with the counted
// quantity is appended to the handheld file.

#include "CodeType.h"

#include <QString>
#include <QVariant>

namespace brindler {
class Databases;
class DbfTable;
}

namespace brindler::handheld {

// Where a keyed code is looked for.
enum class ItemScope { PreparedItems, AllItems };

enum class LookupOutcome { Found, CodeNotFound, NotPrepared };

// The entry line: the code, what the lookup filled in and the quantity.
struct EntryLine {
    QString code;
    QString description;
    double quantity = 0;
    double unitPrice = 0;
    QVariant unitCost;  // as the database returned it; null when the item has none
};

struct LookupResult {
    LookupOutcome outcome = LookupOutcome::Found;
    EntryLine line;  // code, description, unit price and cost when found
    QString message() const;  // "Code Not Found !", "Not A Prepared Item !" or empty
};

class HandheldEntry {
public:
    HandheldEntry(Databases &databases, QString store, QString priceLevel);

    const QString &store() const { return m_store; }
    const QString &priceLevel() const { return m_priceLevel; }

    // A keyed code in the code type's column. Throws DatabaseError.
    LookupResult lookUpCode(const QString &code, CodeType type, ItemScope scope) const;
    // A prepared item picked in the search list by its M_PluLinkID; the
    // line's code is the item's value in the code type's column (empty
    // when the item has none).
    LookupResult lookUpPicked(const QString &pluLinkId, CodeType type) const;

    // The search list over the store's prepared items (His).
    static QString searchListSql(const QString &store);

    // Appends the line when its quantity is not 0 and its code not empty;
    // returns whether it did. A unit cost that is null or not a number is
    // written as 0, so the counted line is kept. Throws DbfError.
    static bool appendLine(DbfTable &file, const EntryLine &line);

private:
    LookupResult fromPrepared(const QString &select, LookupOutcome missing, CodeType type) const;
    double preparedPrice(const QString &pluLinkId) const;
    double anyQuantityPrice(const QString &pluLinkId) const;

    Databases &m_databases;
    QString m_store;
    QString m_priceLevel;
};

} // namespace brindler::handheld
