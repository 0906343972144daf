// Kill soak of the nightly sales update: post-sales is killed at random
// instants on a small demo site, then run once more to its end, and every
// store and item of Stk_Movement is compared with what the date's sales
// lines must add, worked out from Pos_SalesDtl before any run. With
// --server the site is reached through a Firebird server on loopback, and
// the server itself is killed (or stopped) under the run and started again.
//
// Each trial starts from the pristine copy of the site. A difference in
// any column, a completing run that does not exit 0, a log without exactly
// one completed send and one completed receive per store, a sales line of
// the date left unsent, a transaction left in limbo or a sales file with
// the wrong number of lines fails the trial: the seed and the trial are
// printed (--seed S --from-trial T --duration MS repeats its instants), the
// site is kept for inspection, and the soak ends with status 1 (at once,
// or after the last trial with --keep-going).
//
//   soak_post_sales [--trials N] [--kills K] [--seed S] [--server] [--keep-going]
//                   [--stores N --items N --days N --lines N]

#include "BenchSites.h"
#include "Databases.h"
#include "Sql.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDriver>
#include <QThread>
#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <ibase.h>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <set>

using namespace brindler;
using namespace brindler::bench;

namespace {

// ------------------------------------------------------------ what must be

constexpr double Tolerance = 0.005;

// The counters the receive phase writes, in this order.
const char *const CounterColumns[] = {"S_Sale",  "S_Sale_Disc",  "S_Sale_Amt",  "S_Sale_Cost", "S_Balance",
                                      "S_YSale", "S_YSale_Disc", "S_YSale_Amt", "S_YSale_Cost"};
constexpr int Counters = 9;

struct MovementRow {
    std::array<double, Counters> counters{};
    QDate lastSale;
};

using Key = std::pair<QString, QString>; // store, PLU link id
using Movement = std::map<Key, MovementRow>;

struct Expected {
    QDate date;
    Movement movement;                // every row after the date is posted
    std::map<QString, int> fileLines; // a line per PLU group, per store
    int salesLines = 0;               // the postable lines of the date
    int sentLinesBefore = 0;          // lines of the date already 'T'
};

// The file holds each group's sums at two decimals, halves away from zero.
// The nudge keeps a sum such as 2.675, held as 2.67499..., on its half.
double round2(double value)
{
    const double scaled = value * 100.0;
    return std::round(scaled + std::copysign(1e-6, scaled)) / 100.0;
}

QString usDate(const QDate &date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

QString sendMessage(const QDate &date)
{
    return QStringLiteral("Process Out Sales Date ") + usDate(date);
}

QString receiveMessage(const QDate &date)
{
    return QStringLiteral("Process In Sales Date ") + usDate(date);
}

QString salesFile(const QString &site, const QString &store, const QDate &date)
{
    return QDir(site).filePath(QStringLiteral("Data/Z/%1/%2M%3/%4PLU.txt")
                                   .arg(store)
                                   .arg(date.year(), 4, 10, QLatin1Char('0'))
                                   .arg(date.month(), 2, 10, QLatin1Char('0'))
                                   .arg(date.day(), 2, 10, QLatin1Char('0')));
}

Movement readMovement(Databases &databases)
{
    QString columns;
    for (const char *column : CounterColumns)
        columns += QStringLiteral(", ") + QLatin1String(column);
    SqlQuery query(databases.db(LogicalDb::Stk));
    query.setForwardOnly(true);
    query.exec(QStringLiteral("Select S_Store, S_PluLinkId") + columns + QStringLiteral(", S_LsDate From Stk_Movement"));
    Movement rows;
    while (query.next()) {
        MovementRow &row = rows[{query.text(0).trimmed(), query.text(1).trimmed()}];
        for (int c = 0; c < Counters; ++c)
            row.counters[std::size_t(c)] = query.number(2 + c);
        row.lastSale = query.value(2 + Counters).toDateTime().date();
    }
    return rows;
}

int sentLinesOfDate(Databases &databases, const QDate &date)
{
    SqlQuery query(databases.db(LogicalDb::Stk));
    query.prepare(QStringLiteral("Select Count(*) From Pos_SalesDtl Where Sdtl_CloseDate=? And Sdtl_Update='T'"));
    query.bind(0, date).exec();
    return query.next() ? query.value(0).toInt() : 0;
}

// Worked out from the sales lines alone, before any run.
Expected expectedResult(Databases &databases)
{
    Expected expected;
    expected.date = unpostedClosingDate(databases);
    expected.movement = readMovement(databases);
    expected.salesLines = unsentSalesLines(databases, expected.date);
    expected.sentLinesBefore = sentLinesOfDate(databases, expected.date);

    SqlQuery query(databases.db(LogicalDb::Stk));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "Select Sdtl_Store, Sdtl_PluLinkId, Sum(Sdtl_Qty), Sum(Sdtl_DiscByMny+Sdtl_DiscSubTotal), "
        "Sum(Sdtl_NetPrice-Sdtl_DiscSubTotal), Sum(Sdtl_Qty*Sdtl_UnitCost) From Pos_SalesDtl "
        "Where Sdtl_CloseDate=? And Sdtl_Status='NS' And Sdtl_ItemType In ('NM','CS') And Sdtl_Update='F' "
        "Group By Sdtl_Store, Sdtl_PluNo, Sdtl_ShortDesc, Sdtl_Stk_LinkCode, Sdtl_PluLinkId"));
    query.bind(0, expected.date).exec();
    while (query.next()) {
        const QString store = query.text(0).trimmed();
        MovementRow &row = expected.movement[{store, query.text(1).trimmed()}];
        const double qty = round2(query.number(2)), disc = round2(query.number(3)),
                     amount = round2(query.number(4)), cost = round2(query.number(5));
        const std::array<double, Counters> added{qty, disc, amount, cost, -qty, qty, disc, amount, cost};
        for (int c = 0; c < Counters; ++c)
            row.counters[std::size_t(c)] += added[std::size_t(c)];
        row.lastSale = expected.date;
        ++expected.fileLines[store];
    }
    return expected;
}

// Transactions in limbo as the database's transaction inventory has them
// (what gfix -list shows), whether or not RDB$Transactions describes them.
QList<qint64> limboTransactions(Databases &databases, LogicalDb which)
{
    const QSqlDatabase db = databases.db(which);
    const QVariant handle = db.driver()->handle();
    isc_db_handle dbHandle = *static_cast<const isc_db_handle *>(handle.constData());
    const char items[] = {isc_info_limbo, isc_info_end};
    std::vector<char> buffer(32000); // the length travels as a short
    ISC_STATUS_ARRAY status{};
    if (isc_database_info(status, &dbHandle, short(sizeof items), items, short(buffer.size()), buffer.data()))
    {
        char text[512];
        const ISC_STATUS *vector = status;
        fb_interpret(text, sizeof text, &vector);
        throw std::runtime_error(std::string("the limbo list: ") + text);
    }
    QList<qint64> ids;
    for (std::size_t p = 0; p + 3 <= buffer.size() && buffer[p] != isc_info_end;) {
        if (buffer[p] == isc_info_truncated) {
            ids << -1;
            break;
        }
        const short length = short(isc_vax_integer(&buffer[p + 1], 2));
        if (buffer[p] == isc_info_limbo)
            ids << isc_portable_integer(reinterpret_cast<const ISC_UCHAR *>(&buffer[p + 3]), length);
        p += 3 + std::size_t(length);
    }
    return ids;
}

// Limbo parts that carry the description this program's recovery reads.
int describedLimbo(Databases &databases, LogicalDb which)
{
    return SqlQuery::scalar(databases.db(which),
                            QStringLiteral("Select Count(*) From RDB$Transactions Where RDB$Transaction_State=1"))
        .toInt();
}

int nonEmptyLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    int lines = 0;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            ++lines;
    return lines;
}

// Everything that differs from what must be, one text each.
QStringList differences(const QString &site, const Expected &expected)
{
    QStringList found;    // about the run as a whole
    QStringList movement; // per store and item, after the rest
    Databases databases(SiteConfig::load(site));
    databases.openAliases();

    const Movement actual = readMovement(databases);
    for (const auto &[key, want] : expected.movement) {
        const QString where = key.first + QLatin1Char(' ') + key.second;
        const auto it = actual.find(key);
        if (it == actual.end()) {
            movement << where + QStringLiteral(": no movement row");
            continue;
        }
        for (int c = 0; c < Counters; ++c) {
            const double got = it->second.counters[std::size_t(c)], must = want.counters[std::size_t(c)];
            if (std::abs(got - must) > Tolerance)
                movement << QStringLiteral("%1: %2 is %3, must be %4 (off by %5)")
                             .arg(where, QLatin1String(CounterColumns[c]))
                             .arg(got, 0, 'f', 4)
                             .arg(must, 0, 'f', 4)
                             .arg(got - must, 0, 'f', 4);
        }
        if (it->second.lastSale != want.lastSale)
            movement << QStringLiteral("%1: S_LsDate is %2, must be %3")
                         .arg(where, it->second.lastSale.toString(Qt::ISODate), want.lastSale.toString(Qt::ISODate));
    }
    for (const auto &[key, row] : actual)
        if (!expected.movement.count(key))
            movement << key.first + QLatin1Char(' ') + key.second + QStringLiteral(": a movement row nobody sold");

    if (const int unsent = unsentSalesLines(databases, expected.date); unsent != 0)
        found << QStringLiteral("%1 sales lines of the date still unsent").arg(unsent);
    if (const int sent = sentLinesOfDate(databases, expected.date);
        sent != expected.sentLinesBefore + expected.salesLines)
        found << QStringLiteral("%1 lines of the date marked sent, must be %2")
                     .arg(sent)
                     .arg(expected.sentLinesBefore + expected.salesLines);

    // One completed send and one completed receive per store, for the date.
    std::map<std::pair<QString, QString>, int> completed;
    SqlQuery log(databases.db(LogicalDb::His));
    log.setForwardOnly(true);
    log.exec(QStringLiteral("Select S_Store, S_Message From Stk_SalesUpdate Where S_Status=0"));
    while (log.next())
        ++completed[{log.text(0).trimmed(), log.text(1).trimmed()}];
    for (const auto &[store, lines] : expected.fileLines) {
        for (const QString &message : {sendMessage(expected.date), receiveMessage(expected.date)})
            if (const int rows = completed[{store, message}]; rows != 1)
                found << QStringLiteral("%1: %2 completed log rows \"%3\", must be 1").arg(store).arg(rows).arg(message);
        const int inFile = nonEmptyLines(salesFile(site, store, expected.date));
        if (inFile != lines)
            found << QStringLiteral("%1: the sales file has %2 lines, must be %3 (-1: no file)")
                         .arg(store)
                         .arg(inFile)
                         .arg(lines);
    }

    for (LogicalDb which : {LogicalDb::Stk, LogicalDb::His}) {
        QStringList ids;
        for (qint64 id : limboTransactions(databases, which))
            ids << QString::number(id);
        if (!ids.isEmpty())
            found << QStringLiteral("transactions in limbo on %1: %2 (%3 of them described in RDB$Transactions)")
                         .arg(logicalDbName(which), ids.join(QStringLiteral(", ")))
                         .arg(describedLimbo(databases, which));
    }
    if (!movement.isEmpty())
        found << QStringLiteral("%1 differences in Stk_Movement, the first ones:").arg(movement.size());
    return found + movement;
}

// As above; a check the databases refuse to answer is a difference too.
QStringList differencesOrError(const QString &site, const Expected &expected)
{
    try {
        return differences(site, expected);
    } catch (const std::exception &error) {
        return {QStringLiteral("the check could not read the site: ") + QString::fromLocal8Bit(error.what())};
    }
}

// ------------------------------------------------------------- the server

// A Firebird server of the soak's own on loopback (scripts/firebird-server),
// stopped when the soak ends however it ends.
class LoopbackServer {
public:
    explicit LoopbackServer(QString script) : m_script(std::move(script))
    {
        m_dir = QDir::temp().filePath(QStringLiteral("brindler-soak-server-%1").arg(QCoreApplication::applicationPid()));
        m_address = call(QStringLiteral("start"));
    }
    ~LoopbackServer()
    {
        call(QStringLiteral("stop"), false);
        QDir(m_dir).removeRecursively();
    }
    LoopbackServer(const LoopbackServer &) = delete;
    LoopbackServer &operator=(const LoopbackServer &) = delete;

    const QString &address() const { return m_address; }
    const QString &folder() const { return m_dir; }
    void stop() { call(QStringLiteral("stop")); }
    // The same server again, on its port; a port still held by the killed
    // one is tried again.
    void restart()
    {
        for (int attempt = 1;; ++attempt) {
            const ChildEnd end = runToEnd(QStringLiteral("bash"), {m_script, QStringLiteral("restart"), m_dir}, 120000);
            if (end.exited && end.exitCode == 0)
                return;
            if (attempt == 5)
                fail(QStringLiteral("The server did not start again:\n") + end.output);
            QThread::msleep(1000);
        }
    }
    // kill -9, as a crash or a power cut would end it.
    void killHard()
    {
        QFile file(QDir(m_dir).filePath(QStringLiteral("server.pid")));
        if (!file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("The server has no server.pid"));
        const pid_t pid = pid_t(file.readAll().trimmed().toLongLong());
        ::kill(pid, SIGKILL);
        // Gone, or a zombie nobody reaps: either way its files are free.
        for (int i = 0; i < 500 && ::kill(pid, 0) == 0; ++i) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z "))
                break;
            QThread::msleep(10);
        }
        QFile::remove(file.fileName());
    }

private:
    QString call(const QString &action, bool mustWork = true)
    {
        const ChildEnd end = runToEnd(QStringLiteral("bash"), {m_script, action, m_dir}, 120000);
        if (mustWork && !(end.exited && end.exitCode == 0))
            fail(QStringLiteral("firebird-server %1 failed:\n%2").arg(action, end.output));
        return end.output.trimmed().split(QLatin1Char('\n')).last();
    }

    QString m_script;
    QString m_dir;
    QString m_address;
};

// ------------------------------------------------------------------- soak

enum class Blow { KillRun, KillServer, StopServer, KillBoth };

const char *blowName(Blow blow)
{
    switch (blow) {
    case Blow::KillRun: return "kill -9 post-sales";
    case Blow::KillServer: return "kill -9 the server";
    case Blow::StopServer: return "stop the server";
    case Blow::KillBoth: return "kill -9 post-sales and the server";
    }
    return "?";
}

struct Options {
    int trials = 100;
    int kills = 1;
    quint64 seed = 0;
    int fromTrial = 1;
    std::optional<int> durationMs;
    bool server = false;
    bool keepGoing = false; // on past a failed trial, counting it
    SiteSizes sizes;
    QString batch;
};

struct Tally {
    int trials = 0;
    int kills = 0;
    int midRun = 0;        // the run was still going when it was hit
    int hung = 0;          // a run that did not end after losing its server
    int serverRestartsLost = 0; // a restarted server that ended by itself
    int serversHung = 0;        // accepted connections and never answered
    std::map<Blow, int> blows;
    std::vector<qint64> completingMs;
};

class Soak {
public:
    explicit Soak(Options options) : m_options(std::move(options))
    {
        const QString root = QDir(benchSitesFolder()).filePath(QStringLiteral("soak-") + m_options.sizes.tag());
        m_pristine = QDir(root).filePath(QStringLiteral("pristine"));
        m_work = QDir(root).filePath(m_options.server ? QStringLiteral("work-server") : QStringLiteral("work"));
        m_root = root;
    }

    int run()
    {
        say(QStringLiteral("seed %1, %2 trials of %3 kill(s) then a completing run, %4, site %5")
                .arg(m_options.seed)
                .arg(m_options.trials)
                .arg(m_options.kills)
                .arg(m_options.server ? QStringLiteral("through a server on loopback") : QStringLiteral("embedded"))
                .arg(m_options.sizes.tag()));
        useOwnLockFolder(QDir(m_root).filePath(QStringLiteral("firebird-lock")));
        ensurePristineSite(m_options.batch, m_pristine, m_options.sizes);
        cloneSite(m_pristine, m_work);
        if (m_options.server) {
            m_server.emplace(QStringLiteral(BRINDLER_SOURCE_DIR "/scripts/firebird-server"));
            reachThroughServer(m_work, m_server->address());
            say(QStringLiteral("server at ") + m_server->address());
        }

        {
            Databases databases(SiteConfig::load(m_work));
            databases.openAliases();
            m_expected = expectedResult(databases);
        }
        say(QStringLiteral("date %1: %2 sales lines to post, %3 PLU groups in %4 stores, %5 movement rows after")
                .arg(m_expected.date.toString(Qt::ISODate))
                .arg(m_expected.salesLines)
                .arg(totalFileLines())
                .arg(m_expected.fileLines.size())
                .arg(m_expected.movement.size()));

        // Uninterrupted runs set the span the kills are drawn from (the
        // shortest of three: a run slowed by a busy machine would put many
        // kills after the end), and show the comparison finds nothing on a
        // clean run.
        if (m_options.durationMs) {
            m_durationMs = *m_options.durationMs;
        } else {
            QStringList spans;
            for (int r = 0; r < 3; ++r) {
                reset();
                const ChildEnd clean = postSales();
                if (!clean.exited || clean.exitCode != 0)
                    fail(QStringLiteral("An uninterrupted post-sales failed:\n") + clean.output);
                if (const QStringList found = differencesOrError(m_work, m_expected); !found.isEmpty())
                    return failed(0, {QStringLiteral("one uninterrupted run")}, found, clean.output);
                m_durationMs = r == 0 ? int(clean.elapsedMs) : std::min(m_durationMs, int(clean.elapsedMs));
                spans << QString::number(clean.elapsedMs);
            }
            say(QStringLiteral("uninterrupted runs: %1 ms").arg(spans.join(QStringLiteral(", "))));
        }
        say(QStringLiteral("kills drawn uniformly from 0 to %1 ms").arg(m_durationMs));

        int failures = 0;
        for (int trial = m_options.fromTrial; trial < m_options.fromTrial + m_options.trials; ++trial)
            if (runTrial(trial) != 0) {
                ++failures;
                if (!m_options.keepGoing)
                    break;
            }
        summary(failures);
        return failures == 0 ? 0 : 1;
    }

private:
    int totalFileLines() const
    {
        int total = 0;
        for (const auto &[store, lines] : m_expected.fileLines)
            total += lines;
        return total;
    }

    QStringList postSalesArguments() const
    {
        return {QStringLiteral("--site"), m_work, QStringLiteral("post-sales"), QStringLiteral("--date"),
                m_expected.date.toString(Qt::ISODate)};
    }

    ChildEnd postSales() { return runToEnd(m_options.batch, postSalesArguments(), std::max(120000, 20 * m_durationMs)); }

    // The databases and Data folder as they were, with nothing holding them open.
    void reset()
    {
        if (m_server)
            m_server->stop();
        resetSite(m_pristine, m_work);
        if (m_server)
            m_server->restart();
    }

    int runTrial(int trial)
    {
        std::seed_seq sequence{quint32(m_options.seed), quint32(m_options.seed >> 32), quint32(trial)};
        std::mt19937_64 random(sequence);
        std::uniform_int_distribution<int> delayMs(0, m_durationMs);
        std::uniform_int_distribution<int> blowOf(0, 3);

        reset();
        QStringList steps;
        for (int k = 1; k <= m_options.kills; ++k) {
            const int delay = delayMs(random);
            const Blow blow = m_server ? Blow(blowOf(random)) : Blow::KillRun;
            steps << hit(delay, blow);
        }

        if (m_server)
            if (const QString again = serverHolds(); !again.isEmpty()) {
                steps << again;
                if (again.startsWith(QLatin1String("HANG"))) {
                    ++m_tally.trials;
                    m_server->killHard();
                    return failed(trial, steps, {QStringLiteral("the server hung: no completing run")}, QString());
                }
            }
        const ChildEnd completing = postSales();
        steps << QStringLiteral("completing post-sales: %1 ms, exit %2")
                     .arg(completing.elapsedMs)
                     .arg(completing.exited ? QString::number(completing.exitCode) : QStringLiteral("by a signal"));
        ++m_tally.trials;
        m_tally.completingMs.push_back(completing.elapsedMs);

        QStringList found;
        if (!completing.exited || completing.exitCode != 0)
            found << QStringLiteral("the completing post-sales did not exit 0");
        found += differencesOrError(m_work, m_expected);
        if (!found.isEmpty())
            return failed(trial, steps, found, completing.output);
        say(QStringLiteral("trial %1: %2").arg(trial).arg(steps.join(QStringLiteral("; "))));
        return 0;
    }

    // The server must answer before the completing run: one started again
    // can end on its own, or accept connections and never answer them
    // (the soak's own attach would then wait for ever). Asked by a child
    // with a time limit; a server that ended is started once more, one
    // that hangs is a failure of the trial.
    QString serverHolds()
    {
        QString said;
        for (int attempt = 1; attempt <= 3; ++attempt) {
            const ChildEnd asked =
                runToEnd(m_options.batch,
                         {QStringLiteral("--site"), m_work, QStringLiteral("sales-log"), QStringLiteral("--date"),
                          QDate::currentDate().toString(Qt::ISODate)},
                         60000);
            if (asked.exited && asked.exitCode == 0)
                return said;
            if (asked.exited) { // refused: the server is gone
                ++m_tally.serverRestartsLost;
                said = QStringLiteral("server started once more before the completing run");
                m_server->stop();
                m_server->restart();
                continue;
            }
            ++m_tally.serversHung;
            return QStringLiteral("HANG: the server accepts connections and does not answer them (60 s)");
        }
        fail(QStringLiteral("The server does not stay up"));
    }

    // One post-sales started and hit after delay ms; returns what was done.
    QString hit(int delay, Blow blow)
    {
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.setStandardInputFile(QProcess::nullDevice());
        run.start(m_options.batch, postSalesArguments());
        if (!run.waitForStarted())
            fail(QStringLiteral("post-sales did not start: ") + run.errorString());
        const bool endedFirst = run.waitForFinished(delay);
        ++m_tally.kills;
        ++m_tally.blows[blow];
        if (!endedFirst)
            ++m_tally.midRun;

        bool hung = false;
        if (blow == Blow::KillRun || blow == Blow::KillBoth)
            run.kill(); // SIGKILL
        if (blow == Blow::KillServer || blow == Blow::KillBoth)
            m_server->killHard();
        if (blow == Blow::StopServer)
            m_server->stop();
        if (blow != Blow::KillRun) {
            m_server->restart();
            // A run that lost its server ends by itself: with an error, or
            // done on a fresh connection once the server was back.
            if (run.state() != QProcess::NotRunning && !run.waitForFinished(std::max(60000, 5 * m_durationMs))) {
                hung = true;
                ++m_tally.hung;
                run.kill();
            }
        }
        run.waitForFinished();
        if (qEnvironmentVariableIsSet("SOAK_SHOW_RUNS"))
            say(QStringLiteral("output of the hit post-sales:\n") + QString::fromLocal8Bit(run.readAll()).trimmed());
        const QString end = run.exitStatus() == QProcess::CrashExit
                                ? QStringLiteral("killed")
                                : QStringLiteral("exit %1").arg(run.exitCode());
        return QStringLiteral("%1 at %2 ms (%3), post-sales %4%5")
            .arg(QLatin1String(blowName(blow)))
            .arg(delay)
            .arg(endedFirst ? QStringLiteral("after the run had ended") : QStringLiteral("mid-run"))
            .arg(end, hung ? QStringLiteral(", hung: killed") : QString());
    }

    int failed(int trial, const QStringList &steps, const QStringList &found, const QString &output)
    {
        say(QStringLiteral("FAILURE: seed %1, trial %2").arg(m_options.seed).arg(trial));
        say(QStringLiteral("steps, from the pristine site:"));
        for (const QString &step : steps)
            say(QStringLiteral("  ") + step);
        say(QStringLiteral("what differs (%1):").arg(found.size()));
        for (qsizetype i = 0; i < std::min<qsizetype>(found.size(), 60); ++i)
            say(QStringLiteral("  ") + found[i]);
        say(QStringLiteral("output of the last post-sales:\n") + output.trimmed());
        const QString kept = QDir(m_root).filePath(QStringLiteral("failed-seed%1-trial%2").arg(m_options.seed).arg(trial));
        if (m_server)
            m_server->stop();
        cloneSite(m_work, kept);
        if (m_server)
            for (const char *log : {"server.log", "firebird.log"})
                QFile::copy(QDir(m_server->folder()).filePath(QLatin1String(log)),
                            QDir(kept).filePath(QStringLiteral("server-") + QLatin1String(log)));
        say(QStringLiteral("the site is kept in %1 (its log: brindler-batch --site %1 sales-log --date %2)")
                .arg(kept, QDate::currentDate().toString(Qt::ISODate)));
        say(QStringLiteral("repeat: soak_post_sales --seed %1 --from-trial %2 --trials 1 --kills %3 --duration %4%5")
                .arg(m_options.seed)
                .arg(trial)
                .arg(m_options.kills)
                .arg(m_durationMs)
                .arg(m_options.server ? QStringLiteral(" --server") : QString()));
        return 1;
    }

    void summary(int failures)
    {
        say(QStringLiteral("trials %1, kills %2 (mid-run %3, after the run had ended %4), failures %5, hung runs %6")
                .arg(m_tally.trials)
                .arg(m_tally.kills)
                .arg(m_tally.midRun)
                .arg(m_tally.kills - m_tally.midRun)
                .arg(failures)
                .arg(m_tally.hung));
        if (m_options.server) {
            QStringList blows;
            for (const auto &[blow, count] : m_tally.blows)
                blows << QStringLiteral("%1: %2").arg(QLatin1String(blowName(blow))).arg(count);
            say(blows.join(QStringLiteral(", ")) +
                QStringLiteral("; restarted servers that ended by themselves: %1, that hung: %2")
                    .arg(m_tally.serverRestartsLost)
                    .arg(m_tally.serversHung));
        }
        std::vector<qint64> ms = m_tally.completingMs;
        std::sort(ms.begin(), ms.end());
        if (ms.empty()) {
            say(QStringLiteral("completing runs: none"));
            return;
        }
        say(QStringLiteral("completing runs: min %1 ms / median %2 ms / max %3 ms (kills drawn from 0 to %4 ms)")
                .arg(ms.front())
                .arg(ms[ms.size() / 2])
                .arg(ms.back())
                .arg(m_durationMs));
    }

    static void say(const QString &text)
    {
        std::printf("%s\n", qPrintable(text));
        std::fflush(stdout);
    }

    Options m_options;
    QString m_root, m_pristine, m_work;
    Expected m_expected;
    int m_durationMs = 0;
    Tally m_tally;
    std::optional<LoopbackServer> m_server;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Kills post-sales at random instants and checks that running it "
                                                    "again posts every sales line of the date exactly once."));
    parser.addHelpOption();
    const auto number = [&](const char *name, const char *what) {
        parser.addOption({QLatin1String(name), QLatin1String(what), QStringLiteral("N")});
    };
    number("trials", "Trials (default 100).");
    number("kills", "Runs hit before the completing run of a trial (default 1).");
    number("seed", "Seed of the random instants (default: from the clock).");
    number("from-trial", "Number of the first trial (default 1): with --seed, repeats a trial.");
    number("duration", "Span of the random instants in ms (default: an uninterrupted run, measured).");
    number("stores", "Demo stores (default 5).");
    number("items", "Demo stock items (default 2000).");
    number("days", "Closed trading days (default 2).");
    number("lines", "Sales lines per store and day (default 300).");
    parser.addOption({QStringLiteral("server"), QStringLiteral("Through a Firebird server on loopback, which is "
                                                               "killed or stopped under the run.")});
    parser.addOption({QStringLiteral("keep-going"), QStringLiteral("Go on past a failed trial (each kept).")});
    parser.addOption({QStringLiteral("batch"), QStringLiteral("brindler-batch to run."), QStringLiteral("PATH"),
                      QStringLiteral(BRINDLER_BATCH_PATH)});
    parser.process(app);

    try {
        Options options;
        options.trials = intOption(parser, QStringLiteral("trials"), 100, 0);
        options.kills = std::max(1, intOption(parser, QStringLiteral("kills"), 1, 0));
        options.seed = parser.isSet(QStringLiteral("seed"))
                           ? parser.value(QStringLiteral("seed")).toULongLong()
                           : quint64(QDateTime::currentMSecsSinceEpoch() % 1000000007);
        options.fromTrial = std::max(1, intOption(parser, QStringLiteral("from-trial"), 1, 0));
        if (parser.isSet(QStringLiteral("duration")))
            options.durationMs = intOption(parser, QStringLiteral("duration"), 0, 0);
        options.server = parser.isSet(QStringLiteral("server"));
        options.keepGoing = parser.isSet(QStringLiteral("keep-going"));
        options.sizes.stores = intOption(parser, QStringLiteral("stores"), 5, 0);
        options.sizes.items = intOption(parser, QStringLiteral("items"), 2000, 0);
        options.sizes.days = intOption(parser, QStringLiteral("days"), 2, 0);
        options.sizes.lines = intOption(parser, QStringLiteral("lines"), 300, 0);
        options.batch = parser.value(QStringLiteral("batch"));
        Soak soak(std::move(options));
        return soak.run();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 2;
    }
}
