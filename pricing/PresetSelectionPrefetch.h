#pragma once
// Reads a price presetting run's selection ahead of its walk, on a
// connection and in a thread of its own: the engine reads the next items
// while the walk's batches are written through the run's connection.
//
// The read is a snapshot of its own, begun after the run's transaction on
// App. A row the two see differently, changed or added in between, is
// never saved unnoticed: the run's update of a row changed since its
// transaction began fails with an update conflict, and a row added since
// is not found by it, which the writer counts (SelectionChanged).

#include "PresetSelectionReader.h"

#include <QSqlDatabase>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace brindler::pricing {

class PresetSelectionPrefetch {
public:
    // Starts reading on a clone of `app`; begin the run's transaction on
    // App first.
    PresetSelectionPrefetch(const QSqlDatabase &app, PriceTask task, const QString &level,
                            const PresetSelection &selection, JournalColumns journal);
    // Stops the read where it stands.
    ~PresetSelectionPrefetch();
    PresetSelectionPrefetch(const PresetSelectionPrefetch &) = delete;
    PresetSelectionPrefetch &operator=(const PresetSelectionPrefetch &) = delete;

    // The next item, or false after the last one. Throws what the read
    // raised (DatabaseError).
    bool next(SelectedItem &item);

private:
    using Chunk = std::vector<SelectedItem>;
    void read(const QString &source, PriceTask task, const QString &level, const PresetSelection &selection,
              JournalColumns journal);
    // False when the walk no longer wants items.
    bool hand(Chunk chunk);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Chunk> m_queue;
    bool m_finished = false;
    bool m_stop = false;
    std::exception_ptr m_error;
    Chunk m_current; // the walk's, handed out from m_next on
    size_t m_next = 0;
    std::thread m_thread;
};

} // namespace brindler::pricing
