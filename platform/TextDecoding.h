#pragma once
// Text from files whose encoding nobody states: the shops' older programs
// write their own code page, this program writes UTF-8.

#include <QByteArray>
#include <QString>

namespace brindler {

// UTF-8 when the bytes are UTF-8, else Windows-1252, in which every byte
// stands for one character of its own: nothing is lost or merged.
QString decodeUtf8OrWindows1252(const QByteArray &bytes);

} // namespace brindler
