#pragma once
// EXECUTE BLOCKs that do one statement's work for many rows in one round
// trip: the block for n rows is built and prepared on first use and kept,
// so a batch of n rows binds and runs it. QIBASE ties a prepared
// statement to the transaction current when it was prepared: clear() the
// blocks when that transaction ends.

#include "Sql.h"
#include "TwoPhaseTransaction.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

namespace brindler {

// "Execute Block (parameters) [Returns (...)] As [declarations] Begin body End".
QString executeBlockText(const QStringList &parameters, const QString &body, const QString &returns = {},
                         const QString &declarations = {});

class SizedBlocks {
public:
    // `build(rows)` gives the block's text for that many rows.
    SizedBlocks(QSqlDatabase db, std::function<QString(int rows)> build);

    SqlQuery &forRows(int rows);
    void clear() { m_prepared.clear(); }

private:
    QSqlDatabase m_db;
    std::function<QString(int rows)> m_build;
    std::map<int, std::unique_ptr<SqlQuery>> m_prepared;
};

// The same for statements that go through the client library
// (NativeStatement), prepared on the connection at `index` of a
// TwoPhaseTransaction and run in it. Unlike QIBASE's, they outlive the
// transaction: useTransaction() runs them in the next one.
class NativeBlocks {
public:
    NativeBlocks(TwoPhaseTransaction &transaction, int index, std::function<QString(int rows)> build);

    NativeStatement &forRows(int rows);
    void useTransaction(TwoPhaseTransaction &transaction);

private:
    TwoPhaseTransaction *m_transaction;
    int m_index;
    std::function<QString(int rows)> m_build;
    std::map<int, std::unique_ptr<NativeStatement>> m_prepared;
};

} // namespace brindler
