#pragma once
// The five logical connections of a site and the shell's general-purpose
// queries qryApp, qryStk, qryHis, qrySys and qryTmp bound to them.

#include "SiteConfig.h"
#include "Sql.h"

#include <QSqlDatabase>
#include <memory>
#include <optional>

namespace brindler {

class Databases {
public:
    explicit Databases(SiteConfig config);
    ~Databases();
    Databases(const Databases &) = delete;
    Databases &operator=(const Databases &) = delete;

    // Opens App, Stk, His and Sys, in that order. Throws DatabaseError with
    // the client's message; connections opened before it stay open.
    void openAliases();
    // Opens Tmp (closing it first if it was open).
    void openTmp();
    // Both of the above.
    void openAll();

    // The connection, opened afresh first when its server went away since
    // (DatabaseError with the client's message when it cannot be).
    QSqlDatabase db(LogicalDb which);
    bool isOpen(LogicalDb which) const;

    // The shell's query on a connection; made anew when the connection is
    // opened afresh, as a query keeps the handle it was made on.
    SqlQuery &query(LogicalDb which);
    SqlQuery &qryApp() { return query(LogicalDb::App); }
    SqlQuery &qryStk() { return query(LogicalDb::Stk); }
    SqlQuery &qryHis() { return query(LogicalDb::His); }
    SqlQuery &qrySys() { return query(LogicalDb::Sys); }
    SqlQuery &qryTmp() { return query(LogicalDb::Tmp); }

    const SiteConfig &config() const { return m_config; }

private:
    void open(LogicalDb which);
    QString connectionName(LogicalDb which) const;

    SiteConfig m_config;
    QString m_prefix;
    std::array<std::unique_ptr<SqlQuery>, LogicalDbCount> m_queries;
};

} // namespace brindler
