/*
 * Decodes a file's bytes by byte-order mark, else through decodeUtf8OrWindows1252, then splits the
 * text into lines. readImportLines adds opening and reading the file, turning failures into
 * ImportFileError.
 */
#include "ImportFile.h"

#include "TextDecoding.h"

#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringDecoder>

namespace brindler::import {

namespace {

QString decode(const QByteArray &bytes)
{
    // encodingForData looks for a byte-order mark at the start and gives an empty optional when
    // there is none.
    if (const auto byBom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*byBom); // drops the byte-order mark
        return decoder(bytes);
    }
    return decodeUtf8OrWindows1252(bytes);
}

} // namespace

bool importFileExists(const QString &fileName)
{
    return !fileName.isEmpty() && QFileInfo(fileName).isFile();
}

QStringList importLinesOf(const QByteArray &bytes)
{
    const QString text = decode(bytes);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        // CR LF counts as one break, so "a\r\nb" gives "a", "b". Two breaks in a row keep an empty
        // line: "a\n\nb" gives "a", "", "b".
        if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Text after the last break forms the final line. After a trailing break nothing is left, so
    // "a\n" gives only "a".
    if (start < size)
        lines << text.mid(start);
    return lines;
}

QStringList readImportLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportFileError(QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll reports failure only through error(), so the device is checked after the read.
    if (file.error() != QFileDevice::NoError)
        throw ImportFileError(QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
    return importLinesOf(bytes);
}

} // namespace brindler::import
