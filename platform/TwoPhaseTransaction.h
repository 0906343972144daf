#pragma once
// One transaction over several Firebird connections, committed with
// two-phase commit: every database first prepares its part (which then
// survives a crash of this process, "in limbo"), then every part commits,
// both steps in the order of the connections.
// Changes to two databases that must never be seen one without the other
// (sales lines marked as sent and the log row that says so) commit or roll
// back together, whatever interrupts the commit.
//
// Before the first prepare a journal file names the parts, so that
// resolveLimboTransactions() can finish, at the start of the next run, what
// a run cut short during commit left in limbo.

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace brindler {

// A connection of a transaction and the name the descriptions give it
// ("Stk", "His").
struct NamedConnection {
    QString name;
    QSqlDatabase db;
};

// How the transaction's statements wait for rows other transactions hold.
struct LockWaiting {
    // Seconds a statement waits before it fails with LockConflict; 0 waits
    // as long as the rows are held.
    int timeoutSeconds = 0;
    // Read committed rather than a snapshot: a statement run again after a
    // LockConflict sees what the other transaction committed meanwhile.
    bool readCommitted = false;
};

class TwoPhaseTransaction {
public:
    // Starts the transaction on every connection (snapshot, read-write,
    // waiting for locks, unless `waiting` says otherwise). `journalFolder`
    // keeps the journal of a commit under way. Throws DatabaseError.
    TwoPhaseTransaction(std::vector<NamedConnection> connections, QString journalFolder, LockWaiting waiting = {});
    // A transaction on one database, committed with commitPart(0): nothing
    // is prepared for a two-phase commit, so it needs no commit journal.
    explicit TwoPhaseTransaction(NamedConnection connection);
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

    // Prepares every part, in the order of the connections, with a
    // description naming them all in that order, then commits them in the
    // same order. After a failure during the commit parts may be in limbo;
    // resolveLimboTransactions() finishes them. With a `faultPrefix` the
    // fault points prefix + ".prepared" (every part prepared) and prefix +
    // ".first-committed" (the first part committed) are passed.
    void commit(const char *faultPrefix = nullptr);
    // Commits the part at `index` on its own, without a prepare, for work
    // whose databases commit one after another (and which says so when a
    // later one fails).
    void commitPart(int index);
    void rollback();
    bool active() const;

    // The connection's own number of this transaction's part.
    qint64 localId(int index);

private:
    friend class NativeStatement;
    QSqlDatabase connection(int index) const { return m_connections.at(std::size_t(index)).db; }
    unsigned int *dbHandle(int index);
    unsigned int *part(int index);
    // Releases the handles, leaving prepared parts in limbo for settling.
    void letGoUndecided();

    std::vector<NamedConnection> m_connections;
    QString m_journalFolder;
    std::vector<unsigned int> m_dbHandles;
    std::vector<unsigned int> m_handles; // one transaction per connection
};

// A statement prepared in a TwoPhaseTransaction on one of its connections,
// with positional parameters bound as text, number, date or null. Texts travel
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
    // Bytes as they are (CHARACTER SET OCTETS), an RDB$DB_KEY for one.
    NativeStatement &bindBytes(int position, const QByteArray &bytes);
    // Null (an invalid or null variant), number, text, date, time or time
    // stamp, as the variant holds; times to the millisecond.
    NativeStatement &bind(int position, const QVariant &value);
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
    // A text column's bytes as stored (an RDB$DB_KEY for one).
    QByteArray bytes(int column) const;
    // A text column without the blanks that pad a CHAR column.
    QString text(int column) const;
    // A numeric column (integer, scaled integer or floating point).
    double number(int column) const;
    qint64 integer(int column) const;
    // Null, text, number, QDate, QTime or QDateTime, as the column's type
    // gives (times to the millisecond).
    QVariant value(int column) const;

    const QString &sql() const { return m_sql; }

private:
    void setParameter(int position, short type, short subtype, QByteArray bytes);
    bool exactValue(int column, qint64 &value, short &scale) const;
    // The bytes of a text column as they sit in the fetched row.
    std::optional<QByteArrayView> textBytes(int column) const;
    struct Data;
    std::unique_ptr<Data> d;
    TwoPhaseTransaction *m_transaction;
    int m_index;
    QString m_sql;
};

// Finishes the commits that the journals in `journalFolder` name, where
// they were cut short: the parts in limbo are committed when the last part
// is in limbo (every part had prepared), rolled back otherwise (the last
// part never prepared), and the journal goes. Only while no commit of
// those journals is under way. Parts of other programs, and journals
// naming a connection not given, are left alone. Returns the number of
// parts finished. Throws DatabaseError.
int resolveLimboTransactions(const std::vector<NamedConnection> &connections, const QString &journalFolder);

} // namespace brindler
