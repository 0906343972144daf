#pragma once
// Demo sites kept between benchmark runs: built once by `brindler-batch
// create-site` into a pristine folder, copied to a working folder, and
// reset from the pristine copy before each measured run. Also running
// brindler-batch as a child and timing it.

#include <QDate>
#include <QString>
#include <QStringList>

class QCommandLineParser;

namespace brindler {
class Databases;
}

namespace brindler::bench {

struct SiteSizes {
    int stores = 5;
    int items = 2000;
    int days = 2;
    int lines = 300;

    // "5x2000x2x300": names the cached site, so other sizes get their own.
    QString tag() const;
    QStringList createSiteOptions() const;
};

// build/bench-sites unless BRINDLER_BENCH_SITES names another folder.
QString benchSitesFolder();

// Builds the pristine site in `folder` unless it is already there. The site
// is made under a temporary name and renamed once complete, so a build cut
// short is never taken for a pristine site.
void ensurePristineSite(const QString &batch, const QString &folder, const SiteSizes &sizes);

// The whole site (programs, settings, databases, Data) copied afresh.
void cloneSite(const QString &pristine, const QString &work);

// What a run changes: the database files and the Data folder, put back as
// they are in the pristine copy. No process may have them open.
void resetSite(const QString &pristine, const QString &work);

// Points the four aliases and Tmp of a site at a Firebird server
// ("host/port"), the files staying where they are.
void reachThroughServer(const QString &site, const QString &server);

// Gives this process and every process it starts (brindler-batch, a
// server of its own, isql) a Firebird lock folder of their own, unless
// FIREBIRD_LOCK names one. Firebird keeps machine-wide shared memory there
// (fb_user_mapping among it) whose mutexes a process killed while holding
// them leaves locked: every later attach through that folder then waits
// for ever. Kills must not wedge the other Firebird users of the machine.
// Call before the first connection; only these processes may then open
// the benchmark's databases.
void useOwnLockFolder(const QString &folder);

// The closing date whose postable sales lines are not yet sent: the last one.
QDate unpostedClosingDate(Databases &databases);

// Postable sales lines of a closing date not yet sent: the lines post-sales sends.
int unsentSalesLines(Databases &databases, const QDate &date);

struct ChildEnd {
    bool exited = false; // false: killed by a signal, or did not start
    int exitCode = -1;
    qint64 elapsedMs = 0;
    QString output;      // stdout and stderr together
};

// Runs a program to its end (or kills it after timeoutMs) and times it.
ChildEnd runToEnd(const QString &program, const QStringList &arguments, int timeoutMs = 30 * 60 * 1000);

// "lines written N, lines posted M" of post-sales, or -1 when missing.
std::pair<int, int> linesOfPostSales(const QString &output);

// Ends the benchmark (std::runtime_error): what it needs is missing.
[[noreturn]] void fail(const QString &message);

// A whole-number option of a benchmark's command line: `fallback` when it
// is not given, an end with a message when it is no number of at least
// `minimum`.
int intOption(const QCommandLineParser &parser, const QString &name, int fallback, int minimum);

} // namespace brindler::bench
