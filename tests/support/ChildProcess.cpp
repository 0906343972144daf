/*
 * Starts a program with posix_spawn so the test owns its pid and can call waitpid with WUNTRACED,
 * which reports a child halted by SIGSTOP as well as one that ended. The child reads from
 * /dev/null and writes stdout and stderr into one temporary file, which collect reads back once
 * the child has been reaped. m_ended records the reaping; signal and resume do nothing after it.
 * The destructor kills and reaps a child that is still running, then removes the output file.
 */
#include "ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>

extern char **environ;

namespace brindler::test {

ChildProcess::ChildProcess(const QString &program, const QStringList &arguments, const Environment &environment)
{
    // Auto-removal is off so the file outlives close(): the child opens it again by path, and the
    // destructor removes it.
    QTemporaryFile output(QDir::tempPath() + QStringLiteral("/brindler-child-XXXXXX.txt"));
    output.setAutoRemove(false);
    if (!output.open())
        throw std::runtime_error("Cannot create the output file of a child process");
    m_outputPath = output.fileName();
    output.close();

    std::vector<std::string> argv{program.toStdString()};
    for (const QString &argument : arguments)
        argv.push_back(argument.toStdString());
    std::map<std::string, std::string> variables;
    // The parent's environment goes into a map first and the given pairs then overwrite by name,
    // so an override replaces the inherited value instead of adding a duplicate entry. An entry
    // with no '=' is dropped.
    for (char **entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        const auto equals = text.find('=');
        if (equals != std::string::npos)
            variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto &[name, value] : environment)
        variables[name.toStdString()] = value.toStdString();
    std::vector<std::string> envp;
    for (const auto &[name, value] : variables)
        envp.push_back(name + '=' + value);

    // These pointers point into the strings of argv and envp, so neither vector may change until
    // posix_spawn has returned.
    std::vector<char *> argvPointers, envpPointers;
    for (auto &text : argv)
        argvPointers.push_back(text.data());
    argvPointers.push_back(nullptr);
    for (auto &text : envp)
        envpPointers.push_back(text.data());
    envpPointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string outputPath = m_outputPath.toStdString();
    // The file already exists, so no O_CREAT is needed. Descriptor 2 is then made a copy of 1, so
    // stdout and stderr land in one file in the order they were written.
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // posix_spawn does not search PATH, so program must be a path. It returns an error number
    // rather than setting errno, which is why strerror takes `failed`.
    const int failed = posix_spawn(&m_pid, argvPointers[0], &actions, nullptr, argvPointers.data(), envpPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        throw std::runtime_error("Cannot start " + argv[0] + ": " + std::strerror(failed));
}

ChildProcess::~ChildProcess()
{
    // A child that was never reaped is killed and waited for, so it does not linger as a zombie
    // once the object is gone.
    if (!m_ended && m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
    QFile::remove(m_outputPath);
}

void ChildProcess::collect(int status)
{
    m_ended = true;
    m_end.exited = WIFEXITED(status);
    // A child ended by a signal gets exitCode -1; signal stays 0 when it exited normally.
    m_end.exitCode = m_end.exited ? WEXITSTATUS(status) : -1;
    m_end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    QFile file(m_outputPath);
    if (file.open(QIODevice::ReadOnly))
        m_end.output = QString::fromUtf8(file.readAll());
}

bool ChildProcess::waitStopped()
{
    if (m_ended)
        return false;
    int status = 0;
    // An interrupted wait is retried; any other failure throws.
    while (::waitpid(m_pid, &status, WUNTRACED) < 0)
        if (errno != EINTR)
            throw std::runtime_error("waitpid failed");
    // A stopped child is still alive, so it is not collected and may be resumed or signalled.
    if (WIFSTOPPED(status))
        return true;
    collect(status);
    return false;
}

void ChildProcess::signal(int number)
{
    // Once the child is reaped its pid may belong to another process, so nothing is sent.
    if (!m_ended)
        ::kill(m_pid, number);
}

void ChildProcess::resume()
{
    if (!m_ended)
        ::kill(m_pid, SIGCONT);
}

ChildEnd ChildProcess::wait()
{
    // Returns at once with the stored end if waitStopped has already reaped the child.
    while (!m_ended) {
        int status = 0;
        if (::waitpid(m_pid, &status, 0) < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error("waitpid failed");
        }
        collect(status);
    }
    return m_end;
}

ChildEnd runChild(const QString &program, const QStringList &arguments, const ChildProcess::Environment &environment)
{
    // The temporary's destructor removes the output file, but collect has already read it into the
    // returned ChildEnd.
    return ChildProcess(program, arguments, environment).wait();
}

} // namespace brindler::test
