/*
 * Wraps a QLockFile that is held for the object's life. tryLock creates the lock's folder and
 * tries once without waiting. On LockFailedError it calls removeStaleLockFile and, when that
 * succeeds, tries once more. holder reports the owner recorded in the lock file.
 */
#include "InstanceLock.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace brindler {

InstanceLock::InstanceLock(const QString &lockFilePath)
    : m_path(lockFilePath), m_lock(std::make_unique<QLockFile>(lockFilePath))
{
    // Never treat a live holder's lock as stale by age; dead holders are
    // recognised by their process id.
    m_lock->setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::tryLock()
{
    // A second call while the lock is held succeeds at once rather than locking again.
    if (m_lock->isLocked())
        return true;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    if (m_lock->tryLock(0))
        return true;
    if (m_lock->error() == QLockFile::LockFailedError && m_lock->removeStaleLockFile())
        return m_lock->tryLock(0);
    return false;
}

bool InstanceLock::isLocked() const
{
    return m_lock->isLocked();
}

// Empty when the lock info cannot be read, such as when no lock file exists.
QString InstanceLock::holder() const
{
    qint64 pid = 0;
    QString host;
    QString app;
    if (!m_lock->getLockInfo(&pid, &host, &app))
        return {};
    return QStringLiteral("process %1 on %2 (%3)").arg(pid).arg(host, app);
}

QString InstanceLock::runtimeFolder()
{
    // RuntimeLocation can be empty where the platform has no runtime folder; the temporary folder
    // is used instead.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

} // namespace brindler
