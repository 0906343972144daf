#pragma once
// Numbers shown through a display picture such as "0", "0.00", "#0.00" or
// "#,###,##0.00": the digits after the point give the decimals, a comma
// asks for thousands separators, the zeros before the point the least
// number of integer digits. Halves round away from zero on the value as
// written with 15 significant digits, so 0.125 gives 0.13 and 1.005 gives
// 1.01 although neither is exact in binary.

#include <QLocale>
#include <QString>

namespace brindler {

// Separators come from the locale; the C locale gives "," and ".".
QString FormatFloat(const QString &picture, double value, const QLocale &locale = QLocale());

// The value rounded as FormatFloat shows it (halves away from zero).
double roundDecimal(double value, int decimals);

} // namespace brindler
