/*
 * Gives each sales update test a fresh empty TempSite and helpers around it: writers for stores,
 * sales lines, movement rows and store sales files, and readers for movements, log rows and file
 * text. SetUp must run before any helper, since every helper reaches the databases and the folder
 * through site. Closing is the default date for sales lines, file paths and runAll, and user
 * records what a run reports.
 */
#pragma once
// A small site for the sales update tests: an empty TempSite with the
// stores, sales lines and movement rows each test writes itself.

#include "Databases.h"
#include "RecordingUserPort.h"
#include "SalesUpdateRun.h"
#include "Sql.h"
#include "TempSite.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariant>
#include <gtest/gtest.h>
#include <optional>

namespace brindler::test {

// The default date for sales lines, file paths and runAll.
inline const QDate Closing{2009, 11, 30};

// One Pos_SalesDtl line. The defaults give an unsent 'F' line of type NM and status NS, dated
// Closing, with no discounts, so a test names only the store, PLU, link id, quantity, cost and
// price.
struct Sale {
    QString store;
    QString plu;
    QString linkId;
    QVariant qty;
    QVariant unitCost;
    QVariant netPrice;
    QVariant discByMny = 0.0;
    QVariant discSubTotal = 0.0;
    QString status = QStringLiteral("NS");
    QString itemType = QStringLiteral("NM");
    QString update = QStringLiteral("F");
    QString shortDesc = QStringLiteral("ITEM");
    QDate date = Closing;
};

// The fields come in the order movement() selects them.
struct Movement {
    double sale = 0, saleDisc = 0, saleAmt = 0, saleCost = 0, balance = 0, ySale = 0;
    QString pluCode;
    QDateTime lsDate;
};

// One Stk_SalesUpdate row as logRows reads it.
struct LogEntry {
    QString store;
    QString message;
    int status;
    QVariant memo;
};

class PostingFixture : public ::testing::Test {
protected:
    // Each test gets a new empty site.
    void SetUp() override { site = std::make_unique<TempSite>(SiteContent::Empty); }

    Databases &dbs() { return site->databases(); }
    QSqlDatabase stk() { return dbs().db(LogicalDb::Stk); }

    void addStore(const QString &code, const QString &desc)
    {
        // Stores go into Mas_Store in the Sys database, the one runAll hands to loadStores.
        SqlQuery(dbs().db(LogicalDb::Sys))
            .prepare(QStringLiteral("Insert Into Mas_Store (M_Code, M_Desc) Values (?, ?)"))
            .bind(0, code)
            .bind(1, desc)
            .exec();
    }

    // The counter number is always '01', and the PLU is bound twice, as Sdtl_PluNo and as
    // Sdtl_Stk_LinkCode.
    void addSale(const Sale &s)
    {
        SqlQuery query(stk());
        query.prepare(QStringLiteral(
            "Insert Into Pos_SalesDtl (Sdtl_Store, Sdtl_CtrNo, Sdtl_CloseDate, Sdtl_Status, Sdtl_ItemType, "
            "Sdtl_Update, Sdtl_PluNo, Sdtl_ShortDesc, Sdtl_Stk_LinkCode, Sdtl_PluLinkId, Sdtl_Qty, Sdtl_UnitCost, "
            "Sdtl_NetPrice, Sdtl_DiscByMny, Sdtl_DiscSubTotal) Values (?, '01', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Fourteen values in the order of the fourteen placeholders.
        const QVariant values[] = {s.store, s.date, s.status, s.itemType, s.update, s.plu, s.shortDesc, s.plu,
                                   s.linkId, s.qty, s.unitCost, s.netPrice, s.discByMny, s.discSubTotal};
        for (int i = 0; i < 14; ++i)
            query.bind(i, values[i]);
        query.exec();
    }

    // The PLU code is always 'OLD', and sale is written to both S_Sale and S_YSale.
    void addMovement(const QString &store, const QString &linkId, double sale, double balance)
    {
        SqlQuery(stk())
            .prepare(QStringLiteral("Insert Into Stk_Movement (S_Store, S_PluLinkId, S_PluCode, S_Sale, S_YSale, "
                                    "S_Balance) Values (?, ?, 'OLD', ?, ?, ?)"))
            .bind(0, store).bind(1, linkId).bind(2, sale).bind(3, sale).bind(4, balance)
            .exec();
    }

    std::optional<Movement> movement(const QString &store, const QString &linkId)
    {
        SqlQuery query(stk());
        query.prepare(QStringLiteral("Select S_Sale, S_Sale_Disc, S_Sale_Amt, S_Sale_Cost, S_Balance, S_YSale, "
                                     "S_PluCode, S_LsDate From Stk_Movement Where S_Store=? And S_PluLinkId=?"))
            .bind(0, store).bind(1, linkId).exec();
        // No row for the store and link id gives nullopt.
        if (!query.next())
            return std::nullopt;
        return Movement{query.number(0), query.number(1), query.number(2), query.number(3), query.number(4),
                        query.number(5), query.value(6).toString(), query.value(7).toDateTime()};
    }

    int movementRows()
    {
        return SqlQuery::scalar(stk(), QStringLiteral("Select Count(*) From Stk_Movement")).toInt();
    }

    // Counts the store's lines whose Sdtl_Update is still 'F'.
    int unsentLines(const QString &store)
    {
        return SqlQuery::scalar(stk(), QStringLiteral("Select Count(*) From Pos_SalesDtl Where Sdtl_Update='F' "
                                                      "And Sdtl_Store=") + q(store))
            .toInt();
    }

    // Rows come oldest first, ordered by S_Date.
    std::vector<LogEntry> logRows()
    {
        SqlQuery query(dbs().db(LogicalDb::His));
        query.exec(QStringLiteral("Select S_Store, S_Message, S_Status, S_Memo From Stk_SalesUpdate Order by S_Date"));
        std::vector<LogEntry> rows;
        while (query.next())
            rows.push_back({query.text(0), query.text(1), query.value(2).toInt(), query.value(3)});
        return rows;
    }

    // For A001 on Closing this gives <site folder>/Data/Z/A001/2009M11/30PLU.txt; the quoted 'M'
    // is literal text in the format.
    QString filePath(const QString &store, const QDate &date = Closing)
    {
        return site->folder() + QStringLiteral("/Data/Z/") + store + QLatin1Char('/') +
               date.toString(QStringLiteral("yyyy'M'MM")) + QLatin1Char('/') +
               date.toString(QStringLiteral("dd")) + QStringLiteral("PLU.txt");
    }

    QByteArray fileText(const QString &store)
    {
        QFile file(filePath(store));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    void writeFile(const QString &store, const QByteArray &text)
    {
        // The store and month folders are made before the file is written.
        QDir().mkpath(QFileInfo(filePath(store)).absolutePath());
        QFile file(filePath(store));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // One run over the stores of Mas_Store, all ticked, without pauses.
    posting::RunSummary runAll(posting::StoreVector *keep = nullptr, const QDate &date = Closing)
    {
        // The sales folder is opened before the run starts.
        posting::SalesUpdateRun::openSalesFolder(site->folder());
        posting::StoreVector stores(posting::loadStores(dbs().db(LogicalDb::Sys)));
        // With keep, the caller's vector goes to the run, and the freshly loaded list is not used.
        posting::StoreVector &used = keep ? *keep : stores;
        return posting::SalesUpdateRun(dbs(), user, site->folder(), posting::noPause()).run(used, date);
    }

    std::unique_ptr<TempSite> site;
    RecordingUserPort user;
};

} // namespace brindler::test
