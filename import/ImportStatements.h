#pragma once
// The inserts of the stock import, prepared once per run of lines that one
// transaction carries (a prepared statement belongs to the transaction it
// was prepared in). Every value is bound; nothing of the file reaches the
// SQL text.

#include "ImportLine.h"
#include "ItemDefaults.h"
#include "Sql.h"

#include <QDateTime>

namespace brindler::import {

class ImportStatements {
public:
    // Starts a transaction on App and prepares the inserts the run needs.
    ImportStatements(const QSqlDatabase &app, bool supplierLinks, bool priceRows);

    // Mas_Stock: the line's values, the defaults, `now` as creation and
    // update time.
    void insertItem(const ImportLine &line, const ItemDefaults &defaults, const QDateTime &now);
    // Mas_Category / Mas_Department with M_Code and M_Desc = the code.
    void insertCategory(const QString &code);
    void insertDepartment(const QString &code);
    // Mas_Stock_Supp: the item linked to the supplier at row and column 0.
    void insertSupplierLink(const ImportLine &line, const QString &supplier);
    // Mas_Stock_Price: the item's zero unit price at the level, with no offer.
    void insertPriceRow(const ImportLine &line, const QString &level);

    // A line's rows go in as a whole or not at all: beginLine() marks the
    // start of a line, undoLine() takes back what the line inserted so far.
    void beginLine();
    void undoLine();

    // Commits, or (for a check) rolls back, what was inserted; the
    // statements are done with.
    void commit();
    void rollback();

private:
    void closeStatements();
    Transaction m_transaction;
    SqlQuery m_item;
    SqlQuery m_category;
    SqlQuery m_department;
    SqlQuery m_supplier;
    SqlQuery m_price;
};

} // namespace brindler::import
