#pragma once
// One lock per batch job and site, taken by the window program and
// brindler-batch alike, so that a scheduled run and a user at the back
// office never run the same job on one site at the same time. The lock is
// a file in the program folder; one left by a process that died is taken
// over.

#include "InstanceLock.h"

#include <QString>
#include <stdexcept>

namespace brindler {

// "<what> is already running on this site (process N on HOST (APP)). Try
// again when it has ended."
class JobAlreadyRunning : public std::runtime_error {
public:
    JobAlreadyRunning(const QString &what, const QString &holder);
};

class JobLock {
public:
    // `job` names the lock file (job + ".lock"); `what` is how the message
    // names the job ("A price level copy or delete"), an English text that
    // the message translates in the context "JobLock" (mark it with
    // QT_TRANSLATE_NOOP("JobLock", ...) where it is written).
    JobLock(const QString &programFolder, const QString &job, QString what);
    // Takes the lock or throws JobAlreadyRunning.
    void acquire();
    // Takes the lock when it is free; false when another process holds it.
    bool tryAcquire();

private:
    InstanceLock m_lock;
    QString m_what;
};

} // namespace brindler
