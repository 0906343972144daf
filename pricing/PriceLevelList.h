#pragma once
// The price level list of Mas_PriceLevel (App): what the level boxes of the
// copy and delete dialog offer, and what brindler-batch checks typed codes
// against.

#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace brindler::pricing {

struct PriceLevel {
    QString code;
    QString desc;
    QString odesc;
};

// "Select" / "*" / "From" / "Mas_PriceLevel" / "Order By" / "M_Code", one
// line each.
QString priceLevelListSql();

// Every level in code order. Throws DatabaseError.
std::vector<PriceLevel> loadPriceLevels(const QSqlDatabase &app);

// Whether Mas_PriceLevel defines the code (compared as the database
// compares it). Throws DatabaseError.
bool isPriceLevel(const QSqlDatabase &app, const QString &code);

} // namespace brindler::pricing
