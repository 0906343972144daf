/*
 * Starts the program with "--site site" ahead of the given arguments and waits up to two minutes.
 * It then returns the exit code and the program's stdout and stderr, each decoded as UTF-8.
 */
#include "BatchRun.h"

#include <QProcess>

namespace brindler::test {

BatchRun runBatch(const QString &program, const QString &site, const QStringList &arguments)
{
    QProcess process;
    process.start(program, QStringList{QStringLiteral("--site"), site} + arguments);
    process.waitForFinished(120000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace brindler::test
