/*
 * Calls the Firebird client library directly to run one transaction over several named connections
 * and commit it in two phases. Each part starts with the same parameters. A journal naming every
 * part's transaction id is written and synced to disk, then the parts are prepared in order with a
 * description carrying that list and committed in the same order, and the journal is removed after
 * the last commit. NativeStatement prepares and runs statements in one part, binding parameters as
 * raw client buffers and decoding the output columns itself. resolveLimboTransactions reads the
 * journals of commits that did not finish and commits or rolls back the parts still in limbo.
 * Failures throw DatabaseError, or LockConflict for row conflicts, and mark lost connections.
 */
#include "TwoPhaseTransaction.h"

#include "FaultPoint.h"
#include "Sql.h"

#include <QSqlDriver>
#include <QStringList>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <cstring>
#include <ibase.h>
#include <algorithm>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <map>
#include <set>
#include <optional>
#include <string>

namespace brindler {

namespace {

// The SQLCODE class of a connection gone (network error, shutdown).
constexpr int ConnectionGone = -902;
// The descriptions of this program's prepared parts: "Brindler;Stk=12;His=40".
const QString DescriptionTag = QStringLiteral("Brindler");

// The client's message of a failed call, as the Qt driver words it.
QString statusMessage(const ISC_STATUS *status)
{
    QString text;
    const ISC_STATUS *cursor = status;
    char buffer[512];
    int length = 0;
    // fb_interpret moves the cursor through the status vector and returns 0 at its end. The
    // messages are joined with " - ".
    while ((length = fb_interpret(buffer, sizeof buffer, &cursor)) > 0) {
        if (!text.isEmpty())
            text += QStringLiteral(" - ");
        text += QString::fromUtf8(buffer, length);
    }
    return text.isEmpty() ? QStringLiteral("Unknown database error") : text;
}

// Whether the failure is another transaction holding a row the statement
// needs: the status vector names an error code, its arguments and so on,
// ended by isc_arg_end.
bool heldByAnother(const ISC_STATUS *status)
{
    // Each cluster is a kind followed by its argument. isc_arg_cstring carries a length and a
    // pointer, so it takes three slots: for {isc_arg_gds, X, isc_arg_cstring, n, p, isc_arg_end}
    // the walk visits 0, 2 and 5.
    for (const ISC_STATUS *at = status; *at != isc_arg_end;) {
        const ISC_STATUS kind = at[0];
        const ISC_STATUS value = at[1];
        if (kind == isc_arg_gds &&
            (value == isc_lock_conflict || value == isc_lock_timeout || value == isc_update_conflict))
            return true;
        at += kind == isc_arg_cstring ? 3 : 2;
    }
    return false;
}

// Throws the failure; a connection found gone is marked, so that the
// program opens it afresh before its next statement.
[[noreturn]] void fail(const ISC_STATUS *status, const QSqlDatabase &db, const QString &statement = {})
{
    // A lost connection is marked before either exception is thrown.
    if (isc_sqlcode(status) == ConnectionGone && db.driver())
        noteConnectionLoss(db.driver());
    if (heldByAnother(status))
        throw LockConflict(statusMessage(status), statement);
    throw DatabaseError(statusMessage(status), statement);
}

isc_db_handle handleOf(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        throw DatabaseError(QStringLiteral("The database %1 is not open.").arg(db.databaseName()));
    const QVariant handle = db.driver()->handle();
    // The variant's size is compared with a database handle's size before the cast reads it.
    if (!handle.isValid() || handle.metaType().sizeOf() != int(sizeof(isc_db_handle)))
        throw DatabaseError(QStringLiteral("The connection to %1 is not a Firebird connection.").arg(db.databaseName()));
    return *static_cast<const isc_db_handle *>(handle.constData());
}

struct XsqldaFree {
    void operator()(XSQLDA *da) const { std::free(da); }
};
using Xsqlda = std::unique_ptr<XSQLDA, XsqldaFree>;

Xsqlda allocate(short vars)
{
    // A count of 0 or less still gets one slot, so the area passed to the client always has room.
    auto *da = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(vars > 0 ? vars : 1)));
    if (!da)
        throw std::bad_alloc();
    da->version = SQLDA_VERSION1;
    da->sqln = vars > 0 ? vars : 1;
    return Xsqlda(da);
}

double scaled(qint64 value, short scale)
{
    double result = double(value);
    // Divides or multiplies by 10 once per step of scale: 12345 with scale -2 gives 123.45.
    for (short s = scale; s < 0; ++s)
        result /= 10;
    for (short s = 0; s < scale; ++s)
        result *= 10;
    return result;
}

// Writes the journal of a commit and forces it, and its folder entry, to
// the disk. Throws std::runtime_error naming the file.
void writeJournal(const QString &folder, const QString &path, const QByteArray &entry)
{
    if (!QDir().mkpath(folder))
        throw std::runtime_error(QStringLiteral("Cannot Create %1").arg(folder).toStdString());
    const QByteArray name = QFile::encodeName(path);
    // O_TRUNC replaces a leftover journal of the same name.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    // A short write counts as a failure, and so does a failed fsync. errno is read at once, before
    // close can change it.
    const bool written = fd >= 0 && ::write(fd, entry.constData(), std::size_t(entry.size())) == entry.size() &&
                         ::fsync(fd) == 0;
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (!written) {
        ::unlink(name.constData());
        throw std::runtime_error(QStringLiteral("Cannot write file %1: %2")
                                     .arg(path, QString::fromLocal8Bit(std::strerror(error)))
                                     .toStdString());
    }
    // Syncing the folder makes the new entry itself durable; a failure at this step is ignored.
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace

// ---------------------------------------------------------------- transaction

namespace {

std::vector<char> transactionParameters(const LockWaiting &waiting)
{
    // Every part is a read-write transaction.
    std::vector<char> tpb{isc_tpb_version3, isc_tpb_write};
    if (waiting.readCommitted) {
        tpb.push_back(isc_tpb_read_committed);
        // rec_version reads the last committed version of a row instead of waiting for a newer
        // uncommitted one.
        tpb.push_back(isc_tpb_rec_version);
    } else {
        tpb.push_back(isc_tpb_concurrency);
    }
    // A conflicting statement waits for the other transaction. With timeoutSeconds 0 or less it
    // waits with no limit.
    tpb.push_back(isc_tpb_wait);
    if (waiting.timeoutSeconds > 0) {
        tpb.push_back(isc_tpb_lock_timeout);
        tpb.push_back(char(sizeof(ISC_LONG)));
        const ISC_LONG seconds = waiting.timeoutSeconds;
        for (std::size_t byte = 0; byte < sizeof seconds; ++byte)
            tpb.push_back(char((seconds >> (8 * byte)) & 0xff)); // little-endian, as the engine reads it
    }
    return tpb;
}

} // namespace

TwoPhaseTransaction::TwoPhaseTransaction(std::vector<NamedConnection> connections, QString journalFolder,
                                         LockWaiting waiting)
    : m_connections(std::move(connections)), m_journalFolder(std::move(journalFolder))
{
    // handleOf throws for a closed connection before any transaction starts.
    for (const NamedConnection &connection : m_connections)
        m_dbHandles.push_back(handleOf(connection.db));
    const std::vector<char> tpb = transactionParameters(waiting);
    // One transaction per connection: the program itself prepares and
    // commits them in a fixed order, which is what settles them later.
    for (std::size_t i = 0; i < m_connections.size(); ++i) {
        ISC_STATUS_ARRAY status{};
        isc_tr_handle handle = 0;
        // Each part starts on its own connection's database handle.
        if (isc_start_transaction(status, &handle, 1, &m_dbHandles[i], short(tpb.size()), tpb.data())) {
            // Parts that already started are rolled back before the exception, because a
            // constructor that throws never runs the destructor.
            rollback();
            fail(status, m_connections[i].db);
        }
        m_handles.push_back(handle);
    }
}

TwoPhaseTransaction::TwoPhaseTransaction(NamedConnection connection)
    : TwoPhaseTransaction(std::vector<NamedConnection>{std::move(connection)}, QString())
{
}

TwoPhaseTransaction::~TwoPhaseTransaction()
{
    // Rolls back every part still open, ignoring errors.
    for (unsigned int &part : m_handles)
        if (part) {
            ISC_STATUS_ARRAY status{};
            isc_tr_handle handle = part;
            isc_rollback_transaction(status, &handle);
            part = 0;
        }
}

bool TwoPhaseTransaction::active() const
{
    // Active while any part still has a handle. commit, commitPart, rollback and letGoUndecided
    // zero the handles they end.
    return std::any_of(m_handles.begin(), m_handles.end(), [](unsigned int part) { return part != 0; });
}

unsigned int *TwoPhaseTransaction::dbHandle(int index)
{
    // at() throws std::out_of_range for an index with no connection.
    return &m_dbHandles.at(std::size_t(index));
}

unsigned int *TwoPhaseTransaction::part(int index)
{
    return &m_handles.at(std::size_t(index));
}

void TwoPhaseTransaction::execute(int index, const QString &sql)
{
    const QByteArray text = sql.toUtf8();
    ISC_STATUS_ARRAY status{};
    // Runs the statement in that connection's part as UTF-8 text in dialect 3, with no output.
    if (isc_dsql_execute_immediate(status, dbHandle(index), part(index), 0, text.constData(), SQL_DIALECT_V6, nullptr))
        fail(status, connection(index), sql);
}

void TwoPhaseTransaction::savepoint(const QString &name)
{
    // The savepoint is set on each connection in turn; a failure on one leaves the earlier ones
    // set.
    for (int i = 0; i < int(m_connections.size()); ++i)
        execute(i, QStringLiteral("SAVEPOINT ") + name);
}

void TwoPhaseTransaction::rollbackToSavepoint(const QString &name)
{
    for (int i = 0; i < int(m_connections.size()); ++i)
        execute(i, QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
}

qint64 TwoPhaseTransaction::localId(int index)
{
    // Current_Transaction is that part's transaction number in its own database, which is the id
    // recovery looks for in limbo.
    NativeStatement query(*this, index, QStringLiteral("Select Current_Transaction From RDB$Database"));
    query.execute();
    query.next();
    return query.integer(0);
}

void TwoPhaseTransaction::commit(const char *faultPrefix)
{
    QStringList parts;
    for (int i = 0; i < int(m_connections.size()); ++i)
        parts << m_connections[std::size_t(i)].name + QLatin1Char('=') + QString::number(localId(i));
    const QByteArray entry = parts.join(QLatin1Char(';')).toUtf8();
    // Without a prefix no fault point is reached; with one, the step name is appended, as in
    // prefix.prepared.
    const auto point = [&](const char *step) {
        if (faultPrefix)
            faultPoint((std::string(faultPrefix) + step).c_str());
    };
    // The journal names the parts before any can be in limbo: the engine's
    // own record of a prepared part's description does not survive every
    // crash during the prepare, its transaction inventory does.
    const QString journal = m_journalFolder + QLatin1Char('/') + QString::fromUtf8(entry) + QStringLiteral(".commit");
    writeJournal(m_journalFolder, journal, entry);

    // Every part prepares, in order. A part that cannot leaves the parts
    // before it prepared: settling rolls them back, as the last part never
    // prepared, and so no part is decided here on a failure whose outcome
    // the client cannot know.
    const QByteArray description = DescriptionTag.toUtf8() + ';' + entry;
    for (int i = 0; i < int(m_handles.size()); ++i) {
        ISC_STATUS_ARRAY status{};
        // The engine stores this description, the tag followed by the entry, with the prepared
        // part.
        if (isc_prepare_transaction2(status, part(i), ISC_USHORT(description.size()),
                                     reinterpret_cast<const ISC_UCHAR *>(description.constData()))) {
            const QSqlDatabase db = connection(i);
            // Handles still open are let go without a decision, and the journal stays for recovery
            // to settle them.
            letGoUndecided();
            fail(status, db);
        }
    }
    point(".prepared");
    // Then every part commits, in the same order.
    for (int i = 0; i < int(m_handles.size()); ++i) {
        ISC_STATUS_ARRAY status{};
        if (isc_commit_transaction(status, part(i))) {
            const QSqlDatabase db = connection(i);
            letGoUndecided();
            fail(status, db);
        }
        *part(i) = 0;
        if (i == 0)
            point(".first-committed");
    }
    // Reached only when every part committed; a throw above leaves the journal in place.
    QFile::remove(journal);
}

void TwoPhaseTransaction::commitPart(int index)
{
    ISC_STATUS_ARRAY status{};
    // Commits one part alone, without preparing it first.
    if (isc_commit_transaction(status, part(index))) {
        // A commit refused (a commit trigger's exception) leaves the part
        // open: it is rolled back.
        ISC_STATUS_ARRAY ignored{};
        // The handle is zeroed whether or not this rollback works, so the destructor leaves it
        // alone.
        isc_rollback_transaction(ignored, part(index));
        *part(index) = 0;
        fail(status, connection(index));
    }
    *part(index) = 0;
}

void TwoPhaseTransaction::letGoUndecided()
{
    for (unsigned int &handle : m_handles) {
        if (!handle)
            continue;
        ISC_STATUS_ARRAY status{};
        isc_tr_handle tr = handle;
        // Detaches the handle without committing or rolling back; a part that was prepared stays
        // in limbo in its database.
        fb_disconnect_transaction(status, &tr);
        handle = 0;
    }
}

void TwoPhaseTransaction::rollback()
{
    std::optional<std::pair<QSqlDatabase, std::vector<ISC_STATUS>>> failure;
    for (int i = 0; i < int(m_handles.size()); ++i) {
        if (!*part(i))
            continue;
        ISC_STATUS_ARRAY status{};
        // Each handle is zeroed before its rollback so none is tried twice, and every part is
        // tried even after a failure.
        isc_tr_handle handle = *part(i);
        *part(i) = 0;
        if (isc_rollback_transaction(status, &handle) && !failure)
            failure.emplace(connection(i), std::vector<ISC_STATUS>(status, status + ISC_STATUS_LENGTH));
    }
    if (failure)
        fail(failure->second.data(), failure->first);
}

// ------------------------------------------------------------------ statement

struct NativeStatement::Data {
    isc_stmt_handle handle = 0;
    Xsqlda in;
    Xsqlda out;
    // Owns the bytes each input's sqldata points to; setParameter replaces them one parameter at a
    // time.
    std::vector<QByteArray> inData;
    // -1 marks a null input.
    std::vector<short> inNull;
    // Fixed buffers the engine writes each fetched row into.
    std::vector<std::vector<char>> outData;
    std::vector<short> outNull;
    // Whether the statement has output columns, and so opens a cursor when executed.
    bool select = false;
    bool open = false;
};

NativeStatement::NativeStatement(TwoPhaseTransaction &transaction, int index, const QString &sql)
    : d(std::make_unique<Data>()), m_transaction(&transaction), m_index(index), m_sql(sql)
{
    if (sql.contains(QChar(0)))
        throw DatabaseError(QStringLiteral("The statement text holds a NUL character (code 0), which cannot reach "
                                           "the database inside a statement."),
                            sql);
    const QSqlDatabase db = transaction.connection(index);
    ISC_STATUS_ARRAY status{};
    if (isc_dsql_allocate_statement(status, transaction.dbHandle(index), &d->handle))
        fail(status, db, sql);
    // The output area starts with 20 slots. When prepare reports more columns, it is reallocated
    // to the exact count and described again.
    d->out = allocate(20);
    const QByteArray text = sql.toUtf8();
    if (isc_dsql_prepare(status, transaction.part(index), &d->handle, 0, text.constData(), SQL_DIALECT_V6, d->out.get()))
        fail(status, db, sql);
    if (d->out->sqld > d->out->sqln) {
        d->out = allocate(d->out->sqld);
        if (isc_dsql_describe(status, &d->handle, SQLDA_VERSION1, d->out.get()))
            fail(status, db, sql);
    }
    d->in = allocate(20);
    if (isc_dsql_describe_bind(status, &d->handle, SQLDA_VERSION1, d->in.get()))
        fail(status, db, sql);
    if (d->in->sqld > d->in->sqln) {
        d->in = allocate(d->in->sqld);
        if (isc_dsql_describe_bind(status, &d->handle, SQLDA_VERSION1, d->in.get()))
            fail(status, db, sql);
    }

    const short inputs = d->in->sqld;
    d->inData.resize(std::size_t(inputs));
    d->inNull.assign(std::size_t(inputs), -1);
    for (short i = 0; i < inputs; ++i) {
        XSQLVAR &var = d->in->sqlvar[i];
        // Every input starts as a nullable text with no buffer and a null indicator, so an unbound
        // parameter is sent as null.
        var.sqltype = SQL_TEXT | 1;
        var.sqllen = 0;
        var.sqldata = nullptr;
        var.sqlind = &d->inNull[std::size_t(i)];
    }

    const short outputs = d->out->sqld;
    d->outData.resize(std::size_t(outputs));
    d->outNull.assign(std::size_t(outputs), 0);
    for (short i = 0; i < outputs; ++i) {
        XSQLVAR &var = d->out->sqlvar[i];
        const int type = var.sqltype & ~1;
        // A varying column's buffer holds a 2-byte length before the text.
        std::size_t size = std::size_t(var.sqllen);
        if (type == SQL_VARYING)
            size += sizeof(short);
        // At least 8 bytes, which holds an INT64, a double, a time stamp or a blob id.
        d->outData[std::size_t(i)].assign(std::max<std::size_t>(size, 8), 0);
        var.sqldata = d->outData[std::size_t(i)].data();
        var.sqlind = &d->outNull[std::size_t(i)];
        // The nullable bit is set, so the engine fills the indicator for every column.
        var.sqltype = short(type | 1);
    }
    d->select = outputs > 0;
}

NativeStatement::~NativeStatement()
{
    if (d->handle) {
        ISC_STATUS_ARRAY status{};
        // DSQL_drop frees the statement handle itself.
        isc_dsql_free_statement(status, &d->handle, DSQL_drop);
    }
}

void NativeStatement::useTransaction(TwoPhaseTransaction &transaction)
{
    // Any open cursor belongs to the old transaction and is closed.
    close();
    m_transaction = &transaction;
}

int NativeStatement::parameterCount() const
{
    return d->in->sqld;
}

void NativeStatement::setParameter(int position, short type, short subtype, QByteArray bytes)
{
    XSQLVAR &var = d->in->sqlvar[position];
    QByteArray &data = d->inData.at(std::size_t(position));
    data = std::move(bytes);
    var.sqltype = short(type | 1);
    var.sqlsubtype = subtype;
    var.sqlscale = 0;
    // sqllen is capped at 32767, the largest value its short type holds.
    var.sqllen = ISC_SHORT(std::min<qsizetype>(data.size(), 32767));
    var.sqldata = data.data();
    d->inNull[std::size_t(position)] = 0;
}

NativeStatement &NativeStatement::bind(int position, const QString &text)
{
    setParameter(position, SQL_TEXT, 0, text.toUtf8());
    return *this;
}

NativeStatement &NativeStatement::bind(int position, double number)
{
    // The double's native bytes are sent, and the engine converts them to the parameter's type.
    setParameter(position, SQL_DOUBLE, 0, QByteArray(reinterpret_cast<const char *>(&number), sizeof number));
    return *this;
}

NativeStatement &NativeStatement::bindBytes(int position, const QByteArray &bytes)
{
    constexpr short Octets = 1; // the engine's number of CHARACTER SET OCTETS
    setParameter(position, SQL_TEXT, Octets, bytes);
    return *this;
}

NativeStatement &NativeStatement::bindNull(int position)
{
    // Only the indicator changes; the earlier bytes stay in place and are not sent.
    d->inNull.at(std::size_t(position)) = -1;
    return *this;
}

namespace {

// The engine counts days from 17 November 1858 and times in ten-thousandths
// of a second.
const QDate EngineEpoch(1858, 11, 17);

ISC_DATE engineDate(const QDate &date)
{
    // Days since the epoch: 18 November 1858 is day 1.
    return ISC_DATE(EngineEpoch.daysTo(date));
}

ISC_TIME engineTime(const QTime &time)
{
    // Milliseconds times 10: 00:00:01.500 gives 15000.
    return ISC_TIME(time.msecsSinceStartOfDay()) * 10;
}

QDate fromEngineDate(ISC_DATE days)
{
    return EngineEpoch.addDays(days);
}

QTime fromEngineTime(ISC_TIME tenThousandths)
{
    // Division by 10 drops the tenth-of-a-millisecond digit.
    return QTime::fromMSecsSinceStartOfDay(int(tenThousandths / 10));
}

// What the database gets as null: a null variant, a null text and an
// invalid date, time or time stamp, as the Qt drivers bind them.
bool boundAsNull(const QVariant &value)
{
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        // An empty but non-null QString is bound as an empty text, not as null.
        return value.toString().isNull();
    case QMetaType::QDate:
        return !value.toDate().isValid();
    case QMetaType::QTime:
        return !value.toTime().isValid();
    case QMetaType::QDateTime:
        return !value.toDateTime().isValid();
    default:
        return false;
    }
}

template <class T>
QByteArray bytesOf(const T &value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), sizeof value);
}

} // namespace

NativeStatement &NativeStatement::bind(int position, const QVariant &value)
{
    if (boundAsNull(value))
        return bindNull(position);
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        // Every integer and floating type is bound as a double.
        return bind(position, value.toDouble());
    case QMetaType::QDate:
        setParameter(position, SQL_TYPE_DATE, 0, bytesOf(engineDate(value.toDate())));
        return *this;
    case QMetaType::QTime:
        setParameter(position, SQL_TYPE_TIME, 0, bytesOf(engineTime(value.toTime())));
        return *this;
    case QMetaType::QDateTime: {
        const QDateTime when = value.toDateTime();
        // The date and time are taken as the value holds them, with no change of time zone.
        const ISC_TIMESTAMP stamp{engineDate(when.date()), engineTime(when.time())};
        setParameter(position, SQL_TIMESTAMP, 0, bytesOf(stamp));
        return *this;
    }
    default:
        // Every other type, booleans included, goes as its toString() text.
        return bind(position, value.toString());
    }
}

NativeStatement &NativeStatement::bindBlob(int position, const QString &text)
{
    const QSqlDatabase db = m_transaction->connection(m_index);
    ISC_STATUS_ARRAY status{};
    isc_blob_handle blob = 0;
    ISC_QUAD id{};
    // The blob is created in this statement's part and written in segments of at most 32000 bytes:
    // 70000 bytes go as 32000, 32000 and 6000.
    if (isc_create_blob2(status, m_transaction->dbHandle(m_index), m_transaction->part(m_index), &blob, &id, 0, nullptr))
        fail(status, db, m_sql);
    const QByteArray bytes = text.toUtf8();
    for (qsizetype at = 0; at < bytes.size(); at += 32000) {
        const auto length = ISC_USHORT(std::min<qsizetype>(32000, bytes.size() - at));
        if (isc_put_segment(status, &blob, length, bytes.constData() + at)) {
            ISC_STATUS_ARRAY ignored{};
            // Cancelling discards the partly written blob before the exception.
            isc_cancel_blob(ignored, &blob);
            fail(status, db, m_sql);
        }
    }
    if (isc_close_blob(status, &blob))
        fail(status, db, m_sql);
    // The parameter receives the blob's id with subtype 1, the text subtype.
    setParameter(position, SQL_BLOB, 1, QByteArray(reinterpret_cast<const char *>(&id), sizeof id));
    return *this;
}

NativeStatement &NativeStatement::execute()
{
    // A cursor left open by an earlier run is closed first.
    close();
    const QSqlDatabase db = m_transaction->connection(m_index);
    ISC_STATUS_ARRAY status{};
    // No input area is passed when the statement has no parameters.
    if (isc_dsql_execute(status, m_transaction->part(m_index), &d->handle, SQLDA_VERSION1, d->in->sqld > 0 ? d->in.get() : nullptr))
        fail(status, db, m_sql);
    d->open = d->select;
    return *this;
}

bool NativeStatement::next()
{
    if (!d->open)
        return false;
    ISC_STATUS_ARRAY status{};
    const ISC_STATUS result = isc_dsql_fetch(status, &d->handle, SQLDA_VERSION1, d->out.get());
    // 100 means no more rows. The cursor is closed, so later calls return false without fetching.
    if (result == 100) {
        close();
        return false;
    }
    if (result)
        fail(status, m_transaction->connection(m_index), m_sql);
    return true;
}

void NativeStatement::close()
{
    if (!d->open)
        return;
    d->open = false;
    ISC_STATUS_ARRAY status{};
    isc_dsql_free_statement(status, &d->handle, DSQL_close);
}

int NativeStatement::columnCount() const
{
    return d->out->sqld;
}

bool NativeStatement::isNull(int column) const
{
    return d->outNull.at(std::size_t(column)) < 0;
}

std::optional<QByteArrayView> NativeStatement::textBytes(int column) const
{
    const XSQLVAR &var = d->out->sqlvar[column];
    switch (var.sqltype & ~1) {
    case SQL_TEXT:
        // The full fixed length of a CHAR column, trailing blanks included.
        return QByteArrayView(var.sqldata, var.sqllen);
    case SQL_VARYING: {
        short length = 0;
        // The buffer's first two bytes hold the text's length.
        std::memcpy(&length, var.sqldata, sizeof length);
        return QByteArrayView(var.sqldata + sizeof(short), length);
    }
    default:
        return std::nullopt;
    }
}

QString NativeStatement::rawText(int column) const
{
    if (isNull(column))
        return {};
    const std::optional<QByteArrayView> text = textBytes(column);
    // Non-text columns take the text of value(): a date is written as Qt formats it.
    return text ? QString::fromUtf8(*text) : value(column).toString();
}

QByteArray NativeStatement::bytes(int column) const
{
    if (isNull(column))
        return {};
    const std::optional<QByteArrayView> text = textBytes(column);
    // Text columns give their stored bytes unchanged; other columns give the UTF-8 of their text.
    return text ? text->toByteArray() : rawText(column).toUtf8();
}

QString NativeStatement::text(int column) const
{
    QString text = rawText(column);
    // Only CHAR columns lose trailing blanks; VARCHAR keeps them.
    if ((d->out->sqlvar[column].sqltype & ~1) == SQL_TEXT)
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
    return text;
}

// An exact numeric column's stored integer and its scale; false for others.
bool NativeStatement::exactValue(int column, qint64 &value, short &scale) const
{
    const XSQLVAR &var = d->out->sqlvar[column];
    scale = var.sqlscale;
    switch (var.sqltype & ~1) {
    case SQL_SHORT: {
        ISC_SHORT v;
        std::memcpy(&v, var.sqldata, sizeof v);
        value = v;
        return true;
    }
    case SQL_LONG: {
        ISC_LONG v;
        std::memcpy(&v, var.sqldata, sizeof v);
        value = v;
        return true;
    }
    case SQL_INT64: {
        ISC_INT64 v;
        std::memcpy(&v, var.sqldata, sizeof v);
        value = v;
        return true;
    }
    default:
        return false;
    }
}

qint64 NativeStatement::integer(int column) const
{
    if (isNull(column))
        return 0;
    qint64 value = 0;
    short scale = 0;
    if (exactValue(column, value, scale))
        return scale ? qint64(scaled(value, scale)) : value;
    // Float and double columns are truncated; any other column is parsed from its text.
    return qint64(number(column));
}

double NativeStatement::number(int column) const
{
    if (isNull(column))
        return 0;
    qint64 value = 0;
    short scale = 0;
    if (exactValue(column, value, scale))
        return scaled(value, scale);
    const XSQLVAR &var = d->out->sqlvar[column];
    switch (var.sqltype & ~1) {
    case SQL_FLOAT: {
        float v;
        std::memcpy(&v, var.sqldata, sizeof v);
        return v;
    }
    case SQL_DOUBLE: {
        double v;
        std::memcpy(&v, var.sqldata, sizeof v);
        return v;
    }
    default:
        // Any other column is parsed from its trimmed text, and text that is not a number gives 0.
        return rawText(column).trimmed().toDouble();
    }
}

QVariant NativeStatement::value(int column) const
{
    if (isNull(column))
        return {};
    const XSQLVAR &var = d->out->sqlvar[column];
    switch (var.sqltype & ~1) {
    case SQL_TEXT:
    case SQL_VARYING:
        return rawText(column);
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // Only scale 0 gives an integer; NUMERIC(9,2) gives a double.
        if (var.sqlscale == 0)
            return integer(column);
        return number(column);
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return number(column);
    case SQL_TYPE_DATE: {
        ISC_DATE days;
        std::memcpy(&days, var.sqldata, sizeof days);
        return fromEngineDate(days);
    }
    case SQL_TYPE_TIME: {
        ISC_TIME time;
        std::memcpy(&time, var.sqldata, sizeof time);
        return fromEngineTime(time);
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP stamp;
        std::memcpy(&stamp, var.sqldata, sizeof stamp);
        return QDateTime(fromEngineDate(stamp.timestamp_date), fromEngineTime(stamp.timestamp_time));
    }
    default:
        // Blob ids and any other type give an invalid value.
        return {};
    }
}

// ----------------------------------------------------------------- recovery

namespace {

// The transactions the engine's inventory holds in limbo on a connection.
std::set<qint64> limboIds(const QSqlDatabase &db)
{
    isc_db_handle dbHandle = handleOf(db);
    const char item = isc_info_limbo;
    // When the list does not fit, the engine ends it with isc_info_truncated, and only the ids
    // before that are read.
    std::vector<char> buffer(std::size_t(1) << 16);
    ISC_STATUS_ARRAY status{};
    if (isc_database_info(status, &dbHandle, 1, &item, short(buffer.size() - 1), buffer.data()))
        fail(status, db);
    std::set<qint64> ids;
    for (std::size_t at = 0; at + 3 <= buffer.size();) {
        const char kind = buffer[at];
        if (kind == isc_info_end || kind == isc_info_truncated)
            break;
        // Each cluster is a kind byte, a 2-byte little-endian length and that many bytes of value.
        const auto length = std::size_t(isc_vax_integer(&buffer[at + 1], 2));
        if (kind == isc_info_limbo)
            ids.insert(isc_portable_integer(reinterpret_cast<const ISC_UCHAR *>(&buffer[at + 3]), short(length)));
        at += 3 + length;
    }
    return ids;
}

// A prepared part rolled back by reconnecting to it keeps its description,
// marked rolled back (3).
bool rolledBackByHand(const QSqlDatabase &db, qint64 id)
{
    // A missing row gives an invalid value, which toInt reads as 0, so the part does not count as
    // rolled back.
    return SqlQuery::scalar(db, QStringLiteral("Select RDB$Transaction_State From RDB$Transactions Where "
                                               "RDB$Transaction_Id = ") +
                                    QString::number(id))
               .toInt() == 3;
}

void finish(const QSqlDatabase &db, qint64 id, bool commit)
{
    isc_db_handle dbHandle = handleOf(db);
    isc_tr_handle tr = 0;
    ISC_STATUS_ARRAY status{};
    const ISC_INT64 wide = id;
    const ISC_LONG narrow = ISC_LONG(id);
    // Ids that fit in 32 bits are sent in 4 bytes, larger ones in 8: 40 goes as 4 bytes.
    const bool fits = qint64(narrow) == id;
    // Attaches a new handle to the limbo transaction by its id, then decides it.
    if (isc_reconnect_transaction(status, &dbHandle, &tr, short(fits ? sizeof narrow : sizeof wide),
                                  fits ? reinterpret_cast<const char *>(&narrow) : reinterpret_cast<const char *>(&wide)))
        fail(status, db);
    if (commit ? isc_commit_transaction(status, &tr) : isc_rollback_transaction(status, &tr))
        fail(status, db);
}

} // namespace

int resolveLimboTransactions(const std::vector<NamedConnection> &connections, const QString &journalFolder)
{
    int finished = 0;
    std::map<QString, std::set<qint64>> limbo;
    const QDir folder(journalFolder);
    // Journals are read in name order, and each is settled on its own.
    for (const QString &name : folder.entryList({QStringLiteral("*.commit")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        // A journal that cannot be read is skipped and left in place.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // "Stk=12;His=40": the parts in the order they prepared and committed.
        std::vector<std::pair<const NamedConnection *, qint64>> parts;
        bool known = true;
        for (const QString &field : QString::fromUtf8(file.readAll()).trimmed().split(QLatin1Char(';'))) {
            const qsizetype equals = field.indexOf(QLatin1Char('='));
            const auto connection = std::find_if(connections.begin(), connections.end(), [&](const NamedConnection &c) {
                // equals > 0 rejects fields with no '=' or with nothing before it.
                return equals > 0 && c.name == field.left(equals);
            });
            if (connection == connections.end()) {
                known = false;
                // A journal that names a connection not given is skipped and kept for a later run.
                break;
            }
            // An id that is not a number reads as 0.
            parts.emplace_back(&*connection, field.mid(equals + 1).toLongLong());
        }
        file.close();
        if (!known || parts.empty())
            continue;
        const auto inLimbo = [&](const std::pair<const NamedConnection *, qint64> &part) {
            auto found = limbo.find(part.first->name);
            // Each connection's limbo list is read once per call and reused for later journals.
            if (found == limbo.end())
                found = limbo.emplace(part.first->name, limboIds(part.first->db)).first;
            return found->second.count(part.second) > 0;
        };
        // The last part prepares last: in limbo, every part had prepared
        // and the commit was decided; not in limbo while another part is,
        // it never prepared (it commits last, too), and nothing committed.
        // A part that an administrator rolled back by hand meanwhile is
        // marked so in its description: then all go back.
        bool commit = inLimbo(parts.back());
        for (const auto &part : parts)
            if (commit && !inLimbo(part) && rolledBackByHand(part.first->db, part.second))
                commit = false;
        for (const auto &part : parts)
            if (inLimbo(part)) {
                finish(part.first->db, part.second, commit);
                // Erased so that a later journal naming the same id does not finish it again.
                limbo[part.first->name].erase(part.second);
                ++finished;
            }
        // Reached only when every part in limbo was finished; a throw from finish leaves the
        // journal for the next run.
        QFile::remove(folder.filePath(name));
    }
    // The number of parts committed or rolled back, over all journals.
    return finished;
}

} // namespace brindler
