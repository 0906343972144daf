#pragma once
// Adds handheld counts to a store's comparison rows a batch of records at a
// time: one prepared EXECUTE BLOCK runs the batch's updates, each as the
// record's own statement would, and returns how many of its records matched
// a row and how many rows they changed (an update takes two of the 256
// contexts a statement may have: a hundred records a batch). A record the
// database refuses fails its whole batch; the caller undoes the file anyway.
// The blocks go through the client library (NativeStatement) and are
// prepared once for a whole run of files.

#include "SizedBlocks.h"

#include <QString>
#include <vector>

namespace brindler::handheld {

class CountBatch {
public:
    // The block for `records` records; `condition` compares the code
    // columns with "%1", the record's code.
    static QString blockText(const QString &condition, int records);

    // `blocks` are built with blockText() in the run's transaction on Tmp.
    CountBatch(NativeBlocks &blocks, QString store, int size = 100);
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

    NativeBlocks &m_blocks;
    QString m_store;
    int m_size;
    std::vector<Record> m_pending;
    int m_matched = 0;
    int m_rowsChanged = 0;
};

} // namespace brindler::handheld
