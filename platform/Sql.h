#pragma once
// Firebird access through Qt's QIBASE driver: one error type, one quoting
// function, one query wrapper that throws, one transaction guard.

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <stdexcept>
#include <vector>

namespace brindler {

// A statement or connection the database refused. what() and message()
// carry the database client's own text; statement() the SQL that failed
// (with its values) when there was one.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const QString &message, const QString &statement = {});
    const QString &message() const { return m_message; }
    const QString &statement() const { return m_statement; }

private:
    QString m_message;
    QString m_statement;
};

// A statement that could not have a row that another transaction holds:
// a lock conflict, a lock wait that ran out, an update conflict. Running it
// again may succeed once the other transaction has ended.
class LockConflict : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// The client's message of a failed Qt SQL operation: the database's own text
// when it has one, else the driver's.
QString clientMessage(const class QSqlError &error);

// A connection whose server went away (stopped, restarted, unreachable)
// stays broken in the driver. A failure that says so marks the connection's
// driver; its owner opens it afresh before the next statement
// (Databases::db), so the program works again once the server is back.
bool isConnectionLost(const class QSqlError &error);
bool wasConnectionLost(const class QSqlDriver *driver);
void forgetConnectionLoss(const class QSqlDriver *driver);
// Marks a driver whose connection a call outside the driver found gone.
void noteConnectionLoss(const class QSqlDriver *driver);

// q(x): x in single quotes with every single quote inside doubled.
QString q(const QString &text);
// A date as the SQL literal text "mm/dd/yyyy" (without quotes).
QString sqlDateText(const QDate &date);
// q(sqlDateText(date)).
QString qDate(const QDate &date);
// A number in its shortest decimal form: 2, 1.5, -0.25.
QString shortestDecimal(double value);
// A value as an SQL literal: texts quoted with q(), numbers in their
// shortest form, dates as qDate(), Null for a null value.
QString sqlLiteral(const QVariant &value);
// The refusal of a text longer than the column or parameter it goes to:
// "string right truncation - expected length N, actual M" (in characters).
QString truncationMessage(int expectedLength, const QString &text);

// A query bound to one connection. Every failing call throws DatabaseError.
//
// Two things the driver would do silently are refused instead: statement
// text holding a NUL character (the driver would send only the text before
// it), and a bound text longer than its parameter's buffer with more than
// blanks past the end (the driver would cut it off and the database would
// store or compare what is left).
class SqlQuery {
public:
    explicit SqlQuery(const QSqlDatabase &db);

    // Runs a statement given as text. Returns *this so callers can chain next().
    SqlQuery &exec(const QString &sql);
    // Prepared statements with positional (?) or named (:name) parameters.
    SqlQuery &prepare(const QString &sql);
    SqlQuery &bind(const QString &name, const QVariant &value);
    SqlQuery &bind(int position, const QVariant &value);
    SqlQuery &exec();
    // Runs the prepared statement once per row of the bound value lists.
    SqlQuery &execBatch();

    // The next row; false at the end. A fetch the database refuses (a
    // selectable block or procedure fails as it runs) throws.
    bool next();
    QVariant value(int index) const { return m_query.value(index); }
    QVariant value(const QString &field) const { return m_query.value(field); }
    // Column text with trailing blanks of fixed CHAR columns removed.
    QString text(int index) const;
    QString text(const QString &field) const;
    double number(int index) const { return m_query.value(index).toDouble(); }
    bool isNull(int index) const { return m_query.isNull(index); }

    // Fetches the whole result to count it: Firebird gives no size up front.
    int countRows();
    void setForwardOnly(bool on) { m_query.setForwardOnly(on); }
    void close() { m_query.finish(); }
    const QString &lastStatement() const { return m_sql; }
    // The statement with each parameter replaced by its bound value as an
    // SQL literal, for messages and logs; what a failure of exec() carries.
    QString boundText() const;
    QSqlQuery &raw() { return m_query; }

    // The first column of the first row, or an invalid value when there is none.
    static QVariant scalar(const QSqlDatabase &db, const QString &sql);

private:
    [[noreturn]] void fail(const QString &statement) const;
    // The buffer the driver gives a text parameter; bytes 0 for other types.
    struct TextParameter {
        int bytes = 0;
        int perCharacter = 1;
    };
    static std::vector<TextParameter> describeTextParameters(const QSqlQuery &query);
    void refuseNul(const QString &sql) const;
    void refuseCutTexts();
    QSqlQuery m_query;
    QString m_sql;
    // The parameters of the prepared statement, read on first execution.
    std::vector<TextParameter> m_textParameters;
    bool m_described = false;
};

// Starts a transaction on one connection and rolls it back when it goes out
// of scope without commit().
class Transaction {
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();
    void rollback();
    bool active() const { return m_active; }
    // SAVEPOINT name (a second one of the same name replaces the first) and
    // ROLLBACK TO SAVEPOINT name: the work since the savepoint is undone,
    // the transaction goes on.
    void savepoint(const QString &name);
    void rollbackToSavepoint(const QString &name);

private:
    QSqlDatabase m_db;
    bool m_active = false;
};

// Work whose statements count as done one by one (an append, a walk of
// rows) keeps what it did before a failure: the failure's own message is
// the one reported, and a commit that then fails as well is reported too.
// commitAfterFailure commits and returns that message;
// commitThenRethrow, called in a catch block, commits and throws the
// failure (as a DatabaseError with both messages when the commit fails).
QString commitAfterFailure(const std::function<void()> &commit, const QString &failure);
[[noreturn]] void commitThenRethrow(const std::function<void()> &commit);

} // namespace brindler
