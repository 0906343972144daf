#pragma once
// Template.dbf, the empty handheld data file every new handheld file is
// copied from, and demo handheld files filled from it (through shapelib).

#include <QString>
#include <vector>

namespace brindler {

// Field layout of a handheld data file.
struct HandheldField {
    const char *name;
    char type;      // 'C' character, 'N' numeric
    int width;
    int decimals;
};
inline constexpr HandheldField HandheldFields[] = {
    {"CODE", 'C', 40, 0},     {"DESCRIP", 'C', 40, 0}, {"QUANTITY", 'N', 12, 3},
    {"PRICE", 'N', 12, 2},    {"COST", 'N', 12, 2},    {"UPDATED", 'C', 1, 0},
};

struct HandheldRecord {
    QString code;
    QString description;
    double quantity = 0;
    double price = 0;
    double cost = 0;
    QString updated;
};

// Creates an empty handheld data file with the fields above.
void createHandheldTemplate(const QString &path);

// Writes a handheld file as a copy of the template holding the records.
// The target may carry any extension (handheld files use their own).
void writeHandheldFile(const QString &templatePath, const QString &target,
                       const std::vector<HandheldRecord> &records);

} // namespace brindler
