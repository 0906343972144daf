// Test helper: takes the window program's single-instance lock in the
// runtime folder given as argument (or, with "--file PATH", the lock file
// PATH), says "held" (or "refused"), and keeps the lock until it is killed
// or its standard input closes.
#include "InstanceLock.h"
#include "StartUp.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString argument = QString::fromLocal8Bit(argv[argc - 1]);
    const bool file = argc > 2 && QByteArray(argv[1]) == "--file";
    brindler::InstanceLock lock(file ? argument : brindler::singleInstanceLockPath(argument));
    const bool held = lock.tryLock();
    std::puts(held ? "held" : "refused");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return held ? 0 : 1;
}
