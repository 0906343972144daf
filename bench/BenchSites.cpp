/*
 * Keeps demo sites for benchmarks. A pristine site is built by running brindler-batch create-site
 * through runToEnd. It is copied whole into a working folder, and resetSite later restores only
 * its database files and Data folder between runs. Failures go through fail, which throws
 * std::runtime_error for the benchmark's main to catch. Also points a site's aliases at a Firebird
 * server, gives Firebird a private lock folder, and counts postable sales lines in the Stk
 * database. useOwnLockFolder must come before any connection, and ensurePristineSite before
 * cloneSite.
 */
#include "BenchSites.h"

#include <QCommandLineParser>

#include "CommandLineOptions.h"
#include "Databases.h"
#include "IniFile.h"
#include "Sql.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>
#include <stdexcept>

namespace brindler::bench {

namespace {

// The sales lines post-sales sends, as the POS front end marks them.
const QString Postable = QStringLiteral(
    "Sdtl_Status='NS' And Sdtl_ItemType In ('NM','CS') And Sdtl_Update='F'");

// Case-insensitive, so "SALES.FDB" counts; only these files are restored by resetSite.
bool isDatabaseFile(const QString &name)
{
    return name.endsWith(QLatin1String(".fdb"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".gdb"), Qt::CaseInsensitive);
}

void copyFile(const QString &from, const QString &to)
{
    // QFile::copy does not overwrite an existing file, so the target is removed first.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        fail(QStringLiteral("Cannot copy %1 to %2").arg(from, to));
}

// Every file and folder below `from`, hidden ones included.
void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    // Hidden and System entries are included so the copy lacks nothing the pristine site has.
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    const QDir source(from);
    while (it.hasNext()) {
        const QString path = it.next();
        // The path relative to the source is rebuilt under the target: from "/p", "/p/Data/x" and
        // to "/w" give "/w/Data/x".
        const QString target = QDir(to).filePath(source.relativeFilePath(path));
        // Folders are made even when empty, so empty folders survive the copy.
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            copyFile(path, target);
    }
}

void removeTree(const QString &folder)
{
    // A missing folder is fine; only an existing one that cannot be removed ends the run.
    if (QFileInfo::exists(folder) && !QDir(folder).removeRecursively())
        fail(QStringLiteral("Cannot remove ") + folder);
}

} // namespace

int intOption(const QCommandLineParser &parser, const QString &name, int fallback, int minimum)
{
    const std::optional<int> value = intOptionValue(parser, name, fallback, minimum);
    // An empty value means the text is no number or is below minimum, e.g. "--runs takes a whole
    // number of at least 1".
    if (!value)
        fail(QStringLiteral("--%1 takes a whole number of at least %2").arg(name).arg(minimum));
    return *value;
}

void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

QString SiteSizes::tag() const
{
    // E.g. "30x200000x2x18500", which becomes part of a folder name.
    return QStringLiteral("%1x%2x%3x%4").arg(stores).arg(items).arg(days).arg(lines);
}

QStringList SiteSizes::createSiteOptions() const
{
    return {QStringLiteral("--stores"), QString::number(stores), QStringLiteral("--items"), QString::number(items),
            QStringLiteral("--days"),   QString::number(days),   QStringLiteral("--lines"), QString::number(lines)};
}

QString benchSitesFolder()
{
    const QString chosen = qEnvironmentVariable("BRINDLER_BENCH_SITES");
    return chosen.isEmpty() ? QStringLiteral(BRINDLER_BENCH_SITES) : chosen;
}

void ensurePristineSite(const QString &batch, const QString &folder, const SiteSizes &sizes)
{
    // Site.ini marks a complete site, because the folder gets its name only after a build
    // finishes.
    if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Site.ini"))))
        return;
    const QString building = folder + QStringLiteral(".building");
    // Clears a leftover from an interrupted build.
    removeTree(building);
    QDir().mkpath(QFileInfo(folder).absolutePath());
    std::printf("building the site %s (%s)...\n", qPrintable(folder), qPrintable(sizes.tag()));
    std::fflush(stdout);
    // --yes goes before the command so brindler-batch takes it as its own option; the timeout is
    // 12 hours in milliseconds.
    const ChildEnd made = runToEnd(batch, QStringList{QStringLiteral("--yes"), QStringLiteral("create-site"), building} +
                                              sizes.createSiteOptions(),
                                   12 * 60 * 60 * 1000);
    if (!made.exited || made.exitCode != 0)
        fail(QStringLiteral("create-site failed:\n") + made.output);
    std::printf("site built in %.1f s\n", made.elapsedMs / 1000.0);
    // Whatever stands at the final name without a Site.ini is removed so the rename can succeed.
    removeTree(folder);
    if (!QDir().rename(building, folder))
        fail(QStringLiteral("Cannot rename %1 to %2").arg(building, folder));
}

void cloneSite(const QString &pristine, const QString &work)
{
    removeTree(work);
    copyTree(pristine, work);
}

void resetSite(const QString &pristine, const QString &work)
{
    // Only top-level database files are copied back; other files in the working folder are left as
    // they are.
    for (const QFileInfo &file : QDir(pristine).entryInfoList(QDir::Files))
        if (isDatabaseFile(file.fileName()))
            copyFile(file.absoluteFilePath(), QDir(work).filePath(file.fileName()));
    const QString data = QDir(work).filePath(QStringLiteral("Data"));
    // Data is removed whole so files a run added disappear, and it is recopied only if the
    // pristine site has one.
    removeTree(data);
    const QString pristineData = QDir(pristine).filePath(QStringLiteral("Data"));
    if (QFileInfo::exists(pristineData))
        copyTree(pristineData, data);
}

void reachThroughServer(const QString &site, const QString &server)
{
    IniFile ini(QDir(site).filePath(QStringLiteral("Site.ini")));
    for (const char *section : {"TavoApp", "TavoStk", "TavoHis", "TavoSys"}) {
        QString file = ini.readString(QLatin1String(section), QStringLiteral("DATABASE"));
        // A path already behind a server keeps only its file part.
        if (const qsizetype colon = file.indexOf(QStringLiteral(":/")); colon > 0)
            file = file.mid(colon + 1);
        ini.writeString(QLatin1String(section), QStringLiteral("DATABASE"),
                        server + QLatin1Char(':') + QDir(site).absoluteFilePath(file));
    }
    ini.writeString(QStringLiteral("TavoTmp"), QStringLiteral("SERVER"), server);
}

void useOwnLockFolder(const QString &folder)
{
    // A lock folder already named in the environment is kept.
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        return;
    QDir().mkpath(folder);
    // Set in the environment so child processes inherit it.
    qputenv("FIREBIRD_LOCK", QDir(folder).absolutePath().toLocal8Bit());
}

QDate unpostedClosingDate(Databases &databases)
{
    // Max yields null when no line matches, which is the case checked below.
    const QVariant last = SqlQuery::scalar(
        databases.db(LogicalDb::Stk),
        QStringLiteral("Select Max(Sdtl_CloseDate) From Pos_SalesDtl Where ") + Postable);
    if (last.isNull())
        fail(QStringLiteral("The site has no unposted sales lines."));
    return last.toDate();
}

int unsentSalesLines(Databases &databases, const QDate &date)
{
    SqlQuery query(databases.db(LogicalDb::Stk));
    query.prepare(QStringLiteral("Select Count(*) From Pos_SalesDtl Where Sdtl_CloseDate=? And ") + Postable);
    query.bind(0, date).exec();
    // No row gives 0.
    return query.next() ? query.value(0).toInt() : 0;
}

ChildEnd runToEnd(const QString &program, const QStringList &arguments, int timeoutMs)
{
    QProcess child;
    // stdout and stderr are merged into one output, and stdin is empty so a child that reads input
    // gets end of file.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setStandardInputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    child.start(program, arguments);
    ChildEnd end;
    // A failed start leaves exited false and exitCode -1, with the start error as the output.
    if (!child.waitForStarted()) {
        end.output = child.errorString();
        return end;
    }
    if (!child.waitForFinished(timeoutMs)) {
        // After the timeout the child is killed and waited for, so the exit status reads as a
        // crash and exited is false.
        child.kill();
        child.waitForFinished();
    }
    end.elapsedMs = timer.elapsed();
    end.exited = child.exitStatus() == QProcess::NormalExit;
    end.exitCode = child.exitCode();
    end.output = QString::fromUtf8(child.readAll());
    return end;
}

std::pair<int, int> linesOfPostSales(const QString &output)
{
    // Compiled once. The first match is used: "lines written 1200, lines posted 1180" gives {1200,
    // 1180}.
    static const QRegularExpression pattern(QStringLiteral("lines written (\\d+), lines posted (\\d+)"));
    const QRegularExpressionMatch match = pattern.match(output);
    if (!match.hasMatch())
        return {-1, -1};
    return {match.captured(1).toInt(), match.captured(2).toInt()};
}

} // namespace brindler::bench
