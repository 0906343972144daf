#pragma once
// Several stores' work of one phase of the sales update in one transaction
// over Stk and His (two-phase commit), each store behind a savepoint of its
// own. A commit writes the pages the stores share once for the group, and
// a store's work is still kept or undone as a whole. Other programs wait on
// the rows a group changed until it commits, so a group commits once it has
// held them for a couple of seconds.

#include <QElapsedTimer>
#include <QString>
#include <memory>
#include <stdexcept>

namespace brindler {
class Databases;
class TwoPhaseTransaction;
}

namespace brindler::posting {

// The group's transaction went with its connection: none of its stores
// was kept.
class GroupLost : public std::runtime_error {
public:
    explicit GroupLost(const QString &reason) : std::runtime_error(reason.toStdString()) {}
};

class StoreGroup {
public:
    explicit StoreGroup(Databases &databases);
    ~StoreGroup();
    StoreGroup(const StoreGroup &) = delete;
    StoreGroup &operator=(const StoreGroup &) = delete;

    bool isOpen() const { return bool(m_transaction); }
    // Opens the group's transaction when none is open; its commit keeps
    // its journal in `journalFolder`. Throws DatabaseError.
    void open(const QString &journalFolder);
    // The open transaction: Stk is connection 0, His connection 1.
    TwoPhaseTransaction &transaction() { return *m_transaction; }

    // A store's work starts; undoStore() takes back what it did since.
    void beginStore();
    // Throws GroupLost, with `reason` as its text, when the store's work
    // cannot be undone alone (the connection went away): the group is gone.
    void undoStore(const QString &reason);

    bool due() const { return m_transaction && m_timer.elapsed() >= m_milliseconds; }
    // Commits the open group (nothing when none is open); `faultPrefix`
    // names the fault points of its commit (".prepared",
    // ".first-committed"). Throws when the commit fails; its outcome is
    // then settled by the next run.
    void commit(const char *faultPrefix);
    void abandon();

    void setMilliseconds(int milliseconds) { m_milliseconds = milliseconds; }

private:
    Databases &m_databases;
    std::unique_ptr<TwoPhaseTransaction> m_transaction;
    QElapsedTimer m_timer;
    int m_milliseconds = 2000;
};

} // namespace brindler::posting
