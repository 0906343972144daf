#pragma once
// brindler-batch run on a site as a shop's script runs it: exit status and
// what it wrote to stdout and stderr.

#include <QString>
#include <QStringList>

namespace brindler::test {

struct BatchRun {
    int status;
    QString out;
    QString err;
};

// Runs `program --site site arguments...` to its end (two minutes at most).
BatchRun runBatch(const QString &program, const QString &site, const QStringList &arguments);

} // namespace brindler::test
