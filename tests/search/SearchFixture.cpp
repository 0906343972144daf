/*
 * Builds one temporary site on the first request and shares it with every search test for the rest
 * of the program. The site starts empty; the brand rows are then added to App, the stores to Sys
 * and their terminals to App. appDb and sysDb both go through searchSite, so whichever is called
 * first builds the site. A gtest global environment owns the site and destroys it in its TearDown
 * at the end of the run.
 */
#include "SearchFixture.h"

#include "Catalogue.h"
#include "Databases.h"
#include "Sql.h"

#include <gtest/gtest.h>
#include <memory>

namespace brindler::test {

namespace {

// All six rows go in within one transaction and are committed once. The values are bound as
// parameters, so the quote in O'NEIL needs no doubling.
void fillBrands(const QSqlDatabase &db)
{
    const char *rows[][3] = {
        {"AD", "Adidas", "ad sport"},   {"ADM", "Admiral", "admiral uk"},  {"BATA", "Bata", "bata shoes"},
        {"N_B", "New Balance", "new_balance"}, {"NIKE", "Nike", "nike inc"}, {"O'NEIL", "O'Neill", "oneill"},
    };
    Transaction transaction(db);
    SqlQuery insert(db);
    insert.prepare(QStringLiteral("Insert Into Mas_Brand (M_Code, M_Desc, M_ODesc) Values (?, ?, ?)"));
    for (const auto &row : rows) {
        insert.bind(0, QString::fromUtf8(row[0]));
        insert.bind(1, QString::fromUtf8(row[1]));
        insert.bind(2, QString::fromUtf8(row[2]));
        insert.exec();
    }
    transaction.commit();
}

void fillStoresAndTerminals(const QSqlDatabase &sys, const QSqlDatabase &app)
{
    SqlQuery stores(sys);
    stores.exec(QStringLiteral("Insert Into Mas_Store (M_Code, M_Desc, M_ODesc, M_DefaultPrice) "
                               "Values ('S01', 'Main Street', 'Flagship', 'L1')"));
    stores.exec(QStringLiteral("Insert Into Mas_Store (M_Code, M_Desc, M_ODesc, M_DefaultPrice) "
                               "Values ('S02', 'Harbour', 'Outlet', 'L2')"));
    SqlQuery terminals(app);
    // Terminals T1 and T2 belong to S01 and T9 to S02, matching the stores inserted on Sys.
    const char *rows[][3] = {{"T1", "Front till", "S01"}, {"T2", "Back till", "S01"}, {"T9", "Kiosk", "S02"}};
    for (const auto &row : rows)
        terminals.exec(QStringLiteral("Insert Into Mas_WorkStation (M_Code, M_Desc, M_ODesc, M_Store) "
                                      "Values (%1, %2, '', %3)")
                           .arg(q(QString::fromUtf8(row[0])), q(QString::fromUtf8(row[1])), q(QString::fromUtf8(row[2]))));
}

// Removes the site at the end of the test program, while Qt still runs.
class SiteEnvironment : public ::testing::Environment {
public:
    void TearDown() override { site.reset(); }
    std::unique_ptr<TempSite> site;
};

// gtest takes ownership of the environment. The raw pointer is kept only to reach the site.
SiteEnvironment *const environment =
    static_cast<SiteEnvironment *>(::testing::AddGlobalTestEnvironment(new SiteEnvironment));

} // namespace

TempSite &searchSite()
{
    // The site is built and filled only on the first call. Later calls return the same site with
    // its rows.
    if (!environment->site) {
        environment->site = std::make_unique<TempSite>(SiteContent::Empty);
        Databases &databases = environment->site->databases();
        fillBrands(databases.db(LogicalDb::App));
        fillStoresAndTerminals(databases.db(LogicalDb::Sys), databases.db(LogicalDb::App));
    }
    return *environment->site;
}

QSqlDatabase appDb()
{
    return searchSite().databases().db(LogicalDb::App);
}

QSqlDatabase sysDb()
{
    return searchSite().databases().db(LogicalDb::Sys);
}

// Tests compare sqlText with this text to check that the dialog put back the query's own text.
QString brandListSql()
{
    return QStringLiteral("Select M_Code, M_Desc, M_ODesc From Mas_Brand Order By M_Code");
}

} // namespace brindler::test
