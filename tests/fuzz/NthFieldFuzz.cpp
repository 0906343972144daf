// NthField with a delimiter taken from the input: the first byte gives its
// length (0 to 3), the bytes after it the delimiter, the rest the text.

#include "FuzzTarget.h"
#include "uni_Message.h"

#include <QStringList>
#include <climits>

using namespace brindler;

namespace {

bool holdsLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

} // namespace

BRINDLER_FUZZ_TARGET(nth_field)
{
    if (size == 0)
        return 0;
    const size_t length = std::min<size_t>(data[0] % 4, size - 1);
    const QString delimiter = QString::fromLatin1(reinterpret_cast<const char *>(data + 1), qsizetype(length));
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data + 1 + length), qsizetype(size - 1 - length));

    // Without line breaks in the text or the delimiter, field i is simply
    // the i-th piece of the text cut at the delimiter (a missing one empty).
    const bool plain = !holdsLineBreak(text) && !holdsLineBreak(delimiter);
    const QStringList pieces = delimiter.isEmpty() ? QStringList{text} : text.split(delimiter);
    const int count = int(pieces.size());
    for (int index : {INT_MIN, -1, 0, 1, 2, 3, 7, count - 1, count, count + 1, 1000, INT_MAX}) {
        const QString field = NthField(text, delimiter, index);
        FUZZ_CHECK(!holdsLineBreak(field));
        if (index < 0)
            FUZZ_CHECK(field.isEmpty());
        else if (plain)
            FUZZ_CHECK(field == pieces.value(index));
    }
    return 0;
}
