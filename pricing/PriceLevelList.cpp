/*
 * Reads Mas_PriceLevel on App in two ways: the full list in M_Code order, with code, desc and
 * odesc taken by the catalogue's column names, and a one-row check of whether a given code exists.
 */
#include "PriceLevelList.h"

#include "Catalogue.h"
#include "Sql.h"

namespace brindler::pricing {

namespace L = cat::MasPriceLevel;

QString priceLevelListSql()
{
    return QStringLiteral("Select\r\n*\r\nFrom\r\nMas_PriceLevel\r\nOrder By\r\nM_Code");
}

std::vector<PriceLevel> loadPriceLevels(const QSqlDatabase &app)
{
    SqlQuery query(app);
    query.setForwardOnly(true);
    query.exec(priceLevelListSql());
    std::vector<PriceLevel> levels;
    while (query.next())
        levels.push_back({query.text(QString(L::Code)), query.text(QString(L::Desc)), query.text(QString(L::ODesc))});
    return levels;
}

bool isPriceLevel(const QSqlDatabase &app, const QString &code)
{
    SqlQuery query(app);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("Select 1 From Mas_PriceLevel Where M_Code = ?"));
    query.bind(0, code);
    query.exec();
    // next() is true only when the check found a row, so an unknown code gives false.
    return query.next();
}

} // namespace brindler::pricing
