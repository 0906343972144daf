#pragma once
// One line of a sales text file as the receive phase posts it: the four
// code fields as they stand, the two look-up keys trimmed, and the four
// numbers parsed before anything reaches the database.

#include <QString>
#include <optional>

namespace brindler::posting {

struct MovementLine {
    int number = 0;       // line number in the file, from 1
    QString text;         // the line as read
    QString store;        // F0
    QString pluCode;      // F1
    QString linkCode;     // F2
    QString linkId;       // F3
    QString storeKey;     // F0 trimmed of blanks and control characters
    QString linkIdKey;    // F3 trimmed
    double qty = 0;       // F4
    double disc = 0;      // F5
    double amount = 0;    // F6
    double cost = 0;      // F7
    QString numberText[4]; // F4..F7 trimmed, for the statement text of a log memo
};

struct ParsedLine {
    bool blank = false;               // empty after trimming: skipped
    std::optional<MovementLine> line; // set when the line can be posted
    QString error;                    // why it cannot, when it cannot
    QString store;                    // F0 of a line that cannot be posted
};

// Splits a line at "|" (fields from 0; a missing field is empty) and parses
// F4 to F7 as decimal numbers.
ParsedLine parseMovementLine(const QString &text, int number);

} // namespace brindler::posting
