#pragma once
// One transaction over several Firebird connections, committed with
// two-phase commit: every database first prepares its part (which then
// survives a crash of this process, "in limbo"), then every part commits.
// Changes to two databases that must never be seen one without the other
// (sales lines marked as sent and the log row that says so) commit or roll
// back together, whatever interrupts the commit.
//
// A prepared part carries a description that names its partner parts, so
// that resolveLimboTransactions() can finish, at the start of the next run,
// what a run cut short during commit left in limbo.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace brindler {

// A connection of a transaction and the name the descriptions give it
// ("Stk", "His").
struct NamedConnection {
    QString name;
    QSqlDatabase db;
};

class TwoPhaseTransaction {
public:
    // Starts the transaction on every connection (snapshot, read-write,
    // waiting for locks). Throws DatabaseError.
    explicit TwoPhaseTransaction(std::vector<NamedConnection> connections);
    // Rolls back when neither commit() nor rollback() ended it.
    ~TwoPhaseTransaction();
    TwoPhaseTransaction(const TwoPhaseTransaction &) = delete;
    TwoPhaseTransaction &operator=(const TwoPhaseTransaction &) = delete;

    // Runs a statement without result and without parameters on the
    // connection at `index`.
    void execute(int index, const QString &sql);
    // SAVEPOINT / ROLLBACK TO SAVEPOINT on every connection, so that a
    // unit of work inside the transaction can be undone on its own.
    void savepoint(const QString &name);
    void rollbackToSavepoint(const QString &name);

    // Prepares every part with a description naming them all, then commits
    // them. After a failure during the commit the parts may be in limbo;
    // resolveLimboTransactions() finishes them. `preparedPoint` names the
    // fault point between the two steps.
    void commit(const char *preparedPoint = nullptr);
    void rollback();
    bool active() const { return m_handle != 0; }

    // The connection's own number of this transaction's part.
    qint64 localId(int index);

private:
    friend class NativeStatement;
    QSqlDatabase connection(int index) const { return m_connections.at(std::size_t(index)).db; }
    unsigned int *dbHandle(int index);

    std::vector<NamedConnection> m_connections;
    std::vector<unsigned int> m_dbHandles;
    unsigned int m_handle = 0;
};

// A statement prepared in a TwoPhaseTransaction on one of its connections,
// with positional parameters bound as text, number or null. Texts travel
// as they are (UTF-8, NUL and all); the database refuses a text longer
// than its parameter.
class NativeStatement {
public:
    NativeStatement(TwoPhaseTransaction &transaction, int index, const QString &sql);
    ~NativeStatement();
    NativeStatement(const NativeStatement &) = delete;
    NativeStatement &operator=(const NativeStatement &) = delete;

    // A statement belongs to its connection, not to the transaction it was
    // prepared in: later transactions on the same connections reuse it.
    void useTransaction(TwoPhaseTransaction &transaction);

    int parameterCount() const;
    NativeStatement &bind(int position, const QString &text);
    NativeStatement &bind(int position, double number);
    NativeStatement &bindNull(int position);
    // Bound into a text BLOB parameter.
    NativeStatement &bindBlob(int position, const QString &text);

    // Runs the statement with the values bound; a query is then read with next().
    NativeStatement &execute();
    bool next();
    void close();

    int columnCount() const;
    bool isNull(int column) const;
    // A text column as it stands, blanks padding a CHAR column included.
    QString rawText(int column) const;
    // A text column without the blanks that pad a CHAR column.
    QString text(int column) const;
    // A numeric column (integer, scaled integer or floating point).
    double number(int column) const;
    qint64 integer(int column) const;
    // Null, text or number, as the column's type gives.
    QVariant value(int column) const;

    const QString &sql() const { return m_sql; }

private:
    struct Data;
    std::unique_ptr<Data> d;
    TwoPhaseTransaction *m_transaction;
    int m_index;
    QString m_sql;
};

// Finishes the parts that runs of this program left in limbo on the given
// connections: a part is committed when a partner committed or when every
// partner is still in limbo (each had prepared), and rolled back when a
// partner rolled back or never prepared. Parts of other programs, or whose
// partner's database is not among the connections, are left alone.
// Returns the number of parts finished. Throws DatabaseError.
int resolveLimboTransactions(const std::vector<NamedConnection> &connections);

} // namespace brindler
