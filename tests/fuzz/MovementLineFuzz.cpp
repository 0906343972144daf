// A sales text file as the receive phase reads it: the bytes decoded as
// UTF-8, cut into lines, each line parsed for posting.

#include "FuzzTarget.h"
#include "MovementLine.h"
#include "SalesFiles.h"
#include "uni_Message.h"

#include <cmath>

using namespace brindler;
using namespace brindler::posting;

BRINDLER_FUZZ_TARGET(movement_line)
{
    const QStringList lines =
        splitLines(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    int number = 0;
    for (const QString &text : lines) {
        FUZZ_CHECK(!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')));
        const ParsedLine parsed = parseMovementLine(text, ++number);
        if (parsed.blank) {
            FUZZ_CHECK(!parsed.line && parsed.error.isEmpty());
            continue;
        }
        FUZZ_CHECK(parsed.line.has_value() == parsed.error.isEmpty());
        if (!parsed.line)
            continue;
        const MovementLine &line = *parsed.line;
        FUZZ_CHECK(line.number == number && line.text == text);
        for (double value : {line.qty, line.disc, line.amount, line.cost})
            FUZZ_CHECK(std::isfinite(value));
        // The posting's fields are those the shared field splitter gives.
        const QString bar = QStringLiteral("|");
        FUZZ_CHECK(line.store == NthField(text, bar, 0));
        FUZZ_CHECK(line.pluCode == NthField(text, bar, 1));
        FUZZ_CHECK(line.linkId == NthField(text, bar, 3));
    }
    return 0;
}
