/*
 * Retries a statement after each LockConflict until it succeeds or the limit, counted from the
 * first conflict, runs out. It tells the user port when waiting starts and when it ends.
 */
#include "LockWait.h"

#include "Sql.h"
#include "UserPort.h"

namespace brindler {

LockWait::LockWait(UserPort &port, int limitSeconds) : m_port(port), m_limitMs(qint64(limitSeconds) * 1000) {}

LockWait::~LockWait()
{
    if (m_waiting)
        m_port.waitingForOthers(false);
}

void LockWait::run(const std::function<void()> &statement)
{
    QElapsedTimer waited;
    for (;;) {
        try {
            statement();
            break;
        } catch (const LockConflict &) {
            // The clock starts at the first conflict, not the first try; with a limit of 0 the
            // first conflict is rethrown at once.
            if (!waited.isValid())
                waited.start();
            if (waited.elapsed() >= m_limitMs)
                throw;
            if (!m_waiting) {
                m_waiting = true;
                m_port.waitingForOthers(true);
            }
            // There is no pause here: the time between tries is however long the statement takes
            // to fail again.
            m_port.keepResponsive();
        }
    }
    // On the rethrow path m_waiting stays set, and the destructor ends the notice instead.
    if (m_waiting) {
        m_waiting = false;
        m_port.waitingForOthers(false);
    }
}

} // namespace brindler
