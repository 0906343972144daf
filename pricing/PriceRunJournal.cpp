/*
 * Writes and reads the JSON-lines journal of one price run. JournalWriter creates a file under a
 * unique time-based name and puts its header on disk at once. Rows passed to add() are batched and
 * formatted on an OrderedWorker thread into the same byte buffer that the calling thread uses for
 * the header, end and outcome lines, so complete() drains the worker before it writes the end line
 * and syncs; committed() or rolledBack() then appends the outcome. readJournal parses a file back
 * into a summary and, on request, its rows. listRuns and markOutcome build on it to list runs and
 * to close journals left without an outcome.
 */
#include "PriceRunJournal.h"

#include "FaultPoint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace brindler::pricing
{

namespace
{

// Names every journal file and is the filter listRuns uses to find them.
const QString FileSuffix = QStringLiteral(".jsonl");
// readJournal rejects any file whose first line does not carry this name, and listRuns then skips
// it.
const QString FormatName = QStringLiteral("brindler-price-run");
// Written into each header; readJournal does not compare it.
constexpr int FormatVersion = 1;
// One MiB: writeBuffered writes the buffer to the file once it reaches this size, and a smaller
// remainder waits for flushToDisk.
constexpr qsizetype BufferLimit = 1 << 20;

// Local time in ISO 8601 with milliseconds; listRuns sorts runs by comparing these strings.
QString isoTime(const QDateTime &when)
{
    return when.toString(Qt::ISODateWithMs);
}

// The effective user's name from the password database, or the USER environment variable when that
// user has no entry.
QString userName()
{
    if (const passwd *entry = getpwuid(geteuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

} // namespace

// Update leaves the switch and takes the return after it, which also answers for any value outside
// the enumerators.
QString rowChangeName(RowChange change)
{
    switch (change) {
    case RowChange::Insert:
        return QStringLiteral("insert");
    case RowChange::Delete:
        return QStringLiteral("delete");
    case RowChange::Update:
        break;
    }
    return QStringLiteral("update");
}

namespace
{

// The inverse of rowChangeName; an unknown name gives nullopt, which readJournal treats as a
// malformed line.
std::optional<RowChange> changeOf(const QString &name)
{
    if (name == QLatin1String("update"))
        return RowChange::Update;
    if (name == QLatin1String("insert"))
        return RowChange::Insert;
    if (name == QLatin1String("delete"))
        return RowChange::Delete;
    return std::nullopt;
}

// Rows are most of a journal: written by hand, without building a JSON
// document per row.
void appendString(QByteArray &out, const QString &text)
{
    out += '"';
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // The cast matters because char may be signed: without it every byte of 0x80 and up
            // would compare below 0x20 and be escaped byte by byte.
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void appendNumber(QByteArray &out, double value)
{
    // Both zeros, negative zero included, are written as "0"; any other value gets the fewest
    // digits that read back to the same double, so 0.1 is written as 0.1 and not as
    // 0.10000000000000001.
    out += value == 0 ? QByteArray("0") : QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

// Numbers, strings and booleans are written as such; null, undefined, arrays and objects all come
// out as null.
void appendValue(QByteArray &out, const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        appendNumber(out, value.toDouble());
        break;
    case QJsonValue::String:
        appendString(out, value.toString());
        break;
    case QJsonValue::Bool:
        out += value.toBool() ? "true" : "false";
        break;
    default:
        out += "null";
    }
}

// Appends a member such as ,"before":{"M_PRICE":2.5} with the pairs in vector order; the leading
// comma needs the key member already written.
void appendColumns(QByteArray &out, const char *name, const ColumnValues &values)
{
    out += ",\"";
    out += name;
    out += "\":{";
    bool first = true;
    for (const auto &[column, value] : values) {
        if (!first)
            out += ',';
        first = false;
        appendString(out, column);
        out += ':';
        appendValue(out, value);
    }
    out += '}';
}

// Row lines are built in a fixed member order: change, key, then before unless an insert and after
// unless a delete. readJournal recognises row lines by the prefix {"change":, so change must stay
// the first member.
QByteArray rowLine(const JournalRow &row)
{
    QByteArray out;
    // Room for a typical row, so short rows need no regrowth while appending.
    out.reserve(256);
    out += "{\"change\":";
    appendString(out, rowChangeName(row.change));
    out += ",\"key\":{\"M_PLULINKID\":";
    appendString(out, row.key.pluLinkId);
    out += ",\"M_LEVEL\":";
    appendString(out, row.key.level);
    out += ",\"M_QTY\":";
    appendNumber(out, row.key.qty);
    out += ",\"M_OFQTY\":";
    appendNumber(out, row.key.ofQty);
    out += '}';
    if (row.change != RowChange::Insert)
        appendColumns(out, "before", row.before);
    if (row.change != RowChange::Delete)
        appendColumns(out, "after", row.after);
    out += "}\n";
    return out;
}

// Header, end and outcome lines go through QJsonDocument, whose objects give their keys in name
// order; none of these lines starts with the row prefix.
QByteArray objectLine(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// Gives the members in the object's key order, so rows read back have their columns in name order;
// an absent member reaches here as an empty object and gives an empty vector.
ColumnValues columnsOf(const QJsonObject &object)
{
    ColumnValues values;
    values.reserve(object.size());
    for (auto it = object.begin(); it != object.end(); ++it)
        values.emplace_back(it.key(), it.value());
    return values;
}

// errno is read straight after the failing fsync, before anything else can change it.
void fsyncOrThrow(int handle, const QString &path)
{
    if (::fsync(handle) != 0)
        throw JournalError(QCoreApplication::translate("PriceRuns", "Cannot write the price-run journal %1: %2")
                               .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(errno))));
}

// Syncs the folder so the entry of a newly created file survives a crash; when the folder cannot
// be opened it returns without syncing.
void syncFolder(const QString &folder)
{
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (handle < 0)
        return;
    ::fsync(handle);
    ::close(handle);
}

// The message carries QFile's own error text for the failed operation.
[[noreturn]] void writeFailed(const QFile &file)
{
    throw JournalError(QCoreApplication::translate("PriceRuns", "Cannot write the price-run journal %1: %2")
                           .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
}

// Looks for each outcome name as a key and takes the time and note from the line; a line carrying
// none of them leaves the summary as it was.
void applyOutcomeLine(const QJsonObject &object, RunSummary &summary)
{
    // Open and Complete are never written as outcome lines: Complete comes from the end line.
    for (const RunOutcome outcome : {RunOutcome::Committed, RunOutcome::RolledBack, RunOutcome::Interrupted}) {
        const QString name = runOutcomeName(outcome);
        if (object.contains(name)) {
            summary.outcome = outcome;
            summary.outcomeAt = object.value(name).toString();
            summary.note = object.value(QStringLiteral("note")).toString();
        }
    }
}

} // namespace

// Linear search; the first pair with that name wins. The pointer stays valid only while the vector
// is left unchanged.
const QJsonValue *findColumn(const ColumnValues &values, const QString &column)
{
    for (const auto &[name, value] : values)
        if (name == column)
            return &value;
    return nullptr;
}

// The empty return is reached only by a value outside the enumerators.
QString runOutcomeName(RunOutcome outcome)
{
    switch (outcome) {
    case RunOutcome::Open:
        return QStringLiteral("open");
    case RunOutcome::Complete:
        return QStringLiteral("complete");
    case RunOutcome::Committed:
        return QStringLiteral("committed");
    case RunOutcome::RolledBack:
        return QStringLiteral("rolled-back");
    case RunOutcome::Interrupted:
        return QStringLiteral("interrupted");
    }
    return {};
}

QString journalFolder(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Log/Brindler/price-runs"));
}

// The header is on disk, and the file's folder entry synced, before the constructor returns, so a
// run killed right after it still leaves a journal that readJournal accepts and settling can mark.
JournalWriter::JournalWriter(const QString &folder, const QString &job, const QString &lock, QJsonObject parameters,
                             const QDateTime &started)
{
    if (!QDir().mkpath(folder))
        throw JournalError(QCoreApplication::translate("PriceRuns", "Cannot create the price-run folder %1")
                               .arg(QDir::toNativeSeparators(folder)));
    m_header = {.job = job,
                .lock = lock,
                .parameters = std::move(parameters),
                .started = isoTime(started),
                .user = userName(),
                .host = QSysInfo::machineHostName()};
    // The id sorts by time; a second run in the same millisecond gets a number.
    const QString stem = started.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz-")) + job;
    // NewOnly makes open fail when the name is taken, and the loop then tries the stem with -2, -3
    // and so on; a failure with no file of that name, or a name still taken at n = 1001, throws.
    for (int n = 1;; ++n) {
        m_header.id = n == 1 ? stem : stem + QLatin1Char('-') + QString::number(n);
        m_file.setFileName(QDir(folder).filePath(m_header.id + FileSuffix));
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        if (!m_file.exists() || n > 1000)
            writeFailed(m_file);
    }
    QJsonObject header{
        {QStringLiteral("journal"), FormatName},       {QStringLiteral("version"), FormatVersion},
        {QStringLiteral("run"), m_header.id},          {QStringLiteral("job"), m_header.job},
        {QStringLiteral("lock"), m_header.lock},       {QStringLiteral("parameters"), m_header.parameters},
        {QStringLiteral("started"), m_header.started}, {QStringLiteral("user"), m_header.user},
        {QStringLiteral("host"), m_header.host},       {QStringLiteral("table"), QStringLiteral("MAS_STOCK_PRICE")}};
    // The header goes through the buffer like every line, and flushToDisk then writes and syncs
    // it.
    writeBuffered(objectLine(header));
    flushToDisk();
    syncFolder(folder);
}

JournalWriter::~JournalWriter() = default;

// Must run before the calling thread writes into the buffer, since the worker appends its rows
// there.
void JournalWriter::drainRows()
{
    if (!m_thread)
        return;
    if (!m_batch.empty())
        m_thread->hand(std::exchange(m_batch, {}));
    m_thread->drain();
}

// Called on the worker thread for rows and on the calling thread for header, end and outcome
// lines; the buffer only ever holds whole lines, so each spill ends at a line boundary.
void JournalWriter::writeBuffered(const QByteArray &line)
{
    m_buffer += line;
    if (m_buffer.size() >= BufferLimit) {
        // The position before the write gives the exact range of the bytes just written, which
        // sync_file_range then starts writing to disk without waiting.
        const qint64 at = m_file.pos();
        if (m_file.write(m_buffer) != m_buffer.size() || !m_file.flush())
            writeFailed(m_file);
        // The disk starts on each part while the run goes on, so the sync
        // before the commit finds little left to write.
        ::sync_file_range(m_file.handle(), at, m_buffer.size(), SYNC_FILE_RANGE_WRITE);
        m_buffer.clear();
    }
}

// Writes what the buffer holds, flushes QFile's own buffer to the system and fsyncs, so once it
// returns every line given so far is on disk.
void JournalWriter::flushToDisk()
{
    if (!m_buffer.isEmpty() && m_file.write(m_buffer) != m_buffer.size())
        writeFailed(m_file);
    m_buffer.clear();
    if (!m_file.flush())
        writeFailed(m_file);
    fsyncOrThrow(m_file.handle(), m_file.fileName());
}

// The worker is made on the first row. Its callback uses this writer's buffer and file; m_thread
// is the last member declared, so it is destroyed before them.
void JournalWriter::add(JournalRow row)
{
    // Rows go to the worker in batches of this many, so the thread is not woken for each row.
    constexpr size_t BatchRows = 512;
    // Rows are formatted and written on a thread of their own, in order.
    if (!m_thread)
        m_thread = std::make_unique<OrderedWorker<std::vector<JournalRow>>>([this](std::vector<JournalRow> &rows) {
            for (const JournalRow &row : rows)
                writeBuffered(rowLine(row));
        });
    m_batch.push_back(std::move(row));
    // Counted when added, not when written; complete() puts this count in the end line.
    ++m_rows;
    if (m_batch.size() >= BatchRows) {
        // The moved-from batch is reset and reserved again so the next batch starts with room for
        // its rows.
        m_thread->hand(std::move(m_batch));
        m_batch = {};
        m_batch.reserve(BatchRows);
    }
}

// The order holds: draining first puts every row in the buffer ahead of the end line, and the sync
// leaves all of it on disk before the caller commits.
void JournalWriter::complete()
{
    drainRows();
    writeBuffered(objectLine({{QStringLiteral("end"), QJsonObject{{QStringLiteral("rows"), m_rows}}}}));
    flushToDisk();
    // A named point reached once the end line is on disk and before any commit.
    faultPoint("price-run.journaled");
}

void JournalWriter::committed()
{
    // The outcome line holds the current local time under the key "committed"; after the close the
    // writer is not used again.
    writeBuffered(objectLine({{runOutcomeName(RunOutcome::Committed), isoTime(QDateTime::currentDateTime())}}));
    flushToDisk();
    m_file.close();
}

// Queued and buffered rows are thrown away. Lines already spilled to the file stay, and since
// spills end at line boundaries the roll-back line still starts a line of its own.
void JournalWriter::rolledBack(const QString &error) noexcept
{
    try {
        m_batch.clear(); // rows not yet written have no meaning now
        // The worker goes before the buffer is cleared, as its callback appends to that buffer.
        m_thread.reset();
        m_buffer.clear();
        writeBuffered(objectLine({{runOutcomeName(RunOutcome::RolledBack), isoTime(QDateTime::currentDateTime())},
                                  {QStringLiteral("note"), error}}));
        flushToDisk();
    } catch (...) {
        // Left without an outcome: settled as not committed.
    }
    m_file.close();
}

Journal readJournal(const QString &path, bool withRows)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw JournalError(QCoreApplication::translate("PriceRuns", "Cannot read the price-run journal %1: %2")
                               .arg(QDir::toNativeSeparators(path), file.errorString()));
    // Names the line when its number is known (positive); after the jump to the tail only the path
    // is given.
    const auto malformed = [&](qint64 lineNumber) {
        const QString where = lineNumber > 0 ? QCoreApplication::translate("PriceRuns", "%1, line %2")
                                                   .arg(QDir::toNativeSeparators(path))
                                                   .arg(lineNumber)
                                             : QDir::toNativeSeparators(path);
        return JournalError(QCoreApplication::translate("PriceRuns", "%1: not a price-run journal line").arg(where));
    };
    Journal journal;
    RunSummary &summary = journal.summary;
    summary.path = path;
    qint64 lineNumber = 0;
    // Without its rows, only the header and the end and outcome lines
    // matter: after the header the reading jumps to the file's last part,
    // so listing the runs does not read every row of every journal.
    constexpr qint64 TailBytes = 1 << 16;
    while (!file.atEnd()) {
        // Only for a summary, only right after the header, and only when more than 64 KiB remain:
        // on a file of 10 MiB the reading skips to 64 KiB before the end and parses just those
        // lines.
        if (!withRows && lineNumber == 1 && file.size() - file.pos() > TailBytes) {
            file.seek(file.size() - TailBytes);
            file.readLine(); // most likely the rest of a row line
            lineNumber = -1; // line numbers are unknown from here on
        }
        const QByteArray line = file.readLine();
        // Once -1 after the jump the number stays -1; otherwise it counts up from 1.
        lineNumber = lineNumber < 0 ? lineNumber : lineNumber + 1;
        if (!line.endsWith('\n'))
            break; // a line cut short by a kill: the run never got to its end line
        if (lineNumber != 1 && line.startsWith("{\"change\":")) {
            if (summary.outcome != RunOutcome::Open)
                throw malformed(lineNumber);
            if (!withRows)
                continue;
        }
        const QJsonDocument document = QJsonDocument::fromJson(line);
        if (!document.isObject())
            throw malformed(lineNumber);
        const QJsonObject object = document.object();
        // True only for the real first line: after a jump the number is -1, so no later line is
        // taken for the header.
        if (lineNumber == 1) {
            if (object.value(QStringLiteral("journal")).toString() != FormatName)
                throw malformed(lineNumber);
            summary.header = {.id = object.value(QStringLiteral("run")).toString(),
                              .job = object.value(QStringLiteral("job")).toString(),
                              .lock = object.value(QStringLiteral("lock")).toString(),
                              .parameters = object.value(QStringLiteral("parameters")).toObject(),
                              .started = object.value(QStringLiteral("started")).toString(),
                              .user = object.value(QStringLiteral("user")).toString(),
                              .host = object.value(QStringLiteral("host")).toString()};
        } else if (object.contains(QStringLiteral("change"))) {
            const auto change = changeOf(object.value(QStringLiteral("change")).toString());
            const QJsonObject key = object.value(QStringLiteral("key")).toObject();
            // A row needs a known change and a non-empty key; key members that are missing read as
            // an empty string or 0.
            if (!change || key.isEmpty())
                throw malformed(lineNumber);
            JournalRow row{.change = *change,
                           .key = {key.value(QStringLiteral("M_PLULINKID")).toString(),
                                   key.value(QStringLiteral("M_LEVEL")).toString(),
                                   key.value(QStringLiteral("M_QTY")).toDouble(),
                                   key.value(QStringLiteral("M_OFQTY")).toDouble()}};
            // A missing before or after gives an empty column list, as for an insert's before.
            for (const char *member : {"before", "after"}) {
                ColumnValues values = columnsOf(object.value(QLatin1String(member)).toObject());
                (member[0] == 'b' ? row.before : row.after) = std::move(values);
            }
            journal.rows.push_back(std::move(row));
        } else if (object.contains(QStringLiteral("end"))) {
            // The row count comes from the end line itself, not from counting the rows read.
            summary.outcome = RunOutcome::Complete;
            summary.rows = object.value(QStringLiteral("end")).toObject().value(QStringLiteral("rows")).toInteger();
        } else {
            applyOutcomeLine(object, summary);
        }
    }
    // An empty file, or one cut before its header's newline, never sets the id and is rejected
    // here.
    if (summary.header.id.isEmpty())
        throw malformed(1);
    return journal;
}

std::vector<RunSummary> listRuns(const QString &folder)
{
    std::vector<RunSummary> runs;
    // Names sort newest first, since each name begins with its start time down to the millisecond.
    const QStringList names =
        QDir(folder).entryList({QLatin1Char('*') + FileSuffix}, QDir::Files, QDir::Name | QDir::Reversed);
    for (const QString &name : names) {
        try {
            runs.push_back(readJournal(QDir(folder).filePath(name), false).summary);
        } catch (const JournalError &) {
            // Not a journal of ours.
        }
    }
    // The stable sort on the start time strings keeps the name order for runs that started at the
    // same moment; a file that fails to read is left out.
    std::stable_sort(runs.begin(), runs.end(),
                     [](const RunSummary &a, const RunSummary &b) { return a.header.started > b.header.started; });
    return runs;
}

QString journalPath(const QString &folder, const QString &id)
{
    const QString path = QDir(folder).filePath(id + FileSuffix);
    // An empty id or one with a slash is refused, so the path names a file directly in the folder;
    // a missing file is refused as well.
    if (id.isEmpty() || id.contains(QLatin1Char('/')) || !QFileInfo::exists(path))
        throw JournalError(QCoreApplication::translate("PriceRuns", "No price run %1 in %2")
                               .arg(id, QDir::toNativeSeparators(folder)));
    return path;
}

// The caller must know the journal has no outcome: nothing here checks for one, and readJournal
// would take the later line.
void markOutcome(const QString &path, RunOutcome outcome, const QString &note)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        writeFailed(file);
    // A line cut short by a kill is dropped, so the outcome starts a line.
    qint64 keep = file.size();
    // Walks back in blocks of 64 KiB to the last newline. With 1000 bytes and the last newline at
    // offset 989, keep becomes 990 and the ten bytes of the cut line are cut off; a file without
    // any newline is cut to nothing.
    while (keep > 0) {
        const qint64 from = std::max<qint64>(0, keep - 65536);
        file.seek(from);
        const QByteArray tail = file.read(keep - from);
        const qsizetype newline = tail.lastIndexOf('\n');
        if (newline >= 0) {
            keep = from + newline + 1;
            break;
        }
        keep = from;
    }
    if (keep < file.size() && !file.resize(keep))
        writeFailed(file);
    QByteArray out;
    out +=
        objectLine({{runOutcomeName(outcome), isoTime(QDateTime::currentDateTime())}, {QStringLiteral("note"), note}});
    // Writing at keep puts the outcome right after the last whole line, and the fsync leaves it on
    // disk before the function returns.
    file.seek(keep);
    if (file.write(out) != out.size() || !file.flush())
        writeFailed(file);
    fsyncOrThrow(file.handle(), path);
}

} // namespace brindler::pricing
