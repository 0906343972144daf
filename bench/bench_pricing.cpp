// Copy of a price level and trim multiple barcode on big tables, each
// beside its set-based lower bound measured in the same run:
//   copy: 100,000 price rows of one level through CopyPriceLevel, against
//         one INSERT ... SELECT inside App, alone and with the same item
//         stamping (the job's lower bound);
//   trim: 1,000,000 barcode rows walked by TrimBarcode, against one UPDATE
//         with Trim() over the table; both followed by a full scan, which is
//         where the engine removes the old record versions.
// The last lines give each job's time as a multiple of its lower bound.
//   bench_pricing [--price-rows N] [--barcode-rows N]

#include "BatchInsert.h"
#include "Catalogue.h"
#include "CopyPriceLevel.h"
#include "Databases.h"
#include "SiteBuilder.h"
#include "Sql.h"
#include "TrimBarcode.h"
#include "UserPort.h"

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace brindler;

using brindler::bench::QuietPort;
using brindler::bench::say;

namespace {

// Converts a timer's elapsed nanoseconds to seconds. Each timed step calls start() first, so the
// figure covers only that step.
double seconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

// Builds the item link id from an index: a 7-digit zero-padded code, a dash, then the same code
// again. For example, i = 42 gives "0000042-0000042". fillPrices uses its first seven characters
// as the PLU code.
QString itemKey(int i)
{
    const QString code = QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'));
    return code + QLatin1Char('-') + code;
}

// Writes the four price levels, then one item and one RETAIL price row per index. The inner block
// ends the levels batch's scope before any item or price row is added.
void fillPrices(const QSqlDatabase &app, int rows)
{
    {
        namespace L = cat::MasPriceLevel;
        BatchInsert levels(app, L::Table, {L::Code, L::Desc, L::ODesc});
        // RETAIL is the source level, and the other three are the levels main writes into. COPY
        // takes CopyPriceLevel, and BOUND and BOUND2 take the two INSERT ... SELECT runs.
        for (const char *code : {"RETAIL", "COPY", "BOUND", "BOUND2"})
            levels.add({QLatin1String(code), QLatin1String(code), QString()});
    }
    namespace S = cat::MasStock;
    namespace P = cat::MasStockPrice;
    BatchInsert items(app, S::Table, {S::PluCode, S::PluLinkId, S::Desc, S::Update}, 20000);
    BatchInsert prices(app, P::Table,
                       {P::PluCode, P::LinkCode, P::PluLinkId, P::Level, P::Qty, P::OfQty, P::Price, P::Profit,
                        P::MarkUp, P::MarkDown, P::DiscPrice, P::DiscAmt, P::DiscPerc, P::DateActive, P::DateFrom,
                        P::DateTo, P::TimeActive, P::TimeFrom, P::TimeTo, P::MixMatch},
                       20000);
    const QDateTime stamp(QDate(2009, 1, 1), QTime(9, 0));
    for (int i = 0; i < rows; ++i) {
        const QString key = itemKey(i);
        items.add({key.left(7), key, QStringLiteral("Item %1").arg(i), stamp});
        // Prices cycle through 500 steps of 0.25, because % binds before *. So i = 0 gives 1, i =
        // 499 gives 125.75, and i = 500 starts again at 1.
        const double price = 1 + i % 500 * 0.25;
        // Every row is at level RETAIL, so the copy source holds exactly `rows` rows. That is why
        // priceRows is the row count for the bound's rate.
        prices.add({key.left(7), key.left(7), key, QStringLiteral("RETAIL"), 1.0, 1.0, price, price * 0.3, 42.86,
                    30.0, 0.0, 0.0, 0.0, QStringLiteral("F"), QDate(1950, 1, 1), QDate(1950, 1, 1),
                    QStringLiteral("F"), QTime(0, 0), QTime(23, 59), QStringLiteral("N")});
    }
}

void fillBarcodes(const QSqlDatabase &app, int rows)
{
    namespace B = cat::MasStockBarcode;
    BatchInsert barcodes(app, B::Table, {B::PluLinkId, B::Barcode}, 20000);
    for (int i = 0; i < rows; ++i) {
        // Four barcodes per item; one row in ten was keyed with blanks or a tab.
        const QString code = QStringLiteral("20%1").arg(i, 11, 10, QLatin1Char('0'));
        // Rows with i % 10 == 3 get one leading and two trailing blanks, and rows with i % 10 == 7
        // get a trailing tab. So two rows in every ten carry whitespace and the rest are left as
        // they are.
        const QString barcode = i % 10 == 3   ? QStringLiteral(" ") + code + QStringLiteral("  ")
                                : i % 10 == 7 ? code + QStringLiteral("\t")
                                              : code;
        // The index is divided by 4, so four consecutive rows share an item. Rows 0 to 3 all
        // belong to item 0.
        barcodes.add({itemKey(i / 4), barcode});
    }
}

// The first full read after mass updates, where the old versions go.
double fullScan(const QSqlDatabase &app, const QString &table)
{
    QElapsedTimer timer;
    timer.start();
    // The count itself is thrown away; only the time of the read is returned.
    SqlQuery::scalar(app, QStringLiteral("Select Count(*) From ") + table);
    return seconds(timer);
}

// Returns the value after the named flag, parsed with toInt. A missing flag, or a flag given as
// the last argument, yields the fallback. A non-numeric value yields 0.
int intArgument(const QStringList &arguments, const QString &name, int fallback)
{
    const int at = int(arguments.indexOf(name));
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int priceRows = intArgument(arguments, QStringLiteral("--price-rows"), 100000);
    const int barcodeRows = intArgument(arguments, QStringLiteral("--barcode-rows"), 1000000);

    // The three sites live under one temporary directory, which is removed when it goes out of
    // scope.
    QTemporaryDir dir;
    const QString copySite = dir.filePath(QStringLiteral("copy"));
    const QString trimSite = dir.filePath(QStringLiteral("trim"));
    const QString boundSite = dir.filePath(QStringLiteral("bound"));
    // Any std::exception from site creation, the fills or the jobs ends the run with a message and
    // exit code 1.
    try {
        QuietPort port;
        QElapsedTimer timer;

        // ---- copy price level
        createSite(copySite, SiteOptions{});
        Databases copyDb(SiteConfig::load(copySite));
        copyDb.openAll();
        const QSqlDatabase app = copyDb.db(LogicalDb::App);
        say(QStringLiteral("copy: filling %1 price rows...").arg(priceRows));
        fillPrices(app, priceRows);
        // An untimed full read of the freshly filled price table, so that no timed step starts on
        // unread rows.
        SqlQuery::scalar(app, QStringLiteral("Select Count(*) From Mas_Stock_Price"));

        // Builds the price table's column list, joined with ", ", for both sides of the INSERT ...
        // SELECT.
        const QString columns = QStringList(cat::MasStockPrice::Columns.begin(), cat::MasStockPrice::Columns.end())
                                    .join(QStringLiteral(", "));
        QString selected = columns;
        // The select list is the column list with M_LEVEL replaced by a quoted %1 placeholder. So
        // selected.arg("BOUND") selects the literal 'BOUND' in the level column and copies each
        // RETAIL row under the new level.
        selected.replace(QStringLiteral("M_LEVEL"), QStringLiteral("'%1'"));
        // Runs one set-based copy in its own transaction. With stamp set, it also sets M_Update on
        // every item that has a price at the new level, which is the stamping half of the lower
        // bound.
        auto insertSelect = [&](const QString &level, bool stamp) {
            Transaction transaction(app);
            SqlQuery(app).exec(QStringLiteral("Insert Into Mas_Stock_Price (%1) Select %2 From Mas_Stock_Price "
                                              "Where M_Level = 'RETAIL'")
                                   .arg(columns, selected.arg(level)));
            if (stamp)
                SqlQuery(app).exec(QStringLiteral("Update Mas_Stock s Set M_Update = 'Now' Where Exists (Select 1 "
                                                  "From Mas_Stock_Price p Where p.M_PluLinkID = s.M_PluLinkID "
                                                  "And p.M_Level='%1')")
                                       .arg(level));
            transaction.commit();
        };
        // Each stamp leaves a back version of every item; a full read of the
        // items removes them before the next run, which would otherwise pay
        // for the one before it.
        timer.start();
        // The bound without stamping is timed first, on the freshly read table.
        insertSelect(QStringLiteral("BOUND"), false);
        const double bound = seconds(timer);
        timer.start();
        // BOUND2 is a separate level, so this run inserts as many new rows as the first, plus the
        // item stamping.
        insertSelect(QStringLiteral("BOUND2"), true);
        const double boundStamped = seconds(timer);
        // Its time is discarded; the scan only clears the item versions that the stamped run left.
        fullScan(app, cat::MasStock::Table);
        timer.start();
        // The job copies RETAIL into COPY, with its wall time measured around the whole call.
        const pricing::LevelRunResult copied =
            pricing::CopyPriceLevel(copyDb, port).copy(QStringLiteral("RETAIL"), QStringLiteral("COPY"));
        const double copy = seconds(timer);
        // An incomplete copy only warns, and its timings are still printed.
        if (!copied.done())
            say(QStringLiteral("warning: the copy did not complete"));
        say(QStringLiteral("copy:  INSERT ... SELECT       %1 s  (%2 rows/s)")
                .arg(bound, 0, 'f', 2).arg(priceRows / bound, 0, 'f', 0));
        say(QStringLiteral("copy:  INSERT ... SELECT+stamp %1 s").arg(boundStamped, 0, 'f', 2));
        say(QStringLiteral("copy:  CopyPriceLevel          %1 s  (%2 rows/s)")
                .arg(copy, 0, 'f', 2).arg(copied.rows / copy, 0, 'f', 0));

        // ---- trim multiple barcode: two sites filled alike
        createSite(trimSite, SiteOptions{});
        createSite(boundSite, SiteOptions{});
        Databases trimDb(SiteConfig::load(trimSite));
        trimDb.openAliases();
        Databases boundDb(SiteConfig::load(boundSite));
        boundDb.openAliases();
        say(QStringLiteral("trim: filling %1 barcode rows twice...").arg(barcodeRows));
        fillBarcodes(trimDb.db(LogicalDb::App), barcodeRows);
        fillBarcodes(boundDb.db(LogicalDb::App), barcodeRows);
        // Untimed scans after filling, so that neither timed trim starts on unread rows.
        fullScan(trimDb.db(LogicalDb::App), cat::MasStockBarcode::Table);
        fullScan(boundDb.db(LogicalDb::App), cat::MasStockBarcode::Table);

        const QSqlDatabase boundApp = boundDb.db(LogicalDb::App);
        // The timed span includes the commit.
        timer.start();
        {
            Transaction transaction(boundApp);
            SqlQuery(boundApp).exec(QStringLiteral("Update Mas_Stock_Barcode Set M_Barcode = Trim(M_Barcode)"));
            transaction.commit();
        }
        const double update = seconds(timer);
        // This scan is timed and counted with the UPDATE in the trim ratio.
        const double updateScan = fullScan(boundApp, cat::MasStockBarcode::Table);

        pricing::TrimBarcode trim(trimDb, port);
        timer.start();
        // The walk runs on the second site, which the UPDATE never touched.
        const pricing::TrimResult trimmed = trim.run();
        const double walk = seconds(timer);
        const double walkScan = fullScan(trimDb.db(LogicalDb::App), cat::MasStockBarcode::Table);
        // A walk that ends early only warns, and its partial timings are still printed.
        if (trimmed.failed())
            say(QStringLiteral("warning: the walk ended early: %1").arg(trimmed.error));
        say(QStringLiteral("trim:  UPDATE ... Trim()       %1 s + scan %2 s").arg(update, 0, 'f', 2).arg(updateScan, 0, 'f', 2));
        say(QStringLiteral("trim:  TrimBarcode walk        %1 s + scan %2 s  (%3 rows posted, %4 trimmed, %5 rows/s)")
                .arg(walk, 0, 'f', 2).arg(walkScan, 0, 'f', 2).arg(trimmed.posted).arg(trimmed.changed)
                .arg(trimmed.posted / walk, 0, 'f', 0));

        // A ratio above 1 means the job took longer than its set-based bound.
        say(QStringLiteral("copy ratio to INSERT ... SELECT: %1").arg(copy / bound, 0, 'f', 2));
        say(QStringLiteral("copy ratio to INSERT ... SELECT+stamp: %1").arg(copy / boundStamped, 0, 'f', 2));
        // Both sides add their following full scan, so the cost of removing old versions is
        // counted for each method.
        say(QStringLiteral("trim ratio to UPDATE (scans counted): %1")
                .arg((walk + walkScan) / (update + updateScan), 0, 'f', 2));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
    return 0;
}
