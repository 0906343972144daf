/*
 * Wraps an InstanceLock on the file <job>.lock in the program folder and builds the message for a
 * job that is already running. acquire throws that message naming the lock's holder, while
 * tryAcquire only reports whether the lock was taken.
 */
#include "JobLock.h"

#include <QCoreApplication>
#include <QDir>

namespace brindler {

// `what` is translated here in the context JobLock, so callers pass the English source text; an
// empty holder is shown as "another process".
JobAlreadyRunning::JobAlreadyRunning(const QString &what, const QString &holder)
    : std::runtime_error(QCoreApplication::translate(
                             "JobLock", "%1 is already running on this site (%2). Try again when it has ended.")
                             .arg(QCoreApplication::translate("JobLock", qUtf8Printable(what)),
                                  holder.isEmpty() ? QCoreApplication::translate("JobLock", "another process") : holder)
                             .toStdString())
{
}

JobLock::JobLock(const QString &programFolder, const QString &job, QString what)
    : m_lock(QDir(programFolder).filePath(job + QStringLiteral(".lock"))), m_what(std::move(what))
{
}

void JobLock::acquire()
{
    // The holder is read after the failed tryLock, so the message names whoever held the lock at
    // that moment.
    if (!m_lock.tryLock())
        throw JobAlreadyRunning(m_what, m_lock.holder());
}

bool JobLock::tryAcquire()
{
    return m_lock.tryLock();
}

} // namespace brindler
