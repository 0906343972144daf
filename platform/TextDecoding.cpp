/*
 * Decodes bytes as UTF-8 when they are valid UTF-8, else as Windows-1252, and as Latin-1 when Qt
 * has no Windows-1252 decoder.
 */
#include "TextDecoding.h"

#include <QStringDecoder>

namespace brindler {

QString decodeUtf8OrWindows1252(const QByteArray &bytes)
{
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    QStringDecoder windows("windows-1252");
    if (windows.isValid())
        return windows(bytes);
    return QString::fromLatin1(bytes);
}

} // namespace brindler
