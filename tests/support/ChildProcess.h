#pragma once
// A program run as a child process that a test can stop, resume and kill:
// unlike QProcess it reports a child halted by SIGSTOP, which the fault
// points of the batch jobs use to hold a run at a chosen place.

#include <QString>
#include <QStringList>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace brindler::test {

struct ChildEnd {
    bool exited = false;   // ended by exit(); otherwise by a signal
    int exitCode = -1;
    int signal = 0;        // the signal that ended it
    QString output;        // stdout and stderr together
};

class ChildProcess {
public:
    using Environment = std::vector<std::pair<QString, QString>>;

    // Starts program with arguments; environment adds to (or overrides) the
    // test's own.
    ChildProcess(const QString &program, const QStringList &arguments, const Environment &environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    // Waits until the child stops itself (true) or ends (false).
    bool waitStopped();
    void resume();
    // Sends a signal (SIGKILL: the child dies wherever it is).
    void signal(int number);
    ChildEnd wait();

private:
    pid_t m_pid = -1;
    QString m_outputPath;
    bool m_ended = false;
    ChildEnd m_end;
    void collect(int status);
};

// Runs a program to its end.
ChildEnd runChild(const QString &program, const QStringList &arguments,
                  const ChildProcess::Environment &environment = {});

} // namespace brindler::test
