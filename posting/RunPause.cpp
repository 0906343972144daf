/*
 * Builds two pauses: one that sleeps in slices of at most 10 ms, keeping the front end live, and
 * one that returns at once.
 */
#include "RunPause.h"

#include "UserPort.h"

#include <QDeadlineTimer>
#include <QThread>

namespace brindler::posting {

RunPause responsivePause(UserPort &port)
{
    // The port is held by reference and must outlive the pause.
    return [&port](int milliseconds) {
        QDeadlineTimer deadline(milliseconds);
        while (!deadline.hasExpired()) {
            port.keepResponsive();
            QThread::msleep(static_cast<unsigned long>(std::min<qint64>(10, deadline.remainingTime())));
        }
    };
}

RunPause noPause()
{
    return [](int) {};
}

} // namespace brindler::posting
