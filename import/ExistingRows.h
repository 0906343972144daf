#pragma once
// What the App tables already hold, read once before the first line so that
// no line re-reads a table: item codes and keys, category and department
// codes, and the items that already have a link to the chosen supplier or a
// unit price at the chosen level. Codes compare as the database compares
// them: case matters, trailing blanks do not.

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

namespace brindler::import {

class CodeSet {
public:
    bool contains(const QString &code) const { return m_keys.contains(keyOf(code)); }
    void add(const QString &code) { m_keys.insert(keyOf(code)); }
    qsizetype size() const { return m_keys.size(); }

    // `code` without trailing blanks, as the database compares it.
    static QString keyOf(const QString &code);

private:
    QSet<QString> m_keys;
};

struct ExistingRows {
    CodeSet stockCodes;      // Mas_Stock.M_PluCode
    CodeSet stockKeys;       // Mas_Stock.M_PluLinkID
    CodeSet categories;      // Mas_Category.M_Code
    CodeSet departments;     // Mas_Department.M_Code
    CodeSet supplierCodes;   // Mas_Stock_Supp.M_PluCode of the supplier
    CodeSet supplierKeys;    // Mas_Stock_Supp.M_PluLinkID of the supplier
    CodeSet priceCodes;      // Mas_Stock_Price.M_PluCode, unit price of the level
    CodeSet priceKeys;       // Mas_Stock_Price.M_PluLinkID, unit price of the level

    // The supplier and price sets stay empty when their code is empty.
    // Throws DatabaseError.
    static ExistingRows read(const QSqlDatabase &app, const QString &supplier, const QString &priceLevel);
};

// Character widths of the text columns the import writes, read from the
// database's own catalogue, so that a check run can tell which value would
// not fit without trying it.
class ColumnWidths {
public:
    // Throws DatabaseError.
    static ColumnWidths read(const QSqlDatabase &app);
    // Characters the column takes; 0 when it is unknown or unbounded.
    int of(const QString &table, const QString &column) const;

private:
    QHash<QString, int> m_widths; // "TABLE.COLUMN"
};

} // namespace brindler::import
