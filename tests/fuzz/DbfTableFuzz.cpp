// A dBase table (a handheld data file): the bytes written to a real file,
// opened for reading, and every field of every record read as text, as a
// number and for null. DbfError is the reader's refusal of a bad file.

#include "DbfTable.h"
#include "FuzzTarget.h"

#include <QFile>
#include <QTemporaryDir>

using namespace brindler;

namespace {

const QString &tablePath()
{
    static const QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("001#A1.#dt"));
    return path;
}

} // namespace

BRINDLER_FUZZ_TARGET(dbf_table)
{
    QFile file(tablePath());
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
    file.close();

    try {
        const DbfTable table(tablePath(), DbfTable::Access::ReadOnly);
        for (int record = 0; record < table.recordCount(); ++record) {
            for (const DbfField &field : table.fields()) {
                (void)table.readString(record, field.name);
                (void)table.readDouble(record, field.name);
                (void)table.isNull(record, field.name);
            }
        }
    } catch (const DbfError &) {
    }
    return 0;
}
