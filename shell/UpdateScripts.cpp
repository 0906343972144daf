/*
 * Keeps the numbered update scripts and runs them. ScriptRegistry reads and writes each script's
 * caption and target, plus the count, in one ini section through ProgramIniValue, and keeps the
 * script text in a file under Sql. ScriptRunner walks a list of ticked flags and asks the registry
 * for each script's caption, file, target and text. It runs each script on the matching database
 * query, shows each one as its own progress stage through UserPort, and writes back which scripts
 * stay ticked.
 */
#include "UpdateScripts.h"

#include "Conversion.h"
#include "Databases.h"
#include "UserPort.h"
#include "uni_Message.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QSaveFile>
#include <stdexcept>
#include <QCoreApplication>

namespace brindler {

namespace {

const QString CancelMark = QStringLiteral("#");

} // namespace

ScriptRegistry::ScriptRegistry(QString programFolder, QString section)
    : m_programFolder(std::move(programFolder)), m_section(std::move(section))
{
}

int ScriptRegistry::count() const
{
    return toInteger(ProgramIniValue(m_programFolder, m_section, QStringLiteral("RECORD_COUNT"), QStringLiteral("RC")));
}

QString ScriptRegistry::caption(int n) const
{
    return ProgramIniValue(m_programFolder, m_section, QString::number(n) + QStringLiteral("_TXT"), QStringLiteral("R"));
}

QStringList ScriptRegistry::captions() const
{
    QStringList list;
    const int total = count();
    // Scripts are numbered from 1, so a count of zero or less gives an empty list.
    for (int n = 1; n <= total; ++n)
        list << caption(n);
    return list;
}

int ScriptRegistry::target(int n) const
{
    return toInteger(ProgramIniValue(m_programFolder, m_section, QString::number(n) + QStringLiteral("_GDB"), QStringLiteral("RC")));
}

QString ScriptRegistry::baseName(int n)
{
    // The number is padded to at least three digits: 7 gives "Uti-007", and 1000 stays "Uti-1000".
    return QStringLiteral("Uti-") + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

QString ScriptRegistry::scriptFolder() const
{
    return QDir(m_programFolder).filePath(QStringLiteral("Sql"));
}

std::optional<QString> ScriptRegistry::existingFile(int n) const
{
    const QString wanted = baseName(n) + QStringLiteral(".SQL");
    const QDir folder(scriptFolder());
    // Names come sorted, so among several case variants the first in that order wins. A missing
    // Sql folder gives no names and so no file.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // An exact match first, then any other letter case.
    if (names.contains(wanted))
        return folder.filePath(wanted);
    for (const QString &name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    return std::nullopt;
}

QString ScriptRegistry::text(int n) const
{
    const auto path = existingFile(n);
    if (!path)
        return {};
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QCoreApplication::translate("ScriptRunner", "Cannot open file \"%1\". %2")
                                     .arg(*path, file.errorString())
                                     .toStdString());
    return QString::fromUtf8(file.readAll());
}

void ScriptRegistry::writeFile(int n, const QString &scriptText) const
{
    // An existing file keeps its name and case, and only a new one gets ".sql". The folder is
    // created first because it may not exist yet.
    const QString path = existingFile(n).value_or(QDir(scriptFolder()).filePath(baseName(n) + QStringLiteral(".sql")));
    QDir().mkpath(scriptFolder());
    QString content;
    // Dropping the empty last piece stops a final newline from adding a blank line. Chopping CR
    // stops CR LF input from doubling, so "a\r\nb\n" is written as "a\r\nb\r\n". An empty text
    // gives an empty file.
    QStringList lines = scriptText.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        content += line + QStringLiteral("\r\n");
    }
    // QSaveFile replaces the target only on commit, so a failed write leaves the old script in
    // place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content.toUtf8()) < 0 || !file.commit())
        throw std::runtime_error(QCoreApplication::translate("ScriptRunner", "Cannot create file \"%1\". %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
}

int ScriptRegistry::saveNew(const QString &caption, int target, const QString &scriptText)
{
    // The file is written before any ini entry, so a failed write throws with the section
    // untouched.
    const int n = count() + 1;
    writeFile(n, scriptText);
    ProgramIniValue(m_programFolder, m_section, QStringLiteral("RECORD_COUNT"), QStringLiteral("W"), QString::number(n));
    ProgramIniValue(m_programFolder, m_section, QString::number(n) + QStringLiteral("_TXT"), QStringLiteral("W"), caption);
    ProgramIniValue(m_programFolder, m_section, QString::number(n) + QStringLiteral("_GDB"), QStringLiteral("W"), QString::number(target));
    return n;
}

void ScriptRegistry::save(int n, const QString &caption, int target, const QString &scriptText)
{
    writeFile(n, scriptText);
    ProgramIniValue(m_programFolder, m_section, QString::number(n) + QStringLiteral("_TXT"), QStringLiteral("W"), caption);
    ProgramIniValue(m_programFolder, m_section, QString::number(n) + QStringLiteral("_GDB"), QStringLiteral("W"), QString::number(target));
}

std::optional<LogicalDb> scriptTarget(int target)
{
    // This is not the enum's order: 0 is Sys. Tmp is never a target.
    switch (target) {
    case 0: return LogicalDb::Sys;
    case 1: return LogicalDb::App;
    case 2: return LogicalDb::Stk;
    case 3: return LogicalDb::His;
    default: return std::nullopt;
    }
}

ScriptRunner::ScriptRunner(const ScriptRegistry &registry, Databases &databases, UserPort &user)
    : m_registry(registry), m_databases(databases), m_user(user)
{
}

void ScriptRunner::run(std::vector<bool> &ticked)
{
    const int tickedCount = static_cast<int>(std::count(ticked.begin(), ticked.end(), true));
    int handled = 0;
    for (std::size_t i = 0; i < ticked.size(); ++i) {
        if (!ticked[i])
            continue;
        const int n = static_cast<int>(i) + 1;
        // Each script in its own window, in two parts: run, then settled.
        const ProgressStageScope window(
            m_user, {.caption = QCoreApplication::translate("ScriptRunner", "Updating [%1:%1]").arg(n),
                     .total = tickedCount,
                     .inParts = true});
        ++handled;
        m_user.stepped(handled, tickedCount, QString());
        m_user.partDone(50);
        // vector<bool> gives proxies that cannot bind to bool&, hence the local. If runOne throws,
        // ticked[i] and the callback are skipped, but the scope still ends the stage.
        bool stillTicked = ticked[i];
        runOne(n, stillTicked);
        ticked[i] = stillTicked;
        if (m_scriptHandled)
            m_scriptHandled(static_cast<int>(i), stillTicked);
        m_user.partDone(100);
    }
    // Reached only when no script threw. Tmp is left alone because no target maps to it.
    for (LogicalDb db : {LogicalDb::App, LogicalDb::Stk, LogicalDb::His, LogicalDb::Sys})
        if (m_databases.isOpen(db))
            m_databases.query(db).close();
    m_user.message(MessageKind::Information, QCoreApplication::translate("ScriptRunner", "Update Completed."));
}

void ScriptRunner::runOne(int n, bool &ticked)
{
    const QString caption = m_registry.caption(n);
    if (caption.startsWith(CancelMark)) {
        m_user.message(MessageKind::Information,
                       QCoreApplication::translate("ScriptRunner", "SQL Script Cancelled !\r\n") + caption);
        return;
    }
    if (!m_registry.existingFile(n)) {
        m_user.message(MessageKind::Error,
                       QCoreApplication::translate("ScriptRunner", "SQL File Not Found !\r\n") + caption);
        return;
    }
    if (const auto db = scriptTarget(m_registry.target(n))) {
        SqlQuery &query = m_databases.query(*db);
        // Closed first because the same query object serves every script on that database.
        query.close();
        // The file holds one statement, sent as written: running it is the job.
        query.exec(m_registry.text(n));
    }
    // Reached after exec and also when the target is outside 0..3, so an unknown target is
    // unticked without running.
    ticked = false;
}

} // namespace brindler
