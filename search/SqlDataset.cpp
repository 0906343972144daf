/*
 * Runs an SQL text with :NAME parameters into a query model whose display and edit values lose
 * trailing blanks. open() turns the text into positional placeholders, binds each name's value
 * from the upper-cased parameter map in order of appearance, executes, and hands the query to the
 * model. It then builds the field list from the result record. Any failure throws DatabaseError
 * before the open flag is set. close(), setDatabase and setSqlText drop the rows first, so new
 * text or a new connection takes effect only at the next open().
 */
#include "SqlDataset.h"

#include "Sql.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace brindler {

namespace {

// Only QString values are touched, and only spaces are cut: "AB  " becomes "AB", while "  AB" and
// a number come back unchanged.
QVariant withoutTrailingBlanks(QVariant value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    QString text = value.toString();
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    if (end == text.size())
        return value;
    text.truncate(end);
    return text;
}

// The query model with fixed-length text columns trimmed on the right.
class TrimmedQueryModel : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;
    QVariant data(const QModelIndex &item, int role) const override
    {
        QVariant value = QSqlQueryModel::data(item, role);
        // Other roles, such as alignment or font, pass through untrimmed.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return withoutTrailingBlanks(std::move(value));
        return value;
    }
};

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Character size of a text column. The driver reports the bytes the
// connection's character set may need; users type characters.
int textSize(const QSqlField &field, const QSqlDatabase &db)
{
    // A driver that reports no length gives size 0, which callers treat as no limit.
    const int bytes = field.length();
    if (bytes <= 0)
        return 0;
    const QString options = db.connectOptions().toUpper();
    int perChar = 1;
    if (options.contains(QLatin1String("LC_CTYPE=UTF8")))
        perChar = 4;
    else if (options.contains(QLatin1String("LC_CTYPE=UNICODE_FSS")))
        perChar = 3;
    // With LC_CTYPE=UTF8 a 40-byte column gives 10 characters; qMax keeps a 1- or 2-byte column
    // from becoming 0.
    return qMax(1, bytes / perChar);
}

} // namespace

// A one-pass scan. Inside a quote, characters are copied until the same quote recurs. A ':' starts
// a name only when a name character follows and neither a name character nor another ':' precedes
// it, so "x:y" and "a::int" stay as written. Example: "A = :Code AND B = ':x'" gives "A = ? AND B
// = ':x'" with names ["Code"].
PositionalSql toPositional(const QString &sql)
{
    PositionalSql result;
    const qsizetype n = sql.size();
    QChar quote;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            result.text += c;
            // A doubled quote such as 'it''s' closes and at once reopens the literal, so it is
            // copied through intact.
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            result.text += c;
            continue;
        }
        const bool startsName = c == QLatin1Char(':') && i + 1 < n && isNameChar(sql.at(i + 1))
            && (i == 0 || (!isNameChar(sql.at(i - 1)) && sql.at(i - 1) != QLatin1Char(':')));
        if (!startsName) {
            result.text += c;
            continue;
        }
        qsizetype end = i + 1;
        while (end < n && isNameChar(sql.at(end)))
            ++end;
        result.names << sql.mid(i + 1, end - i - 1);
        result.text += QLatin1Char('?');
        // Lands on the name's last character; the loop increment then moves past it.
        i = end - 1;
    }
    return result;
}

SqlDataset::SqlDataset(QObject *parent) : LookupDataset(parent), m_model(std::make_unique<TrimmedQueryModel>()) {}

SqlDataset::SqlDataset(const QSqlDatabase &db, const QString &sql, QObject *parent) : SqlDataset(parent)
{
    m_db = db;
    m_sql = sql;
}

SqlDataset::~SqlDataset() = default;

void SqlDataset::setDatabase(const QSqlDatabase &db)
{
    close();
    m_db = db;
}

void SqlDataset::setSqlText(const QString &sql)
{
    close();
    m_sql = sql;
}

void SqlDataset::setParam(const QString &name, const QVariant &value)
{
    // Keys are stored upper-case, so :code, :Code and :CODE in the text all find the same value.
    m_params.insert(name.toUpper(), value);
}

QVariant SqlDataset::param(const QString &name) const
{
    return m_params.value(name.toUpper());
}

void SqlDataset::open()
{
    if (m_open)
        return;
    const PositionalSql statement = toPositional(m_sql);
    QSqlQuery query(m_db);
    if (!query.prepare(statement.text))
        throw DatabaseError(clientMessage(query.lastError()), m_sql);
    for (int i = 0; i < statement.names.size(); ++i) {
        const QVariant value = m_params.value(statement.names[i].toUpper());
        // A parameter never set binds as a null value typed as a string, not as an invalid
        // variant.
        query.bindValue(i, value.isValid() ? value : QVariant(QMetaType::fromType<QString>()));
    }
    if (!query.exec())
        throw DatabaseError(clientMessage(query.lastError()), m_sql);
    m_model->setQuery(std::move(query));
    // setQuery may still report an error. The message is taken before clear() discards the query.
    if (m_model->lastError().isValid()) {
        const QString message = clientMessage(m_model->lastError());
        m_model->clear();
        throw DatabaseError(message, m_sql);
    }

    m_fields.clear();
    const QSqlRecord record = m_model->record();
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField column = record.field(i);
        FieldDef field;
        field.name = column.name();
        field.type = fieldTypeOf(column.metaType());
        // Only text columns get a size; others keep 0.
        field.size = isTextType(field.type) ? textSize(column, m_db) : 0;
        field.displayWidth = defaultDisplayWidth(field.type, field.size);
        m_fields << field;
    }
    // Fields are filled before the flag and rowsReplaced(), so listeners of reloaded() already see
    // them.
    m_open = true;
    rowsReplaced();
}

void SqlDataset::close()
{
    if (!m_open)
        return;
    m_open = false;
    // Rows and fields are emptied before rowsReplaced(), so listeners see a closed, empty dataset.
    m_model->clear();
    m_fields.clear();
    rowsReplaced();
}

QAbstractItemModel *SqlDataset::model() const
{
    return m_model.get();
}

QList<FieldDef> SqlDataset::fields() const
{
    return m_fields;
}

} // namespace brindler
