/*
 * Formats a double by a picture and rounds a double to a number of decimals, both through
 * roundedDigits. roundedDigits rounds the value's decimal digits half away from zero. Those digits
 * come from a 15-significant-digit scientific rendering, so rounding works on that decimal text
 * rather than on the exact binary value.
 */
#include "NumberFormat.h"

#include "uni_Message.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace brindler {

namespace {

// Digits of |value| rounded half away from zero to `decimals` places,
// without a point: "12345" for 123.45 with two decimals.
std::string roundedDigits(double value, int decimals)
{
    char buffer[64];
    // %.14e gives one digit, a point, 14 digits and the exponent. For example, 123.45 gives
    // 1.23450000000000e+02: the mantissa is 123450000000000 and the exponent is 2, so the point
    // falls after 3 digits.
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    // buffer: d.dddddddddddddde[+-]XX
    std::string mantissa;
    mantissa += buffer[0];
    mantissa += std::string(buffer + 2, buffer + 16);
    const int exponent = std::atoi(buffer + 17);
    // Position of the decimal point inside mantissa: after exponent + 1 digits.
    int pointAt = exponent + 1;
    // Below 0.1 the point lies left of the digits, so zeros are inserted. For 0.005, the exponent
    // is -3 and pointAt is -2, so the mantissa becomes 00500000000000000 with pointAt 0; with two
    // decimals this rounds to "01".
    if (pointAt < 0) {
        mantissa.insert(0, static_cast<std::size_t>(-pointAt), '0');
        pointAt = 0;
    }
    const int keep = pointAt + decimals; // digits kept
    if (keep < 0)
        return std::string(static_cast<std::size_t>(std::max(decimals, 1)), '0');
    // Padding makes sure the first dropped digit exists even when more decimals are asked for than
    // the mantissa holds.
    while (static_cast<int>(mantissa.size()) <= keep)
        mantissa += '0';
    std::string kept = mantissa.substr(0, static_cast<std::size_t>(keep));
    // Only the first dropped digit decides. Because the sign was removed, rounding up on '5'
    // rounds half away from zero.
    const bool roundUp = mantissa[static_cast<std::size_t>(keep)] >= '5';
    if (kept.empty())
        kept = "0";
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') {
            kept[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        // A carry through all nines adds a digit: 99.996 with two decimals keeps 9999 and becomes
        // 10000.
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[static_cast<std::size_t>(i)];
    }
    return kept;
}

} // namespace

QString FormatFloat(const QString &picture, double value, const QLocale &locale)
{
    const int decimals = PictureDecimals(picture);
    const qsizetype point = picture.lastIndexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? picture : picture.left(point);
    const bool grouping = integerPart.contains(QLatin1Char(','));
    const int minimumIntegerDigits = static_cast<int>(integerPart.count(QLatin1Char('0')));

    std::string digits = roundedDigits(value, decimals);
    // Padding leaves at least one integer digit before the fraction: 0.05 with two decimals gives
    // "05", padded to "005", which is integer "0" and fraction "05".
    while (static_cast<int>(digits.size()) < decimals + 1)
        digits.insert(digits.begin(), '0');
    QString integerDigits = QString::fromStdString(digits.substr(0, digits.size() - static_cast<std::size_t>(decimals)));
    const QString fraction = QString::fromStdString(digits.substr(digits.size() - static_cast<std::size_t>(decimals)));
    // Leading zeros beyond what the picture asks for go.
    while (integerDigits.size() > std::max(minimumIntegerDigits, 0) && integerDigits.startsWith(QLatin1Char('0')))
        integerDigits.remove(0, 1);
    // Trimming and padding both stop at the number of '0' in the picture's integer part. With none
    // there, a lone integer zero vanishes, so 0.05 with two decimals shows as .05.
    while (integerDigits.size() < minimumIntegerDigits)
        integerDigits.prepend(QLatin1Char('0'));

    const bool cLocale = locale.language() == QLocale::C;
    const QString groupSeparator = cLocale ? QStringLiteral(",") : locale.groupSeparator();
    const QString decimalPoint = cLocale ? QStringLiteral(".") : locale.decimalPoint();
    // In the C locale the separators are set to ',' and '.' directly. Groups are inserted from the
    // right every three digits, so 1234567 becomes 1,234,567.
    if (grouping)
        for (qsizetype at = integerDigits.size() - 3; at > 0; at -= 3)
            integerDigits.insert(at, groupSeparator);

    QString text = integerDigits;
    if (decimals > 0)
        text += decimalPoint + fraction;
    // A value that shows as zero shows no sign.
    const bool allZero = digits.find_first_not_of('0') == std::string::npos;
    // allZero looks at the rounded digits, so -0.004 with two decimals shows 0.00 without a sign.
    if (value < 0 && !allZero)
        text.prepend(QLatin1Char('-'));
    return text;
}

double roundDecimal(double value, int decimals)
{
    const std::string digits = roundedDigits(value, decimals);
    // The rounded digits are parsed and the point is shifted back. For 2.675, which %.14e shows as
    // 2.67500000000000, two decimals keep 267, round up on the 5 and give 2.68.
    const double magnitude = std::stod(digits) / std::pow(10.0, decimals);
    return value < 0 ? -magnitude : magnitude;
}

} // namespace brindler
