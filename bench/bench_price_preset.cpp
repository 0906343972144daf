// Price presetting over a big shop: "Set Unit Price By %" on 100,000 items
// with a price row each, through the job with the stock log off and on.
// Prints items per second beside the lower bound measured in the same run:
// one set-based UPDATE of the same price rows and items in one transaction,
// and for the log the same number of one-entry history rows inserted into
// His by one statement.
// Also weighs the run's journal (the run without one beside it) and the
// undo of the run from its journal.
// Each of the three runs gets a fresh site of its own, so none of them
// works through the record versions another one left behind. The last
// lines are the ratios.
//   bench_price_preset [--items N] [--keep]

#include "BenchSupport.h"
#include "Databases.h"
#include "PriceLog.h"
#include "PricePreset.h"
#include "PriceRunUndo.h"
#include "Settings.h"
#include "SiteBuilder.h"
#include "SiteConfig.h"
#include "Sql.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

using namespace brindler;
using bench::QuietPort;
using bench::say;

namespace {

const QString Level = QStringLiteral("RETAIL");

double perSecond(qint64 rows, qint64 ms)
{
    return ms > 0 ? rows * 1000.0 / ms : 0;
}

void fillShop(const QSqlDatabase &app, int items)
{
    Transaction transaction(app);
    SqlQuery(app).exec(QStringLiteral("Insert Into Mas_PriceLevel (M_Code, M_Desc) Values ('RETAIL', 'Retail')"));
    SqlQuery item(app);
    item.prepare(QStringLiteral("Insert Into Mas_Stock (M_PluLinkID, M_PluCode, M_LinkCode, M_Desc, M_Color, "
                                "M_Size, M_Brand, M_Category, M_Group, M_Department, M_UnitCost) "
                                "Values (?, ?, ?, ?, 'RED', 'XL', 'B1', 'C1', 'G1', 'D1', ?)"));
    SqlQuery price(app);
    price.prepare(QStringLiteral("Insert Into Mas_Stock_Price (M_PluLinkID, M_PluCode, M_Level, M_Qty, M_OfQty, "
                                 "M_Price, M_DiscPrice) Values (?, ?, 'RETAIL', 1, 1, ?, ?)"));
    for (int n = 0; n < items; ++n) {
        const QString code = QStringLiteral("P%1").arg(n, 7, 10, QLatin1Char('0'));
        const QString key = code + QLatin1Char('-') + code;
        item.bind(0, key).bind(1, code).bind(2, code).bind(3, QStringLiteral("Item %1").arg(n)).bind(4, 1.0 + n % 50);
        item.exec();
        price.bind(0, key).bind(1, code).bind(2, 5.0 + n % 90).bind(3, 4.0 + n % 90).exec();
    }
    transaction.commit();
}

qint64 setBasedUpdate(const QSqlDatabase &app)
{
    QElapsedTimer timer;
    Transaction transaction(app);
    timer.start();
    SqlQuery(app).exec(QStringLiteral(
        "Update Mas_Stock_Price Set M_Price = M_Price * 1.1, M_Profit = M_Price * 1.1 - 1, "
        "M_MarkUp = 10, M_MarkDown = 10, M_DiscAmt = M_Price * 1.1 - M_DiscPrice, M_DiscPerc = 10 "
        "Where M_Level = 'RETAIL' and M_Qty = 1 and M_OfQty = 1 and M_Price <> 0"));
    SqlQuery(app).exec(QStringLiteral("Update Mas_Stock Set M_Update = 'now'"));
    transaction.commit();
    return timer.elapsed();
}

// The least the log costs the database: as many new history rows as the
// run logs, each with a one-entry memo as the run writes it, inserted by
// one statement and committed.
qint64 setBasedHistory(const QSqlDatabase &his, const Settings &settings, int items)
{
    const pricing::HistoryEntry entry{QDateTime::currentDateTime(), QString(), Level, 1, 1, 5, 5.5,
                                      pricing::priceChangeSource(pricing::LoggedPrice::Unit)};
    const QString memo = pricing::historyHeader() + pricing::historyEntryLine(entry, settings.QuantityPicture,
                                                                              settings.AmountPicture, QLocale::c());
    QElapsedTimer timer;
    Transaction transaction(his);
    timer.start();
    SqlQuery(his).exec(QStringLiteral("Execute Block As Declare I Integer = 0; Begin While (I < %1) Do Begin "
                                      "Insert Into Mas_Stock_Log (M_PluLinkID, M_Price_Memo) Values "
                                      "('P' || LPad(:I, 7, '0') || '-P' || LPad(:I, 7, '0'), %2); I = I + 1; "
                                      "End End")
                           .arg(items)
                           .arg(q(memo)));
    transaction.commit();
    return timer.elapsed();
}

qint64 runJob(Databases &databases, const Settings &settings, const QString &stockLog, int items,
              bool journalled = true, QString *runId = nullptr)
{
    QuietPort port;
    pricing::PricePreset job(databases, settings, port, stockLog);
    job.setJournalled(journalled);
    pricing::PresetRequest request;
    request.level = Level;
    request.task = pricing::PriceTask::UnitPriceByPercent;
    request.value = 10;
    request.selection.filter = false;
    QElapsedTimer timer;
    timer.start();
    const pricing::PresetRunResult result = job.run(request);
    const qint64 ms = timer.elapsed();
    if (!result.done() || result.priceRows != items)
        say(QStringLiteral("run did not finish: %1 of %2 rows").arg(result.priceRows).arg(items));
    if (runId)
        *runId = result.runId;
    return ms;
}

qint64 undoRun(Databases &databases, const Settings &settings, const QString &runId, int items)
{
    QuietPort port;
    pricing::PriceRunUndo undo(databases, settings, port, QStringLiteral("F"));
    QElapsedTimer timer;
    timer.start();
    const pricing::UndoResult result = undo.undo(runId);
    const qint64 ms = timer.elapsed();
    if (!result.done() || result.plan.putBack != items)
        say(QStringLiteral("undo did not finish: %1 of %2 rows").arg(result.plan.putBack).arg(items));
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int items = 100000;
    if (const int i = args.indexOf(QStringLiteral("--items")); i > 0 && i + 1 < args.size())
        items = args.at(i + 1).toInt();
    QTemporaryDir work;
    work.setAutoRemove(!args.contains(QStringLiteral("--keep")));
    // A fresh site with the shop, for one measurement.
    int sites = 0;
    const auto freshShop = [&](std::unique_ptr<Databases> &databases) {
        const QString folder = QDir(work.path()).filePath(QStringLiteral("site%1").arg(++sites));
        createSite(folder, SiteOptions{});
        databases = std::make_unique<Databases>(SiteConfig::load(folder));
        databases->openAliases();
        QElapsedTimer timer;
        timer.start();
        fillShop(databases->db(LogicalDb::App), items);
        say(QStringLiteral("shop of %1 items with price rows filled in %2 ms in %3")
                .arg(items).arg(timer.elapsed()).arg(folder));
    };

    Settings settings;
    settings.PriceRounding = true;
    settings.GeneralRounding = true;

    std::unique_ptr<Databases> databases;
    freshShop(databases);
    const qint64 bound = setBasedUpdate(databases->db(LogicalDb::App));
    say(QStringLiteral("lower bound, set-based UPDATE of rows and items: %1 ms, %2 rows/s")
            .arg(bound).arg(perSecond(items, bound), 0, 'f', 0));
    const qint64 historyBound = setBasedHistory(databases->db(LogicalDb::His), settings, items);
    say(QStringLiteral("lower bound of the log, set-based INSERT of history rows: %1 ms").arg(historyBound));
    freshShop(databases);
    QString runId;
    const qint64 off = runJob(*databases, settings, QStringLiteral("F"), items, true, &runId);
    say(QStringLiteral("price preset, log off: %1 ms, %2 items/s").arg(off).arg(perSecond(items, off), 0, 'f', 0));
    const qint64 undone = undoRun(*databases, settings, runId, items);
    say(QStringLiteral("undo of that run: %1 ms, %2 rows/s").arg(undone).arg(perSecond(items, undone), 0, 'f', 0));
    freshShop(databases);
    const qint64 bare = runJob(*databases, settings, QStringLiteral("F"), items, false);
    say(QStringLiteral("price preset, log off, no journal: %1 ms").arg(bare));
    freshShop(databases);
    const qint64 on = runJob(*databases, settings, QStringLiteral("T"), items);
    say(QStringLiteral("price preset, log on:  %1 ms, %2 items/s").arg(on).arg(perSecond(items, on), 0, 'f', 0));
    databases.reset();
    say(QStringLiteral("log off / lower bound: %1").arg(double(off) / qMax<qint64>(bound, 1), 0, 'f', 2));
    say(QStringLiteral("journal / no journal:  %1").arg(double(off) / qMax<qint64>(bare, 1), 0, 'f', 2));
    say(QStringLiteral("undo / run:            %1").arg(double(undone) / qMax<qint64>(off, 1), 0, 'f', 2));
    say(QStringLiteral("log on / both bounds:  %1").arg(double(on) / qMax<qint64>(bound + historyBound, 1), 0, 'f', 2));
    say(QStringLiteral("log on / log off:      %1").arg(double(on) / qMax<qint64>(off, 1), 0, 'f', 2));
    if (args.contains(QStringLiteral("--keep")))
        say(QStringLiteral("sites kept in %1").arg(work.path()));
    return 0;
}
