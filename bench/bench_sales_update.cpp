// The normal PLU sales update on a big site, through the job classes:
// 20 stores, 5,000 items, 200,000 sales lines on one closing date.
// Prints lines per second of the send phase beside its grouped query and
// its marking statements alone, and of the receive phase beside, on a copy
// of the same data, the lower bound (a staging table loaded in one
// transaction and one MERGE) and, for information, the literal method
// (text look-up, then text insert or update, each committed by itself) on
// a 20,000-line slice. The last two lines are the send phase's time over
// its query and marking, and the receive phase's rate over the lower
// bound. --skip-literal leaves the slow literal method out.
//   bench_sales_update [--keep] [--batch LINES] [--skip-literal]

#include "Databases.h"
#include "SalesExport.h"
#include "SalesFiles.h"
#include "SalesUpdateRun.h"
#include "SiteBuilder.h"
#include "Sql.h"
#include "StoreList.h"
#include "UserPort.h"

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace brindler;
using namespace brindler::posting;

using brindler::bench::QuietPort;
using brindler::bench::say;

namespace {

// The single closing date used by the site build, the files, the queries and the statements.
const QDate Closing{2009, 11, 30};
// Stores times LinesPerStore gives the 200,000 sales lines. LiteralSlice is how many of them the
// literal method gets.
constexpr int Stores = 20;
constexpr int Items = 5000;
constexpr int LinesPerStore = 10000;
constexpr int LiteralSlice = 20000;

// Copies only the top-level files, hidden ones included, of one folder into another. Subfolders
// are not copied. The first failed copy throws, which includes a target file that already exists.
void copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!QFile::copy(path, QDir(to).filePath(QFileInfo(path).fileName())))
            throw std::runtime_error(qPrintable(QStringLiteral("Cannot copy ") + path));
    }
}

// Every line of the sales files of the closing date, store by store.
QStringList fileLines(const QString &site, const std::vector<StoreRow> &stores)
{
    // Stores whose file cannot be opened are skipped without a message, so the list may hold fewer
    // lines than were generated.
    QStringList lines;
    for (const StoreRow &store : stores) {
        QFile file(salesFilePath(site, store.code, Closing));
        if (file.open(QIODevice::ReadOnly))
            lines += splitLines(QString::fromUtf8(file.readAll()));
    }
    return lines;
}

// Runs the send phase's grouped query for each store, forward-only, and nothing is written. It
// reads columns 0 to 8 of every row so that fetching the values is counted, not just executing the
// query.
double groupedQueryAlone(Databases &databases, const std::vector<StoreRow> &stores)
{
    QElapsedTimer timer;
    timer.start();
    for (const StoreRow &store : stores) {
        SqlQuery query(databases.db(LogicalDb::Stk));
        query.setForwardOnly(true);
        query.exec(SalesExport::salesQuery(store.code, Closing));
        while (query.next())
            for (int c = 0; c < 9; ++c)
                (void)query.value(c);
    }
    return double(timer.nsecsElapsed()) / 1e9;
}

// The marking statements of the send phase alone, in one transaction that
// is then rolled back (not timed), so the reference site stays unposted.
double markingAlone(Databases &databases, const std::vector<StoreRow> &stores)
{
    // The transaction is opened before the timer starts, and the rollback comes after it stops, so
    // neither is in the figure.
    Transaction transaction(databases.db(LogicalDb::Stk));
    QElapsedTimer timer;
    timer.start();
    for (const StoreRow &store : stores)
        SqlQuery(databases.db(LogicalDb::Stk)).exec(SalesExport::markingStatement(store.code, Closing));
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    // The rollback keeps the reference site unposted for the lower bound that follows.
    transaction.rollback();
    return seconds;
}

// Measures the receive phase's lower bound on the reference site. The staging table is created
// before timing starts. Loading, the MERGE and the commit are all timed in one transaction. ON
// COMMIT DELETE ROWS empties the staging table at that commit.
double lowerBound(Databases &databases, const QStringList &lines)
{
    const QSqlDatabase stk = databases.db(LogicalDb::Stk);
    SqlQuery(stk).exec(QStringLiteral(
        "CREATE GLOBAL TEMPORARY TABLE BENCH_STAGING (S_STORE VARCHAR(4), S_PLUCODE VARCHAR(15), "
        "S_LINKCODE VARCHAR(40), S_PLULINKID VARCHAR(56), Q DOUBLE PRECISION, D DOUBLE PRECISION, "
        "A DOUBLE PRECISION, K DOUBLE PRECISION) ON COMMIT DELETE ROWS"));
    QElapsedTimer timer;
    timer.start();
    Transaction transaction(stk);
    SqlQuery load(stk);
    load.prepare(QStringLiteral("INSERT INTO BENCH_STAGING VALUES (?,?,?,?,?,?,?,?)"));
    for (const QString &line : lines) {
        const QStringList f = line.split(QLatin1Char('|'));
        // Lines with fewer than eight fields, such as an empty trailing line, are skipped.
        if (f.size() < 8)
            continue;
        load.bind(0, f[0].trimmed()).bind(1, f[1]).bind(2, f[2]).bind(3, f[3]);
        load.bind(4, f[4].toDouble()).bind(5, f[5].toDouble()).bind(6, f[6].toDouble()).bind(7, f[7].toDouble());
        load.exec();
    }
    // Grouping by store and link id turns every line of one item in one store into a single row,
    // with MAX choosing the codes. Matched rows add the sums to the sale and year-to-date columns
    // and lower the balance by the quantity. New rows start with balance 0 - Q.
    SqlQuery(stk).exec(QStringLiteral(
        "MERGE INTO STK_MOVEMENT m USING (SELECT S_STORE, S_PLULINKID, MAX(S_PLUCODE) P, MAX(S_LINKCODE) C, "
        "SUM(Q) Q, SUM(D) D, SUM(A) A, SUM(K) K FROM BENCH_STAGING GROUP BY S_STORE, S_PLULINKID) s "
        "ON m.S_STORE = s.S_STORE AND m.S_PLULINKID = s.S_PLULINKID "
        "WHEN MATCHED THEN UPDATE SET S_SALE=m.S_SALE+s.Q, S_SALE_DISC=m.S_SALE_DISC+s.D, "
        "S_SALE_AMT=m.S_SALE_AMT+s.A, S_SALE_COST=m.S_SALE_COST+s.K, S_BALANCE=m.S_BALANCE-s.Q, "
        "S_YSALE=m.S_YSALE+s.Q, S_YSALE_DISC=m.S_YSALE_DISC+s.D, S_YSALE_AMT=m.S_YSALE_AMT+s.A, "
        "S_YSALE_COST=m.S_YSALE_COST+s.K, S_LSDATE='11/30/2009', S_UPDATE='now' "
        "WHEN NOT MATCHED THEN INSERT (S_STORE,S_PLUCODE,S_LINKCODE,S_PLULINKID,S_SALE,S_SALE_DISC,S_SALE_AMT,"
        "S_SALE_COST,S_BALANCE,S_YSALE,S_YSALE_DISC,S_YSALE_AMT,S_YSALE_COST,S_LSDATE,S_UPDATE) VALUES "
        "(s.S_STORE,s.P,s.C,s.S_PLULINKID,s.Q,s.D,s.A,s.K,0-s.Q,s.Q,s.D,s.A,s.K,'11/30/2009','now')"));
    transaction.commit();
    return double(timer.nsecsElapsed()) / 1e9;
}

// Posts line by line with one text lookup, then one text insert or update. No Transaction is
// opened around the loop.
double literalMethod(Databases &databases, const QStringList &lines)
{
    const QSqlDatabase stk = databases.db(LogicalDb::Stk);
    const QString d = qDate(Closing);
    QElapsedTimer timer;
    timer.start();
    for (const QString &line : lines) {
        const QStringList f = line.split(QLatin1Char('|'));
        if (f.size() < 8)
            continue;
        SqlQuery qryTmp(stk);
        // The lookup only decides which branch runs, and nothing is read from its result.
        qryTmp.exec(QStringLiteral("Select S_PluLinkId From Stk_Movement Where S_Store=") + q(f[0].trimmed()) +
                    QStringLiteral(" And S_PluLinkId=") + q(f[3].trimmed()));
        const bool found = qryTmp.next();
        // The query is closed before the same object is reused for the write.
        qryTmp.close();
        // A new row takes the quantity negated as its balance.
        if (!found)
            qryTmp.exec(QStringLiteral("Insert Into Stk_Movement (S_STORE,S_PLUCODE,S_LINKCODE,S_PLULINKID,S_SALE,"
                                       "S_SALE_DISC,S_SALE_AMT,S_SALE_COST,S_BALANCE,S_YSALE,S_YSALE_DISC,"
                                       "S_YSALE_AMT,S_YSALE_COST,S_LSDATE,S_UPDATE) VALUES (") +
                        q(f[0]) + ',' + q(f[1]) + ',' + q(f[2]) + ',' + q(f[3]) + ',' + f[4] + ',' + f[5] + ',' +
                        f[6] + ',' + f[7] + ",(" + f[4] + ")*(-1)," + f[4] + ',' + f[5] + ',' + f[6] + ',' + f[7] +
                        ',' + d + ",'now')");
        else
            qryTmp.exec(QStringLiteral("Update Stk_Movement Set S_SALE=S_SALE+(") + f[4] + "),S_SALE_DISC=S_SALE_DISC+(" +
                        f[5] + "),S_SALE_AMT=S_SALE_AMT+(" + f[6] + "),S_SALE_COST=S_SALE_COST+(" + f[7] +
                        "),S_BALANCE=S_BALANCE-(" + f[4] + "),S_YSALE=S_YSALE+(" + f[4] +
                        "),S_YSALE_DISC=S_YSALE_DISC+(" + f[5] + "),S_YSALE_AMT=S_YSALE_AMT+(" + f[6] +
                        "),S_YSALE_COST=S_YSALE_COST+(" + f[7] + "),S_LSDATE=" + d + ",S_UPDATE='now'\n\r" +
                        "WHERE S_Store=" + q(f[0]) + "\n\rAND S_PluLinkId=" + q(f[3]));
    }
    return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The sites are built under the system temp folder, with a unique suffix replacing XXXXXX.
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/brindler-bench-sales-XXXXXX"));
    const QStringList args = app.arguments();
    if (args.contains(QStringLiteral("--keep"))) {
        root.setAutoRemove(false);
        say(QStringLiteral("sites kept in ") + root.path());
    }
    const qsizetype batchAt = args.indexOf(QStringLiteral("--batch"));
    // batchAt must be above 0 because index 0 is the program name. A missing flag, or one given as
    // the last argument, leaves the limit at 0.
    const int batchLimit = batchAt > 0 && batchAt + 1 < args.size() ? args[batchAt + 1].toInt() : 0;
    const bool skipLiteral = args.contains(QStringLiteral("--skip-literal"));
    // The posted site is run through the jobs, and the reference site is a byte copy used for the
    // separate measurements.
    const QString siteA = root.filePath(QStringLiteral("posted"));
    const QString siteB = root.filePath(QStringLiteral("reference"));

    try {
        say(QStringLiteral("site: %1 stores, %2 items, %3 sales lines on %4 (building...)")
                .arg(Stores).arg(Items).arg(Stores * LinesPerStore).arg(Closing.toString(Qt::ISODate)));
        SiteOptions options;
        DemoSizes sizes;
        sizes.stores = Stores;
        sizes.items = Items;
        sizes.days = 2; // the day before is posted already; the closing date is not
        sizes.linesPerDay = LinesPerStore;
        options.demo = sizes;
        // Together with two days of demo data, this gives the posted day before and the still
        // unposted closing date.
        options.lastClosing = Closing;
        QElapsedTimer build;
        build.start();
        createSite(siteA, options);
        // The copy is made right after building, before any posting, so the reference holds the
        // same unposted sales.
        copyFolder(siteA, siteB);
        say(QStringLiteral("built in %1 s").arg(double(build.elapsed()) / 1000, 0, 'f', 1));

        QuietPort port;
        std::vector<StoreRow> stores;
        RunSummary summary;
        {
            Databases databases(SiteConfig::load(siteA));
            databases.openAliases();
            stores = loadStores(databases.db(LogicalDb::Sys));
            // The sales folder is opened before the run is constructed.
            SalesUpdateRun::openSalesFolder(siteA);
            StoreVector selection(stores);
            SalesUpdateRun run(databases, port, siteA, noPause());
            run.setBatchLimit(batchLimit);
            // The summary returns the line counts and the send and receive seconds used below.
            summary = run.run(selection, Closing);
        }
        // A store that failed only warns, and the rates are still printed.
        if (summary.anyError())
            say(QStringLiteral("warning: a store ended with code 9"));

        Databases reference(SiteConfig::load(siteB));
        reference.openAliases();
        // Neither the query nor the marking changes the reference, because the marking is rolled
        // back.
        const double query = groupedQueryAlone(reference, stores);
        const double marking = markingAlone(reference, stores);
        // The lines come from the posted site's sales files, the same ones the run read, so the
        // bound posts the same data.
        const QStringList lines = fileLines(siteA, stores);
        const double bound = lowerBound(reference, lines);
        // The literal method runs on the reference after the MERGE has committed. With
        // --skip-literal the slice is empty and the time is set to 1 to keep the division finite.
        // Its rate is then 0 and is not printed.
        const QStringList slice = lines.mid(0, skipLiteral ? 0 : LiteralSlice);
        const double literal = skipLiteral ? 1 : literalMethod(reference, slice);

        // Both job rates use the line counts and seconds reported by the run.
        const double send = summary.linesWritten / summary.sendSeconds;
        const double queryRate = summary.linesWritten / query;
        const double receive = summary.linesPosted / summary.receiveSeconds;
        const double boundRate = lines.size() / bound;
        const double literalRate = slice.size() / literal;
        say(QStringLiteral("send phase:    %1 lines in %2 s = %3 lines/s (pauses left out)")
                .arg(summary.linesWritten).arg(summary.sendSeconds, 0, 'f', 3).arg(send, 0, 'f', 0));
        say(QStringLiteral("grouped query: %1 s alone = %2 lines/s; send phase at %3 of it")
                .arg(query, 0, 'f', 3).arg(queryRate, 0, 'f', 0).arg(send / queryRate, 0, 'f', 2));
        say(QStringLiteral("marking statements alone: %1 s; query and marking together = %2 lines/s")
                .arg(marking, 0, 'f', 3).arg(summary.linesWritten / (query + marking), 0, 'f', 0));
        say(QStringLiteral("receive phase: %1 lines in %2 s = %3 lines/s")
                .arg(summary.linesPosted).arg(summary.receiveSeconds, 0, 'f', 3).arg(receive, 0, 'f', 0));
        say(QStringLiteral("lower bound (staging load + one MERGE): %1 lines in %2 s = %3 lines/s")
                .arg(lines.size()).arg(bound, 0, 'f', 3).arg(boundRate, 0, 'f', 0));
        if (!skipLiteral)
            say(QStringLiteral("literal method (for information): %1 lines in %2 s = %3 lines/s; receive phase at %4 "
                               "times it")
                    .arg(slice.size()).arg(literal, 0, 'f', 3).arg(literalRate, 0, 'f', 0)
                    .arg(receive / literalRate, 0, 'f', 1));
        // This is a ratio of times, so lower is better.
        say(QStringLiteral("send phase time / (grouped query + marking): %1 (goal at most 1.3)")
                .arg(summary.sendSeconds / (query + marking), 0, 'f', 2));
        // This is a ratio of rates, so higher is better; 1 would equal the lower bound.
        say(QStringLiteral("receive phase / lower bound: %1 (goal at least 0.8)").arg(receive / boundRate, 0, 'f', 2));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
    return 0;
}
