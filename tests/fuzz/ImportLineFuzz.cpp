// A customer's import file: the bytes decoded and cut into lines as the
// import reads them (from memory and through a real file), each line split
// with the separators shops type and one taken from the input.

#include "FuzzInputFile.h"
#include "ImportFile.h"
#include "ImportLine.h"

using namespace brindler;
using namespace brindler::import;

BRINDLER_FUZZ_TARGET(import_line)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = importLinesOf(bytes);

    try {
        FUZZ_CHECK(readImportLines(writeInputFile(QStringLiteral("import.txt"), data, size)) == lines);
    } catch (const ImportFileError &) {
        // The file could not be read back: the reader's refusal, not a finding.
    }

    // The separator typed by the shop: the first line, up to three characters.
    const QString typed = lines.isEmpty() ? QString() : lines.first().left(3);
    const QStringList separators{usedSeparator(QStringLiteral(",")), usedSeparator(QStringLiteral(";")),
                                 usedSeparator(QStringLiteral("\t")), usedSeparator(QStringLiteral("\",\"")),
                                 usedSeparator(typed)};
    for (const QString &line : lines) {
        FUZZ_CHECK(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')));
        for (const QString &separator : separators) {
            const ImportLine item = splitLine(line, separator);
            // An empty separator leaves the line whole as its first field.
            if (separator.isEmpty())
                FUZZ_CHECK(item.code == line && item.category.isEmpty());
        }
    }
    return 0;
}
