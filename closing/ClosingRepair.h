#pragma once
// Repairs a terminal's closing across the Stk and His databases: mode
// "1" deletes a closing that left its closing or audit record behind but
// no transaction data; mode "2" moves every row of the closing to another
// date. Both check first, report what they found, and change nothing
// unless the checks pass. One transaction on each database per run,
// committed Stk first; any error rolls both back. Rows that another user
// of the database holds (the POS closing a day) are waited for, with the
// user told so, up to lockWaitSeconds(); then the run rolls back with the
// database's message.

#include "ClosingStatements.h"

#include <QDate>
#include <QLocale>
#include <QString>

namespace brindler {

class Databases;
class TwoPhaseTransaction;
class UserPort;

enum class ClosingMode { Delete, Move };

// "1" and "2" as the menu passes them.
ClosingMode closingModeOf(const QString &mode);

class ClosingRepair {
public:
    enum class Outcome {
        CodeMissing,     // store or terminal empty: nothing started
        DataFound,       // transaction data blocks the change
        NothingToRepair, // neither closing record exists
        Completed,
        RolledBack,      // a database error: both databases rolled back
        StkOnlyCommitted, // Stk committed, His commit failed and rolled back
        Busy              // another process repairs a closing of this site
    };

    ClosingRepair(Databases &databases, UserPort &user, QLocale locale = QLocale());

    // changeTo is used in mode Move only. Every message goes to the UserPort.
    Outcome run(ClosingMode mode, const ClosingKey &key, const QDate &changeTo = {});

    void setLockWaitSeconds(int seconds) { m_lockWaitSeconds = seconds; }
    int lockWaitSeconds() const { return m_lockWaitSeconds; }

    const QString &foundMessage() const { return m_found; }
    const QString &notFoundMessage() const { return m_notFound; }

private:
    bool transactionDataFound(const QDate &date);
    bool closingRecordExists(const ClosingKey &key);
    bool hasRow(LogicalDb db, const QString &statement);
    void execute(LogicalDb db, const QString &statement);
    Outcome deleteClosing(const ClosingKey &key);
    Outcome moveClosing(const ClosingKey &key, const QDate &changeTo);

    Databases &m_databases;
    UserPort &m_user;
    int m_lockWaitSeconds = 30;
    // The run's transaction: Stk is part 0, His part 1.
    TwoPhaseTransaction *m_work = nullptr;
    QLocale m_locale;
    ClosingKey m_key;
    QString m_found;
    QString m_notFound;
};

inline const QString RollBackNote = QStringLiteral("The database will be roll back.");

} // namespace brindler
