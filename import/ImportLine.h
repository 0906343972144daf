#pragma once
// One line of a customer's import file cut into the values of a stock item.
// The known customer layout: field 0 the PLU code, 1 the category, 2 the
// department, 3 and 6 the two parts of the colour, 5 the description, 7
// the size; the other fields are not used. Pieces are taken as they stand:
// no trimming and no quote handling.

#include <QString>

namespace brindler::import {

struct ImportLine {
    QString code;
    QString category;
    QString department;
    QString colorFirst;  // field 3
    QString description; // field 5
    QString colorSecond; // field 6
    QString size;

    // M_Color: field 3, ".", field 6.
    QString color() const { return colorFirst + QLatin1Char('.') + colorSecond; }
    // M_PluLinkID: code, "-", code.
    QString pluLinkId() const { return code + QLatin1Char('-') + code; }
};

// The separator as typed, trimmed of surrounding blanks and control
// characters: a tab or a separator of blanks only becomes empty, and an
// empty separator leaves the line whole as its first field.
QString usedSeparator(const QString &typed);

// Cuts `line` at every occurrence of `separator` (already trimmed). With a
// separator of three characters, such as "\",\"" between quoted values,
// the code loses its first character (the opening quote) and the size
// keeps its first two characters.
ImportLine splitLine(const QString &line, const QString &separator);

} // namespace brindler::import
