#pragma once
// A thread of its own that does handed-over work in the order it was
// handed, a piece at a time. At most a few pieces wait, so the hand never
// gets far ahead of the worker. The first failure stops the work; hand()
// and drain() throw it again.

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace brindler {

template <class Work>
class OrderedWorker
{
public:
    explicit OrderedWorker(std::function<void(Work &)> process, size_t waiting = 4)
        : m_process(std::move(process)), m_waiting(waiting), m_thread([this] { loop(); })
    {
    }
    // Work not yet begun is dropped; the piece under way is finished.
    ~OrderedWorker()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    OrderedWorker(const OrderedWorker &) = delete;
    OrderedWorker &operator=(const OrderedWorker &) = delete;

    void hand(Work work)
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [&] { return m_queue.size() < m_waiting || m_error; });
        rethrow();
        m_queue.push_back(std::move(work));
        m_wake.notify_all();
    }

    // Waits until every piece handed is done.
    void drain()
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [&] { return (m_queue.empty() && !m_working) || m_error; });
        rethrow();
    }

private:
    void rethrow()
    {
        if (m_error)
            std::rethrow_exception(m_error);
    }

    void loop()
    {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_wake.wait(lock, [&] { return m_stop || !m_queue.empty(); });
            if (m_stop)
                return;
            Work work = std::move(m_queue.front());
            m_queue.pop_front();
            m_working = true;
            lock.unlock();
            std::exception_ptr error;
            try {
                m_process(work);
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            m_working = false;
            if (error && !m_error) {
                m_error = error;
                m_queue.clear();
            }
            m_idle.notify_all();
        }
    }

    std::function<void(Work &)> m_process;
    size_t m_waiting;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Work> m_queue;
    bool m_working = false;
    bool m_stop = false;
    std::exception_ptr m_error;
    std::thread m_thread;
};

} // namespace brindler
