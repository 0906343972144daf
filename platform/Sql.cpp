/*
 * Wraps Qt's QIBASE driver so that every failure throws DatabaseError, and formats values as SQL
 * literals for statement text and messages. Every failure passes through noted, which adds the
 * driver of a connection whose error carries SQLCODE -902 to a mutex-guarded set. The
 * ConnectionLoss functions read, add to and clear that set. On the first exec or execBatch after a
 * prepare, SqlQuery reads the parameter description from the client library and uses it to refuse
 * bound texts that the driver would cut. Transaction and the commit helpers cover begin, commit,
 * rollback and savepoints.
 */
#include "Sql.h"

#include <QDateTime>
#include <QLocale>
#include <QMutex>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <algorithm>
#include <cstdlib>
#include <ibase.h>
#include <memory>

namespace brindler {

namespace {

// The most bytes a character of a text parameter can take, by its
// character set (the low byte of the subtype).
int bytesPerCharacter(short subtype)
{
    // Only the character-set byte matters: subtype 0x0104 masks to 4, giving 4 bytes. Every other
    // set counts 1 byte per character.
    switch (subtype & 0xFF) {
    case 4: // UTF8
        return 4;
    case 3: // UNICODE_FSS
        return 3;
    }
    return 1;
}

// Whether the driver, which sends at most `bytes` bytes of a text in
// UTF-8, would drop more than blanks of it. Blanks past a column's length
// are dropped by the database as well; anything else it would refuse.
bool cutByDriver(const QString &text, int bytes)
{
    if (text.size() * 3 <= bytes) // UTF-8 takes at most 3 bytes per UTF-16 unit
        return false;
    const QByteArray utf8 = text.toUtf8();
    // Only bytes from index `bytes` onward are checked. "abc" followed by two blanks in a 3-byte
    // parameter gives false, while "abcd" in the same parameter gives true.
    for (qsizetype i = bytes; i < utf8.size(); ++i)
        if (utf8.at(i) != ' ')
            return true;
    return false;
}

// The driver gives the SQLCODE of a failure. -902 is the class of a
// connection gone (network read or write error, connection or database
// shut down, server unreachable); opening such a connection afresh is
// harmless for the others of the class, which fail again on the next try.
constexpr int ConnectionGone = -902;

QMutex lostMutex;
QSet<const QSqlDriver *> lostDrivers;

// Marks the driver of a failure that lost its connection; returns the error.
const QSqlError &noted(const QSqlError &error, const QSqlDriver *driver)
{
    // With a null driver nothing is marked, and the error is still returned unchanged.
    if (driver && isConnectionLost(error)) {
        QMutexLocker lock(&lostMutex);
        lostDrivers.insert(driver);
    }
    return error;
}

} // namespace

bool isConnectionLost(const QSqlError &error)
{
    bool ok = false;
    // The native error code is the SQLCODE as text. An empty or non-numeric code fails toInt and
    // counts as not lost.
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok && code == ConnectionGone;
}

bool wasConnectionLost(const QSqlDriver *driver)
{
    QMutexLocker lock(&lostMutex);
    return lostDrivers.contains(driver);
}

void noteConnectionLoss(const QSqlDriver *driver)
{
    QMutexLocker lock(&lostMutex);
    lostDrivers.insert(driver);
}

void forgetConnectionLoss(const QSqlDriver *driver)
{
    QMutexLocker lock(&lostMutex);
    lostDrivers.remove(driver);
}

DatabaseError::DatabaseError(const QString &message, const QString &statement)
    : std::runtime_error(message.toStdString()), m_message(message), m_statement(statement)
{
}

QString clientMessage(const QSqlError &error)
{
    // The text is trimmed, so a database text made only of blanks falls back to the driver's text.
    const QString db = error.databaseText().trimmed();
    return db.isEmpty() ? error.text().trimmed() : db;
}

QString q(const QString &text)
{
    QString quoted = text;
    // Example: O'Brien becomes 'O''Brien'.
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString shortestDecimal(double value)
{
    // -0 compares equal to 0, so both print as 0 and never as "-0".
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    // The 'f' format with the shortest precision gives the fewest digits that read back to the
    // same double, and never an exponent.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString sqlLiteral(const QVariant &value)
{
    // This check comes before the type switch, so a null Int gives Null rather than 0.
    if (!value.isValid() || value.isNull())
        return QStringLiteral("Null");
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return shortestDecimal(value.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        // Integers keep their exact digits instead of passing through a double.
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QDate:
        return qDate(value.toDate());
    case QMetaType::QTime:
        // Times keep their milliseconds, for example '09:05:03.250'.
        return q(value.toTime().toString(QStringLiteral("HH:mm:ss.zzz")));
    case QMetaType::QDateTime:
        return q(value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    default:
        // Every other type, texts included, is quoted through its toString().
        return q(value.toString());
    }
}

QString sqlDateText(const QDate &date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

QString qDate(const QDate &date)
{
    return q(sqlDateText(date));
}

QString truncationMessage(int expectedLength, const QString &text)
{
    // The actual length counts code points, not UTF-16 units, so a character outside the BMP
    // counts as 1.
    return QStringLiteral("string right truncation - expected length %1, actual %2")
        .arg(expectedLength)
        .arg(QStringView(text).toUcs4().size());
}

SqlQuery::SqlQuery(const QSqlDatabase &db) : m_query(db) {}

SqlQuery &SqlQuery::exec(const QString &sql)
{
    m_sql = sql;
    // A new statement has new parameters, so the description is read again on the next execution.
    m_described = false;
    // This check runs before the driver sees the text, so the exception carries the whole
    // statement.
    refuseNul(sql);
    if (!m_query.exec(sql))
        fail(m_sql);
    return *this;
}

SqlQuery &SqlQuery::prepare(const QString &sql)
{
    m_sql = sql;
    m_described = false;
    refuseNul(sql);
    if (!m_query.prepare(sql))
        fail(m_sql);
    return *this;
}

bool SqlQuery::next()
{
    if (m_query.next())
        return true;
    // false is also the normal end of the rows; only an error set by the fetch turns it into an
    // exception.
    if (m_query.lastError().isValid())
        fail(boundText());
    return false;
}

SqlQuery &SqlQuery::bind(const QString &name, const QVariant &value)
{
    m_query.bindValue(name, value);
    return *this;
}

SqlQuery &SqlQuery::bind(int position, const QVariant &value)
{
    m_query.bindValue(position, value);
    return *this;
}

SqlQuery &SqlQuery::exec()
{
    // This runs before the driver binds, so a text that would be cut throws instead of reaching
    // the database.
    refuseCutTexts();
    if (!m_query.exec())
        fail(boundText());
    return *this;
}

SqlQuery &SqlQuery::execBatch()
{
    refuseCutTexts();
    // The failure carries the plain statement text, since the bound values here are lists with one
    // entry per row.
    if (!m_query.execBatch())
        fail(m_sql);
    return *this;
}

QString SqlQuery::text(int index) const
{
    QString s = m_query.value(index).toString();
    // Only trailing spaces are removed; leading blanks and tabs stay.
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

QString SqlQuery::text(const QString &field) const
{
    QString s = m_query.value(field).toString();
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

int SqlQuery::countRows()
{
    int n = 0;
    // This calls m_query.next directly, so a failed fetch ends the count without throwing.
    while (m_query.next())
        ++n;
    return n;
}

QVariant SqlQuery::scalar(const QSqlDatabase &db, const QString &sql)
{
    SqlQuery query(db);
    query.setForwardOnly(true);
    query.exec(sql);
    // No row gives an invalid QVariant; a row whose first column is Null gives that column's null
    // value.
    return query.next() ? query.value(0) : QVariant();
}

// The driver keeps its own description of the parameters private; this
// asks the client library for the same one through the statement handle.
std::vector<SqlQuery::TextParameter> SqlQuery::describeTextParameters(const QSqlQuery &query)
{
    const QSqlResult *result = query.result();
    if (!result || !query.driver() || query.driver()->dbmsType() != QSqlDriver::Interbase)
        return {};
    const QVariant handle = result->handle();
    // The handle's size is compared with the client type's size before the cast. Any other handle
    // gives an empty description, and then no text is checked.
    if (!handle.isValid() || handle.metaType().sizeOf() != int(sizeof(isc_stmt_handle)))
        return {};
    isc_stmt_handle statement = *static_cast<const isc_stmt_handle *>(handle.constData());
    if (!statement)
        return {};
    // Starts with room for 16 parameters. describe_bind reports the real count in sqld, and a
    // larger count reallocates exactly that much room and asks again: 40 parameters take two
    // rounds, the second with room 40.
    short room = 16;
    for (;;) {
        std::unique_ptr<XSQLDA, decltype(&std::free)> da(static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(room))),
                                                         &std::free);
        if (!da)
            return {};
        da->version = SQLDA_VERSION1;
        da->sqln = room;
        ISC_STATUS_ARRAY status{};
        if (isc_dsql_describe_bind(status, &statement, SQLDA_VERSION1, da.get()))
            return {};
        if (da->sqld > da->sqln) {
            room = da->sqld;
            continue;
        }
        std::vector<TextParameter> parameters(static_cast<std::size_t>(da->sqld));
        for (int i = 0; i < da->sqld; ++i) {
            const XSQLVAR &var = da->sqlvar[i];
            // The low bit of sqltype only marks the parameter as nullable.
            const int type = var.sqltype & ~1;
            // Non-text parameters keep bytes 0, which refuseCutTexts skips.
            if (type == SQL_TEXT || type == SQL_VARYING)
                parameters[std::size_t(i)] = {var.sqllen, bytesPerCharacter(var.sqlsubtype)};
        }
        return parameters;
    }
}

void SqlQuery::refuseNul(const QString &sql) const
{
    if (sql.contains(QChar(0)))
        throw DatabaseError(QStringLiteral("The statement text holds a NUL character (code 0), which cannot reach "
                                           "the database inside a statement."),
                            sql);
}

void SqlQuery::refuseCutTexts()
{
    if (!m_described) {
        m_textParameters = describeTextParameters(m_query);
        m_described = true;
    }
    const QVariantList values = m_query.boundValues();
    // Only parameters that are both bound and described are checked. When the description failed,
    // the list is empty and nothing is checked.
    const qsizetype count = std::min<qsizetype>(values.size(), qsizetype(m_textParameters.size()));
    for (qsizetype i = 0; i < count; ++i) {
        const TextParameter &parameter = m_textParameters[std::size_t(i)];
        if (parameter.bytes <= 0)
            continue;
        const QVariant &value = values.at(i);
        // execBatch binds a list of values per parameter.
        const QVariantList rows = value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList{value};
        for (const QVariant &row : rows) {
            if (row.typeId() != QMetaType::QString || !cutByDriver(row.toString(), parameter.bytes))
                continue;
            // The expected length is in characters: 40 bytes of UTF8 at 4 bytes per character
            // reports 10.
            throw DatabaseError(truncationMessage(parameter.bytes / parameter.perCharacter, row.toString()), m_sql);
        }
    }
}

void SqlQuery::fail(const QString &statement) const
{
    // noted marks a lost connection before the message is built.
    throw DatabaseError(clientMessage(noted(m_query.lastError(), m_query.driver())), statement);
}

QString SqlQuery::boundText() const
{
    // Unbound and null parameters both read invalid: a statement can run
    // only with every parameter bound, so either is shown as Null.
    const QVariantList values = m_query.boundValues();
    QString text;
    text.reserve(m_sql.size());
    qsizetype position = 0;
    QChar quote;
    // Walks the text once. Quoted literals and quoted names are copied unchanged, so a ? or :x
    // inside them is not taken for a parameter. Positional marks take the bound values in order.
    for (qsizetype i = 0; i < m_sql.size(); ++i) {
        const QChar c = m_sql.at(i);
        if (!quote.isNull()) {
            // A doubled quote inside a literal opens it again at once.
            if (c == quote)
                quote = QChar();
            text += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            text += c;
        } else if (c == QLatin1Char('?')) {
            // A ? beyond the bound values stays as ?.
            text += position < values.size() ? sqlLiteral(values.at(position)) : QStringLiteral("?");
            ++position;
        } else if (c == QLatin1Char(':') && i + 1 < m_sql.size() &&
                   (m_sql.at(i + 1).isLetter() || m_sql.at(i + 1) == QLatin1Char('_'))) {
            // The name runs over the letters, digits and underscores after the colon and keeps the
            // colon, the form boundValue is asked with.
            qsizetype end = i + 1;
            while (end < m_sql.size() && (m_sql.at(end).isLetterOrNumber() || m_sql.at(end) == QLatin1Char('_')))
                ++end;
            const QString name = m_sql.mid(i, end - i);
            text += sqlLiteral(m_query.boundValue(name));
            // The loop's ++i then lands just past the name.
            i = end - 1;
        } else {
            text += c;
        }
    }
    return text;
}

Transaction::Transaction(QSqlDatabase db) : m_db(std::move(db))
{
    // A failed begin throws, so m_active becomes true only once a transaction has started.
    if (!m_db.transaction())
        throw DatabaseError(clientMessage(noted(m_db.lastError(), m_db.driver())));
    m_active = true;
}

Transaction::~Transaction()
{
    // The result of this rollback is ignored, so the destructor never throws.
    if (m_active)
        m_db.rollback();
}

void Transaction::commit()
{
    if (!m_active)
        return;
    if (!m_db.commit())
        throw DatabaseError(clientMessage(noted(m_db.lastError(), m_db.driver())));
    // A failed commit leaves the transaction active, so the destructor still rolls it back.
    m_active = false;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    // Cleared before the call, so the destructor does not try a failed rollback again.
    m_active = false;
    if (!m_db.rollback())
        throw DatabaseError(clientMessage(noted(m_db.lastError(), m_db.driver())));
}

void Transaction::savepoint(const QString &name)
{
    // The name goes into the text unquoted.
    SqlQuery(m_db).exec(QStringLiteral("SAVEPOINT ") + name);
}

void Transaction::rollbackToSavepoint(const QString &name)
{
    SqlQuery(m_db).exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
}

QString commitAfterFailure(const std::function<void()> &commit, const QString &failure)
{
    try {
        commit();
    } catch (const DatabaseError &commitError) {
        // Both messages are joined with CRLF, the failure first.
        return failure + QStringLiteral("\r\n") + commitError.message();
    }
    return failure;
}

void commitThenRethrow(const std::function<void()> &commit)
{
    // Must be called inside a catch block, since current_exception is the exception being handled.
    const std::exception_ptr failure = std::current_exception();
    QString message;
    QString statement;
    try {
        std::rethrow_exception(failure);
    } catch (const DatabaseError &error) {
        message = error.message();
        statement = error.statement();
    } catch (const std::exception &error) {
        message = QString::fromLocal8Bit(error.what());
    } catch (...) {
    }
    const QString reported = commitAfterFailure(commit, message);
    // When the commit succeeds the message is unchanged, and the original exception is rethrown
    // with its own type, such as LockConflict.
    if (reported != message)
        throw DatabaseError(reported, statement);
    std::rethrow_exception(failure);
}

} // namespace brindler
