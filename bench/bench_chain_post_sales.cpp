// The nightly sales update of a chain, end to end: `brindler-batch
// post-sales --date D` on 30 stores, 200,000 items and about 554,000 sales
// lines on the date, timed from start to exit. The site is built once into
// the bench-sites folder and kept; each run starts from its pristine copy.
// Prints each run, and as its last line the end-to-end rate in sales lines
// a second beside the goal of 5,000.
//
//   bench_chain_post_sales [--runs N] [--prepare] [--stores N --items N --days N --lines N]

#include "BenchSites.h"
#include "Databases.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace brindler;
using namespace brindler::bench;

namespace {

// Only printed beside the measured rate; the exit status does not depend on it.
constexpr double GoalLinesPerSecond = 5000;

void say(const QString &text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

QString thousands(double value)
{
    // Adding 0.5 and truncating rounds to the nearest whole number: 5123.6 prints as "5,124", with
    // US grouping whatever the system locale.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(qlonglong(value + 0.5));
}

int run(const QCommandLineParser &parser)
{
    // The defaults are 30 stores, 200,000 items, 2 days and 18,500 lines a store and day; each
    // option below must be at least 1.
    SiteSizes sizes{30, 200000, 2, 18500};
    sizes.stores = intOption(parser, QStringLiteral("stores"), sizes.stores, 1);
    sizes.items = intOption(parser, QStringLiteral("items"), sizes.items, 1);
    sizes.days = intOption(parser, QStringLiteral("days"), sizes.days, 1);
    sizes.lines = intOption(parser, QStringLiteral("lines"), sizes.lines, 1);
    const int runs = intOption(parser, QStringLiteral("runs"), 1, 1);
    const QString batch = parser.value(QStringLiteral("batch"));

    // The folder is named by the sizes, so a different size builds and keeps its own site, e.g.
    // "chain-30x200000x2x18500".
    const QString root = QDir(benchSitesFolder()).filePath(QStringLiteral("chain-") + sizes.tag());
    const QString pristine = QDir(root).filePath(QStringLiteral("pristine"));
    const QString work = QDir(root).filePath(QStringLiteral("work"));
    // Must precede the connection opened below and every child brindler-batch.
    useOwnLockFolder(QDir(root).filePath(QStringLiteral("firebird-lock")));
    ensurePristineSite(batch, pristine, sizes);
    // --prepare ends once the site exists, leaving timing to a later call.
    if (parser.isSet(QStringLiteral("prepare")))
        return 0;
    // Every invocation starts from a fresh working copy.
    cloneSite(pristine, work);

    QDate date;
    int salesLines = 0;
    {
        Databases databases(SiteConfig::load(work));
        databases.openAliases();
        date = unpostedClosingDate(databases);
        salesLines = unsentSalesLines(databases, date);
    }
    say(QStringLiteral("site %1: %2 sales lines to post on %3")
            .arg(sizes.tag(), thousands(salesLines), date.toString(Qt::ISODate)));

    std::vector<double> rates;
    for (int r = 1; r <= runs; ++r) {
        // The first run uses the fresh clone; later runs restore it, so every run posts the same
        // date from the same data.
        if (r > 1)
            resetSite(pristine, work);
        const ChildEnd end = runToEnd(batch, {QStringLiteral("--site"), work, QStringLiteral("post-sales"),
                                              QStringLiteral("--date"), date.toString(Qt::ISODate)});
        // fail throws, and main turns the failure into exit status 2.
        if (!end.exited || end.exitCode != 0)
            fail(QStringLiteral("post-sales did not exit 0:\n") + end.output);
        // Either count is -1 when the output lacks the post-sales summary line.
        const auto [written, posted] = linesOfPostSales(end.output);
        const double seconds = end.elapsedMs / 1000.0;
        // The rate uses the lines counted before the run, not what post-sales reports: 554,000
        // lines in 110.8 s gives 5,000 a second.
        const double rate = salesLines / seconds;
        rates.push_back(rate);
        say(QStringLiteral("run %1: %2 s, %3 sales lines a second (%4 file lines written, %5 posted: %6 a second)")
                .arg(r)
                .arg(seconds, 0, 'f', 1)
                .arg(thousands(rate), thousands(written), thousands(posted), thousands(posted / seconds)));
    }
    std::sort(rates.begin(), rates.end());
    // After sorting, front is the minimum and back the maximum; index size/2 is the middle, and
    // with 4 runs it is index 2, the upper of the two middle values.
    const QString spread = rates.size() > 1 ? QStringLiteral(" (min %1 / median %2 / max %3)")
                                                  .arg(thousands(rates.front()), thousands(rates[rates.size() / 2]),
                                                       thousands(rates.back()))
                                            : QString();
    // The last line of output, giving the median rate, or the only rate when there was a single
    // run.
    say(QStringLiteral("post-sales end to end: %1 sales lines a second%2, goal %3")
            .arg(thousands(rates[rates.size() / 2]), spread, thousands(GoalLinesPerSecond)));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times post-sales end to end on a chain-sized site."));
    parser.addHelpOption();
    // The five size options share one description that lists all the defaults.
    for (const char *name : {"runs", "stores", "items", "days", "lines"})
        parser.addOption({QLatin1String(name), QStringLiteral("Default: runs 1, a chain of 30 stores, 200,000 items, "
                                                              "2 days, 18,500 lines a store and day."),
                          QStringLiteral("N")});
    parser.addOption({QStringLiteral("prepare"), QStringLiteral("Only build the site (when missing).")});
    // The default path is fixed when the program is built.
    parser.addOption({QStringLiteral("batch"), QStringLiteral("brindler-batch to run."), QStringLiteral("PATH"),
                      QStringLiteral(BRINDLER_BATCH_PATH)});
    parser.process(app);
    try {
        return run(parser);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        // Every failure exits with 2, a failed post-sales run included.
        return 2;
    }
}
