// A dBase table (a handheld data file): the bytes written to a real file,
// opened for reading, and every field of every record read as text, as a
// number and for null. DbfError is the reader's refusal of a bad file.

#include "DbfTable.h"
#include "FuzzInputFile.h"

using namespace brindler;

BRINDLER_FUZZ_TARGET(dbf_table)
{
    const QString path = writeInputFile(QStringLiteral("001#A1.#dt"), data, size);
    try {
        const DbfTable table(path, DbfTable::Access::ReadOnly);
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
