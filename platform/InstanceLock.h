#pragma once
// A lock held for the life of a process: the single-instance guard of the
// window program, and the per-site job locks. A lock file left behind by a
// process that no longer runs is taken over.

#include <QLockFile>
#include <QString>
#include <memory>

namespace brindler {

class InstanceLock {
public:
    explicit InstanceLock(const QString &lockFilePath);
    ~InstanceLock();

    // True when this process now holds the lock.
    bool tryLock();
    bool isLocked() const;
    // Who holds it, as "process PID on HOST (APP)", when another process does.
    QString holder() const;
    const QString &path() const { return m_path; }

    // The folder for user-wide locks: the user's runtime folder, or the
    // temporary folder where there is none.
    static QString runtimeFolder();

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace brindler
