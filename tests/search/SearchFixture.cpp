#include "SearchFixture.h"

#include "Catalogue.h"
#include "Databases.h"
#include "Sql.h"

#include <gtest/gtest.h>
#include <memory>

namespace brindler::test {

namespace {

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

// Removes the site at the end of the test program, while Qt still runs.
class SiteEnvironment : public ::testing::Environment {
public:
    void TearDown() override { site.reset(); }
    std::unique_ptr<TempSite> site;
};

SiteEnvironment *const environment =
    static_cast<SiteEnvironment *>(::testing::AddGlobalTestEnvironment(new SiteEnvironment));

} // namespace

TempSite &searchSite()
{
    if (!environment->site) {
        environment->site = std::make_unique<TempSite>(SiteContent::Empty);
        fillBrands(environment->site->databases().db(LogicalDb::App));
    }
    return *environment->site;
}

QSqlDatabase appDb()
{
    return searchSite().databases().db(LogicalDb::App);
}

QString brandListSql()
{
    return QStringLiteral("Select M_Code, M_Desc, M_ODesc From Mas_Brand Order By M_Code");
}

} // namespace brindler::test
