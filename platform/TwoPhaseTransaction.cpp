#include "TwoPhaseTransaction.h"

#include "FaultPoint.h"
#include "Sql.h"

#include <QSqlDriver>
#include <QStringList>
#include <cstdlib>
#include <cstring>
#include <ibase.h>
#include <algorithm>
#include <map>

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
    while ((length = fb_interpret(buffer, sizeof buffer, &cursor)) > 0) {
        if (!text.isEmpty())
            text += QStringLiteral(" - ");
        text += QString::fromUtf8(buffer, length);
    }
    return text.isEmpty() ? QStringLiteral("Unknown database error") : text;
}

// Throws the failure; a connection found gone is marked, so that the
// program opens it afresh before its next statement.
[[noreturn]] void fail(const ISC_STATUS *status, const QSqlDatabase &db, const QString &statement = {})
{
    if (isc_sqlcode(status) == ConnectionGone && db.driver())
        noteConnectionLoss(db.driver());
    throw DatabaseError(statusMessage(status), statement);
}

isc_db_handle handleOf(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        throw DatabaseError(QStringLiteral("The database %1 is not open.").arg(db.databaseName()));
    const QVariant handle = db.driver()->handle();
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
    for (short s = scale; s < 0; ++s)
        result /= 10;
    for (short s = 0; s < scale; ++s)
        result *= 10;
    return result;
}

} // namespace

// ---------------------------------------------------------------- transaction

TwoPhaseTransaction::TwoPhaseTransaction(std::vector<NamedConnection> connections)
    : m_connections(std::move(connections))
{
    for (const NamedConnection &connection : m_connections)
        m_dbHandles.push_back(handleOf(connection.db));
    static const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait};
    // The client's transaction element block: one per database.
    struct TransactionElement {
        isc_db_handle *database;
        int tpbLength;
        const char *tpb;
    };
    std::vector<TransactionElement> teb(m_connections.size());
    for (std::size_t i = 0; i < teb.size(); ++i)
        teb[i] = {&m_dbHandles[i], int(sizeof tpb), tpb};
    ISC_STATUS_ARRAY status{};
    isc_tr_handle handle = 0;
    if (isc_start_multiple(status, &handle, short(teb.size()), teb.data()))
        fail(status, m_connections.front().db);
    m_handle = handle;
}

TwoPhaseTransaction::~TwoPhaseTransaction()
{
    if (m_handle) {
        ISC_STATUS_ARRAY status{};
        isc_tr_handle handle = m_handle;
        isc_rollback_transaction(status, &handle);
    }
}

unsigned int *TwoPhaseTransaction::dbHandle(int index)
{
    return &m_dbHandles.at(std::size_t(index));
}

void TwoPhaseTransaction::execute(int index, const QString &sql)
{
    const QByteArray text = sql.toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_tr_handle handle = m_handle;
    if (isc_dsql_execute_immediate(status, dbHandle(index), &handle, 0, text.constData(), SQL_DIALECT_V6, nullptr))
        fail(status, connection(index), sql);
}

void TwoPhaseTransaction::savepoint(const QString &name)
{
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
    NativeStatement query(*this, index, QStringLiteral("Select Current_Transaction From RDB$Database"));
    query.execute();
    query.next();
    return query.integer(0);
}

void TwoPhaseTransaction::commit(const char *preparedPoint)
{
    QStringList parts{DescriptionTag};
    for (int i = 0; i < int(m_connections.size()); ++i)
        parts << m_connections[std::size_t(i)].name + QLatin1Char('=') + QString::number(localId(i));
    const QByteArray description = parts.join(QLatin1Char(';')).toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_tr_handle handle = m_handle;
    if (isc_prepare_transaction2(status, &handle, ISC_USHORT(description.size()),
                                 reinterpret_cast<const ISC_UCHAR *>(description.constData())))
        fail(status, m_connections.front().db);
    if (preparedPoint)
        faultPoint(preparedPoint);
    if (isc_commit_transaction(status, &handle)) {
        // Parts may have committed; the rest stay in limbo until resolved.
        m_handle = 0;
        fail(status, m_connections.front().db);
    }
    m_handle = 0;
}

void TwoPhaseTransaction::rollback()
{
    if (!m_handle)
        return;
    ISC_STATUS_ARRAY status{};
    isc_tr_handle handle = m_handle;
    m_handle = 0;
    if (isc_rollback_transaction(status, &handle))
        fail(status, m_connections.front().db);
}

// ------------------------------------------------------------------ statement

struct NativeStatement::Data {
    isc_stmt_handle handle = 0;
    Xsqlda in;
    Xsqlda out;
    std::vector<QByteArray> inData;
    std::vector<short> inNull;
    std::vector<std::vector<char>> outData;
    std::vector<short> outNull;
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
    d->out = allocate(20);
    const QByteArray text = sql.toUtf8();
    isc_tr_handle tr = transaction.m_handle;
    if (isc_dsql_prepare(status, &tr, &d->handle, 0, text.constData(), SQL_DIALECT_V6, d->out.get()))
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
        std::size_t size = std::size_t(var.sqllen);
        if (type == SQL_VARYING)
            size += sizeof(short);
        d->outData[std::size_t(i)].assign(std::max<std::size_t>(size, 8), 0);
        var.sqldata = d->outData[std::size_t(i)].data();
        var.sqlind = &d->outNull[std::size_t(i)];
        var.sqltype = short(type | 1);
    }
    d->select = outputs > 0;
}

NativeStatement::~NativeStatement()
{
    if (d->handle) {
        ISC_STATUS_ARRAY status{};
        isc_dsql_free_statement(status, &d->handle, DSQL_drop);
    }
}

void NativeStatement::useTransaction(TwoPhaseTransaction &transaction)
{
    close();
    m_transaction = &transaction;
}

int NativeStatement::parameterCount() const
{
    return d->in->sqld;
}

NativeStatement &NativeStatement::bind(int position, const QString &text)
{
    XSQLVAR &var = d->in->sqlvar[position];
    QByteArray &data = d->inData.at(std::size_t(position));
    data = text.toUtf8();
    var.sqltype = SQL_TEXT | 1;
    var.sqlsubtype = 0;
    var.sqlscale = 0;
    var.sqllen = ISC_SHORT(std::min<qsizetype>(data.size(), 32767));
    var.sqldata = data.data();
    d->inNull[std::size_t(position)] = 0;
    return *this;
}

NativeStatement &NativeStatement::bind(int position, double number)
{
    XSQLVAR &var = d->in->sqlvar[position];
    QByteArray &data = d->inData.at(std::size_t(position));
    data = QByteArray(reinterpret_cast<const char *>(&number), sizeof number);
    var.sqltype = SQL_DOUBLE | 1;
    var.sqlscale = 0;
    var.sqllen = sizeof(double);
    var.sqldata = data.data();
    d->inNull[std::size_t(position)] = 0;
    return *this;
}

NativeStatement &NativeStatement::bindNull(int position)
{
    d->inNull.at(std::size_t(position)) = -1;
    return *this;
}

NativeStatement &NativeStatement::bindBlob(int position, const QString &text)
{
    const QSqlDatabase db = m_transaction->connection(m_index);
    ISC_STATUS_ARRAY status{};
    isc_blob_handle blob = 0;
    ISC_QUAD id{};
    isc_tr_handle tr = m_transaction->m_handle;
    if (isc_create_blob2(status, m_transaction->dbHandle(m_index), &tr, &blob, &id, 0, nullptr))
        fail(status, db, m_sql);
    const QByteArray bytes = text.toUtf8();
    for (qsizetype at = 0; at < bytes.size(); at += 32000) {
        const auto length = ISC_USHORT(std::min<qsizetype>(32000, bytes.size() - at));
        if (isc_put_segment(status, &blob, length, bytes.constData() + at)) {
            ISC_STATUS_ARRAY ignored{};
            isc_cancel_blob(ignored, &blob);
            fail(status, db, m_sql);
        }
    }
    if (isc_close_blob(status, &blob))
        fail(status, db, m_sql);
    XSQLVAR &var = d->in->sqlvar[position];
    QByteArray &data = d->inData.at(std::size_t(position));
    data = QByteArray(reinterpret_cast<const char *>(&id), sizeof id);
    var.sqltype = SQL_BLOB | 1;
    var.sqlsubtype = 1;
    var.sqllen = sizeof(ISC_QUAD);
    var.sqldata = data.data();
    d->inNull[std::size_t(position)] = 0;
    return *this;
}

NativeStatement &NativeStatement::execute()
{
    close();
    const QSqlDatabase db = m_transaction->connection(m_index);
    ISC_STATUS_ARRAY status{};
    isc_tr_handle tr = m_transaction->m_handle;
    if (isc_dsql_execute(status, &tr, &d->handle, SQLDA_VERSION1, d->in->sqld > 0 ? d->in.get() : nullptr))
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

QString NativeStatement::rawText(int column) const
{
    if (isNull(column))
        return {};
    const XSQLVAR &var = d->out->sqlvar[column];
    switch (var.sqltype & ~1) {
    case SQL_TEXT:
        return QString::fromUtf8(var.sqldata, var.sqllen);
    case SQL_VARYING: {
        short length = 0;
        std::memcpy(&length, var.sqldata, sizeof length);
        return QString::fromUtf8(var.sqldata + sizeof(short), length);
    }
    default:
        return value(column).toString();
    }
}

QString NativeStatement::text(int column) const
{
    QString text = rawText(column);
    if ((d->out->sqlvar[column].sqltype & ~1) == SQL_TEXT)
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
    return text;
}

qint64 NativeStatement::integer(int column) const
{
    if (isNull(column))
        return 0;
    const XSQLVAR &var = d->out->sqlvar[column];
    switch (var.sqltype & ~1) {
    case SQL_SHORT: {
        ISC_SHORT v;
        std::memcpy(&v, var.sqldata, sizeof v);
        return var.sqlscale ? qint64(scaled(v, var.sqlscale)) : v;
    }
    case SQL_LONG: {
        ISC_LONG v;
        std::memcpy(&v, var.sqldata, sizeof v);
        return var.sqlscale ? qint64(scaled(v, var.sqlscale)) : v;
    }
    case SQL_INT64: {
        ISC_INT64 v;
        std::memcpy(&v, var.sqldata, sizeof v);
        return var.sqlscale ? qint64(scaled(v, var.sqlscale)) : v;
    }
    default:
        return qint64(number(column));
    }
}

double NativeStatement::number(int column) const
{
    if (isNull(column))
        return 0;
    const XSQLVAR &var = d->out->sqlvar[column];
    switch (var.sqltype & ~1) {
    case SQL_SHORT: {
        ISC_SHORT v;
        std::memcpy(&v, var.sqldata, sizeof v);
        return scaled(v, var.sqlscale);
    }
    case SQL_LONG: {
        ISC_LONG v;
        std::memcpy(&v, var.sqldata, sizeof v);
        return scaled(v, var.sqlscale);
    }
    case SQL_INT64: {
        ISC_INT64 v;
        std::memcpy(&v, var.sqldata, sizeof v);
        return scaled(v, var.sqlscale);
    }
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
        if (var.sqlscale == 0)
            return integer(column);
        return number(column);
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return number(column);
    default:
        return {};
    }
}

// ----------------------------------------------------------------- recovery

namespace {

enum class PartState { Missing, Limbo, Committed, RolledBack };

struct LimboPart {
    qint64 id = 0;
    std::map<QString, qint64> parts; // every part of the transaction, by connection name
};

// The descriptions of this program's parts still in limbo on a connection.
std::vector<LimboPart> limboParts(const QSqlDatabase &db)
{
    SqlQuery query(db);
    query.setForwardOnly(true);
    query.exec(QStringLiteral("Select RDB$Transaction_Id, RDB$Transaction_Description From RDB$Transactions "
                              "Where RDB$Transaction_State = 1"));
    std::vector<LimboPart> found;
    while (query.next()) {
        const QStringList fields = query.value(1).toString().split(QLatin1Char(';'));
        if (fields.value(0) != DescriptionTag)
            continue;
        LimboPart part;
        part.id = query.value(0).toLongLong();
        for (qsizetype i = 1; i < fields.size(); ++i) {
            const qsizetype equals = fields[i].indexOf(QLatin1Char('='));
            if (equals > 0)
                part.parts[fields[i].left(equals)] = fields[i].mid(equals + 1).toLongLong();
        }
        found.push_back(part);
    }
    return found;
}

PartState stateOf(const QSqlDatabase &db, qint64 id)
{
    const QVariant state = SqlQuery::scalar(
        db, QStringLiteral("Select RDB$Transaction_State From RDB$Transactions Where RDB$Transaction_Id = ") +
                QString::number(id));
    if (!state.isValid() || state.isNull())
        return PartState::Missing;
    switch (state.toInt()) {
    case 1:
        return PartState::Limbo;
    case 2:
        return PartState::Committed;
    default:
        return PartState::RolledBack;
    }
}

void finish(const QSqlDatabase &db, qint64 id, bool commit)
{
    isc_db_handle dbHandle = handleOf(db);
    isc_tr_handle tr = 0;
    ISC_STATUS_ARRAY status{};
    const ISC_INT64 wide = id;
    const ISC_LONG narrow = ISC_LONG(id);
    const bool fits = qint64(narrow) == id;
    if (isc_reconnect_transaction(status, &dbHandle, &tr, short(fits ? sizeof narrow : sizeof wide),
                                  fits ? reinterpret_cast<const char *>(&narrow) : reinterpret_cast<const char *>(&wide)))
        fail(status, db);
    if (commit ? isc_commit_transaction(status, &tr) : isc_rollback_transaction(status, &tr))
        fail(status, db);
}

} // namespace

int resolveLimboTransactions(const std::vector<NamedConnection> &connections)
{
    int finished = 0;
    for (const NamedConnection &connection : connections) {
        for (const LimboPart &limbo : limboParts(connection.db)) {
            bool anyCommitted = false;
            bool anyAborted = false;
            bool known = true;
            for (const auto &[name, id] : limbo.parts) {
                if (name == connection.name)
                    continue;
                const auto partner = std::find_if(connections.begin(), connections.end(),
                                                  [&](const NamedConnection &c) { return c.name == name; });
                if (partner == connections.end()) {
                    known = false;
                    break;
                }
                switch (stateOf(partner->db, id)) {
                case PartState::Committed:
                    anyCommitted = true;
                    break;
                case PartState::Missing:
                case PartState::RolledBack:
                    anyAborted = true;
                    break;
                case PartState::Limbo:
                    break;
                }
            }
            if (!known)
                continue;
            // Every part prepared before any commits: a committed partner
            // means the whole committed; a partner that never prepared means
            // the commit never began.
            finish(connection.db, limbo.id, anyCommitted || !anyAborted);
            ++finished;
        }
    }
    return finished;
}

} // namespace brindler
