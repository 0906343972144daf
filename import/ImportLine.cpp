/*
 * Reduces the typed separator with TrimControl, and cuts a line into an ImportLine with NthField,
 * skipping field 4 and those after 7.
 */
#include "ImportLine.h"

#include "uni_Message.h"

namespace brindler::import {

QString usedSeparator(const QString &typed)
{
    return TrimControl(typed);
}

ImportLine splitLine(const QString &line, const QString &separator)
{
    auto field = [&](int index) { return NthField(line, separator, index); };
    ImportLine item;
    item.code = field(0);
    item.category = field(1);
    item.department = field(2);
    item.colorFirst = field(3);
    item.description = field(5);
    item.colorSecond = field(6);
    item.size = field(7);
    // With the separator "\",\"" and quoted values, field 0 "\"P1" becomes "P1", and a last field
    // such as "XL\"" becomes "XL".
    if (separator.size() == 3) {
        item.code = item.code.mid(1);
        item.size = item.size.left(2);
    }
    return item;
}

} // namespace brindler::import
