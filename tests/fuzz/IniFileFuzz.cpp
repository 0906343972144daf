// A settings file: the bytes written to a real file, opened, and every key
// of every section named in it read as text, whole number and boolean.

#include "FuzzInputFile.h"
#include "IniFile.h"

#include <QStringDecoder>

using namespace brindler;

namespace {

// The reader has no list of sections: take the names of every "[...]" line,
// the keys before any section, and a few the program reads.
QStringList sectionNames(const QByteArray &bytes)
{
    QStringList names{QString(), QStringLiteral("TavoApp"), QStringLiteral("LEVEL_2")};
    for (const QByteArray &raw : bytes.split('\n')) {
        const QByteArray line = raw.trimmed();
        const qsizetype close = line.indexOf(']');
        if (line.startsWith('[') && close > 0)
            names << QString::fromUtf8(line.mid(1, close - 1).trimmed());
    }
    names.removeDuplicates();
    return names;
}

} // namespace

BRINDLER_FUZZ_TARGET(ini_file)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = writeInputFile(QStringLiteral("Fuzz.ini"), data, size);

    QStringDecoder utf8(QStringConverter::Utf8);
    const QString decoded = utf8(bytes);
    const bool validUtf8 = !utf8.hasError();

    const IniFile ini(path);
    for (const QString &section : sectionNames(bytes)) {
        for (const QString &key : ini.keys(section)) {
            // Names that are not UTF-8 do not survive the trip through QString.
            if (validUtf8)
                FUZZ_CHECK(ini.hasKey(section, key));
            const QString value = ini.readString(section, key, QStringLiteral("-"));
            FUZZ_CHECK(value == value.trimmed());
            (void)ini.readInteger(section, key, -1);
            (void)ini.readBool(section, key, true);
        }
        (void)ini.readString(section, QStringLiteral("DATABASE"));
        (void)ini.readInteger(section, QStringLiteral("PORT"), 0);
    }
    return 0;
}
