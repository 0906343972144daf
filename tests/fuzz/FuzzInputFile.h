#pragma once
// For targets that read files: the input written whole to a real file.

#include "FuzzTarget.h"

#include <QFile>
#include <QTemporaryDir>

// Writes the input to `name` in a folder of this process's own (removed when
// the process ends) and returns the file's path.
inline QString writeInputFile(const QString &name, const uint8_t *data, size_t size)
{
    static const QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
    return path;
}
