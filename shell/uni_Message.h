#pragma once
// Shared routines of the shell: fixed-width text, field splitting, the
// program's own settings file, decimals of a number picture and optional
// rounding of calculated values. None keeps state.

#include <QString>

namespace brindler {

// Trims characters with codes of 32 or lower from both ends.
QString TrimControl(const QString &text);

// The trimmed text filled on the right (PadRight) or left (PadLeft) with
// `fill` to `width` characters; a longer text is cut to its first `width`.
QString PadRight(const QString &text, int width, QChar fill);
QString PadLeft(const QString &text, int width, QChar fill);

// Field `index` (from 0) of `text` split at every `delimiter`, or an empty
// text when there is none. The fields are kept as lines of a line list, so
// a field holding a line break counts as several fields.
QString NthField(const QString &text, const QString &delimiter, int index);

// Reads or writes one key of folder/Brindle.ini, creating an empty file
// first when there is none. Modes: "R" read (default empty), "RC" read
// (default "0"), "W" write newValue (and return it); any other mode does
// nothing and returns newValue. Throws IniWriteError when a write fails and
// std::runtime_error when the file cannot be created.
QString ProgramIniValue(const QString &folder, const QString &section, const QString &key,
                        const QString &mode, const QString &newValue = {});

// Characters after the last "." of a picture; 0 without a point.
int PictureDecimals(const QString &picture);

// Rounds value to a multiple of 10^digits with RoundToMode when enabled and
// value is not 0, after nudging it by 1e-6 (down for method 2, up for every
// other). An error inside the rounding leaves the value as it was.
double RoundValue(int digits, int method, bool enabled, double value);

} // namespace brindler
