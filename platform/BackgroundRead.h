#pragma once
// Reads rows ahead of the one who takes them, on a clone of a connection
// and in a thread of its own: the engine reads the next rows while the
// taker writes through the original connection. The read is a snapshot of
// its own, begun before the constructor returns; a Qt connection belongs
// to the thread that opens it, so the clone is opened, used and closed on
// the reading thread.

#include "Connection.h"
#include "TwoPhaseTransaction.h"

#include <QSqlDatabase>
#include <QString>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace brindler {

template <class Row>
class BackgroundRead
{
public:
    // Hands a row to the taker; false when no more rows are wanted.
    using Take = std::function<bool(Row &&)>;
    // Runs on the reading thread, in the snapshot `transaction` on the
    // clone (the connection at index 0); throws what it cannot read.
    using Reader = std::function<void(TwoPhaseTransaction &transaction, const Take &take)>;

    BackgroundRead(const QSqlDatabase &source, Reader reader)
        : m_thread([this, source = source.connectionName(), reader = std::move(reader)] { read(source, reader); })
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_begun || m_finished; });
    }
    // Stops the read where it stands.
    ~BackgroundRead()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    BackgroundRead(const BackgroundRead &) = delete;
    BackgroundRead &operator=(const BackgroundRead &) = delete;

    // The next row, or false after the last one. Throws what the read
    // raised.
    bool next(Row &row)
    {
        if (m_next == m_current.size()) {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return !m_queue.empty() || m_finished; });
            if (m_queue.empty()) {
                if (m_error)
                    std::rethrow_exception(m_error);
                return false;
            }
            m_current = std::move(m_queue.front());
            m_queue.pop_front();
            m_next = 0;
            m_changed.notify_all();
        }
        row = std::move(m_current[m_next++]);
        return true;
    }

private:
    // Enough rows to keep the taker fed while the engine is busy with its
    // writes, few enough that a stopped taker has not had much read in vain.
    static constexpr size_t ChunkRows = 256;
    static constexpr size_t QueuedChunks = 8;
    using Chunk = std::vector<Row>;

    void read(const QString &source, const Reader &reader)
    {
        const QString name = cloneName(source);
        std::exception_ptr error;
        try {
            const QSqlDatabase db = openClone(source, name);
            TwoPhaseTransaction snapshot(NamedConnection{QStringLiteral("read-ahead"), db}); // rolled back
            {
                std::lock_guard lock(m_mutex);
                m_begun = true;
            }
            m_changed.notify_all();
            Chunk chunk;
            bool wanted = true;
            reader(snapshot, [&](Row &&row) {
                chunk.push_back(std::move(row));
                if (chunk.size() == ChunkRows)
                    wanted = hand(std::exchange(chunk, {}));
                return wanted;
            });
            if (wanted && !chunk.empty())
                hand(std::move(chunk));
        } catch (...) {
            error = std::current_exception();
        }
        QSqlDatabase::removeDatabase(name);
        std::lock_guard lock(m_mutex);
        m_error = error;
        m_finished = true;
        m_changed.notify_all();
    }

    // False when the taker no longer wants rows.
    bool hand(Chunk chunk)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_queue.size() < QueuedChunks || m_stop; });
        if (m_stop)
            return false;
        m_queue.push_back(std::move(chunk));
        m_changed.notify_all();
        return true;
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Chunk> m_queue;
    bool m_begun = false;
    bool m_finished = false;
    bool m_stop = false;
    std::exception_ptr m_error;
    Chunk m_current; // the taker's, handed out from m_next on
    size_t m_next = 0;
    std::thread m_thread;
};

} // namespace brindler
