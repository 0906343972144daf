/*
 * Turns one line of a sales file into a MovementLine: a line empty after trimming is only flagged
 * blank, otherwise the fields are split at "|" and F4 to F7 are parsed in turn with parseAmount.
 * The first field that fails stops the parsing, leaves `line` unset and fills `error` and the raw
 * `store` field instead.
 */
#include "MovementLine.h"

#include "SalesFiles.h"
#include "uni_Message.h"

#include <QStringList>

namespace brindler::posting {

namespace {
// Names of F4 to F7 in field order, used only to word the error; index i here is field 4 + i.
const char *const NumberFields[] = {"quantity", "discount", "net amount", "cost"};
}

ParsedLine parseMovementLine(const QString &text, int number)
{
    ParsedLine parsed;
    if (TrimControl(text).isEmpty()) {
        parsed.blank = true;
        return parsed;
    }
    // A line holds no line break, so splitting at "|" gives the fields
    // NthField would give.
    const QStringList fields = text.split(QLatin1Char('|'));
    // Fields past the end read as empty, so a short line such as "A|B" still yields F2 to F7 as
    // empty strings.
    auto field = [&](int i) { return i < fields.size() ? fields.at(i) : QString(); };

    MovementLine line;
    line.number = number;
    line.text = text;
    line.store = field(0);
    line.pluCode = field(1);
    line.linkCode = field(2);
    line.linkId = field(3);
    line.storeKey = TrimControl(line.store);
    line.linkIdKey = TrimControl(line.linkId);
    double *values[] = {&line.qty, &line.disc, &line.amount, &line.cost};
    for (int i = 0; i < 4; ++i) {
        const QString f = field(4 + i);
        line.numberText[i] = TrimControl(f);
        // The store field is kept on failure so that the caller can still name a store in the log
        // row.
        if (!parseAmount(f, *values[i])) {
            parsed.store = line.store;
            parsed.error = QStringLiteral("Line %1: field %2 (%3) is not a number: \"%4\"")
                               .arg(number)
                               .arg(4 + i)
                               .arg(QLatin1String(NumberFields[i]), f);
            return parsed;
        }
    }
    parsed.line = std::move(line);
    return parsed;
}

} // namespace brindler::posting
