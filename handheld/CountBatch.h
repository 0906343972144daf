#pragma once
// Adds handheld counts to a store's comparison rows a batch of records at a
// time: one prepared EXECUTE BLOCK runs the batch's updates, each as the
// record's own statement would, and returns how many of its records matched
// a row and how many rows they changed (an update takes two of the 256
// contexts a statement may have: a hundred records a batch). A record the
// database refuses fails its whole batch; the caller undoes the file anyway.

#include "SizedBlocks.h"

#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace brindler::handheld {

class CountBatch {
public:
    // `condition` compares the code columns with "%1", the record's code.
    CountBatch(const QSqlDatabase &tmp, QString store, QString condition, int size = 100);
    CountBatch(const CountBatch &) = delete;
    CountBatch &operator=(const CountBatch &) = delete;

    // Queues a record; writes the batch when it is full. Throws DatabaseError.
    void add(const QString &code, double quantity);
    // Writes what is queued. Throws DatabaseError.
    void flush();

    int matched() const { return m_matched; }
    int rowsChanged() const { return m_rowsChanged; }

private:
    struct Record {
        QString code;
        double quantity;
    };
    QString blockText(int records) const;

    QString m_store;
    QString m_condition;
    int m_size;
    std::vector<Record> m_pending;
    SizedBlocks m_blocks;
    int m_matched = 0;
    int m_rowsChanged = 0;
};

} // namespace brindler::handheld
