// Test helper: takes the window program's single-instance lock in the
// runtime folder given as argument, says "held" (or "refused"), and keeps
// the lock until it is killed or its standard input closes.
#include "InstanceLock.h"
#include "StartUp.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    brindler::InstanceLock lock(brindler::singleInstanceLockPath(QString::fromLocal8Bit(argv[1])));
    const bool held = lock.tryLock();
    std::puts(held ? "held" : "refused");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return held ? 0 : 1;
}
