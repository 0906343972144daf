/*
 * Runs a PresetSelectionReader on a worker thread and hands its items to the walk in chunks
 * through a bounded queue under one mutex and one condition variable. The worker fills chunks and
 * waits while the queue is full; next() hands out the current chunk and waits for another when it
 * is used up. The destructor sets the stop flag and joins; the worker's end sets the finished flag
 * with any error caught, which next() rethrows once the queue is empty.
 */
#include "PresetSelectionPrefetch.h"

#include "Sql.h"

#include <QSqlError>
#include <atomic>

namespace brindler::pricing {

namespace {

// Enough items to keep the walk fed while the engine is busy with its
// batches, few enough that a stopped run has not read much in vain.
constexpr size_t ChunkItems = 256;
// At most 8 chunks of 256 wait, so the worker runs no more than 2,048 items ahead, besides the
// chunk it is filling and the one the walk holds.
constexpr size_t QueuedChunks = 8;

QString cloneName(const QString &source)
{
    // Each clone gets its own connection name, e.g. a source "App" gives "App-prefetch-1", then
    // "App-prefetch-2", so two prefetches never share one.
    static std::atomic<int> clones{0};
    return source + QStringLiteral("-prefetch-") + QString::number(++clones);
}

} // namespace

PresetSelectionPrefetch::PresetSelectionPrefetch(const QSqlDatabase &app, PriceTask task, const QString &level,
                                                 const PresetSelection &selection, JournalColumns journal)
    : m_thread([this, source = app.connectionName(), task, level, selection, journal] {
          read(source, task, level, selection, journal);
      })
{
}

PresetSelectionPrefetch::~PresetSelectionPrefetch()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

bool PresetSelectionPrefetch::next(SelectedItem &item)
{
    if (m_next == m_current.size()) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return !m_queue.empty() || m_finished; });
        if (m_queue.empty()) {
            // Items queued before a failure are still handed out; the error comes only after them.
            if (m_error)
                std::rethrow_exception(m_error);
            return false;
        }
        m_current = std::move(m_queue.front());
        m_queue.pop_front();
        m_next = 0;
        // Wakes a worker waiting in hand() for room in the queue.
        m_changed.notify_all();
    }
    item = std::move(m_current[m_next++]);
    return true;
}

bool PresetSelectionPrefetch::hand(Chunk chunk)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_queue.size() < QueuedChunks || m_stop; });
    if (m_stop)
        return false;
    m_queue.push_back(std::move(chunk));
    m_changed.notify_all();
    return true;
}

void PresetSelectionPrefetch::read(const QString &source, PriceTask task, const QString &level,
                                   const PresetSelection &selection, JournalColumns journal)
{
    // A Qt connection belongs to the thread that opens it: the clone is
    // opened, used and closed here.
    const QString name = cloneName(source);
    std::exception_ptr error;
    try {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(source, name);
        if (!db.open())
            throw DatabaseError(clientMessage(db.lastError()));
        TwoPhaseTransaction snapshot(NamedConnection{QStringLiteral("App"), db}); // only read, rolled back
        PresetSelectionReader reader(snapshot, task, level, selection, journal);
        Chunk chunk;
        SelectedItem item;
        bool wanted = true;
        while (wanted && reader.next(item)) {
            chunk.push_back(std::move(item));
            if (chunk.size() == ChunkItems)
                wanted = hand(std::exchange(chunk, {}));
        }
        if (wanted && !chunk.empty())
            hand(std::move(chunk));
    } catch (...) {
        error = std::current_exception();
    }
    // Runs after the try block has destroyed its QSqlDatabase and transaction, so the clone is no
    // longer in use when it is removed.
    QSqlDatabase::removeDatabase(name);
    std::lock_guard lock(m_mutex);
    m_error = error;
    m_finished = true;
    m_changed.notify_all();
}

} // namespace brindler::pricing
