#pragma once
// Running a job's statement while other users of the database (the POS,
// another back-office program) hold rows it needs. The job's transaction
// waits a second at a time (LockWaiting::timeoutSeconds); between the
// tries the user is told "Waiting for other users of the database…" and
// the window stays drawn. When the rows are still held after the limit,
// the last LockConflict goes to the job, which ends on its error path with
// the database's message.

#include "TwoPhaseTransaction.h"

#include <QElapsedTimer>
#include <functional>

namespace brindler {

class UserPort;

// The transaction settings that go with LockWait: a statement gives up
// after a second and, tried again, sees what others committed meanwhile.
inline constexpr LockWaiting WaitASecondAtATime{1, true};

class LockWait {
public:
    LockWait(UserPort &port, int limitSeconds);
    // Ends the waiting notice if one is showing.
    ~LockWait();
    LockWait(const LockWait &) = delete;
    LockWait &operator=(const LockWait &) = delete;

    // Runs `statement`, again after each LockConflict until it succeeds or
    // `limitSeconds` have passed since the first one (then it throws that
    // LockConflict). Other errors pass through at once.
    void run(const std::function<void()> &statement);

private:
    UserPort &m_port;
    qint64 m_limitMs;
    bool m_waiting = false;
};

} // namespace brindler
