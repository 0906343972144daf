/*
 * Formats a number by a picture such as "$#,##0.00 kg". Characters before the first and after the
 * last of 0 # , . are copied as prefix and suffix. The part between them sets grouping, the
 * minimum whole digits and the minimum and maximum decimal places.
 */
#include "NumberPicture.h"

#include <cmath>

namespace brindler::report {

namespace {
bool isPictureChar(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.');
}
} // namespace

QString formatPicture(double value, const QString &picture)
{
    if (picture.isEmpty())
        return QString::number(value, 'g', 15);

    int first = 0;
    while (first < picture.size() && !isPictureChar(picture[first]))
        ++first;
    int last = picture.size() - 1;
    while (last >= first && !isPictureChar(picture[last]))
        --last;
    const QString prefix = picture.left(first);
    const QString suffix = picture.mid(last + 1);
    const QString digits = picture.mid(first, last - first + 1);

    const int point = digits.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? digits : digits.left(point);
    const QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    const bool grouped = whole.contains(QLatin1Char(','));
    const int minWhole = int(whole.count(QLatin1Char('0')));
    const int maxDecimals = int(fraction.count(QLatin1Char('0')) + fraction.count(QLatin1Char('#')));
    const int minDecimals = int(fraction.count(QLatin1Char('0')));

    // Round half away from zero on the decimal text, not on the binary value.
    const double scale = std::pow(10.0, maxDecimals);
    double rounded = std::round(std::abs(value) * scale) / scale;
    QString text = QString::number(rounded, 'f', maxDecimals);
    // A value that rounds to zero prints without a sign, e.g. -0.04 with "0.0" gives "0.0", not
    // "-0.0".
    const bool negative = value < 0 && rounded != 0;

    QString intPart = text.section(QLatin1Char('.'), 0, 0);
    QString decPart = text.section(QLatin1Char('.'), 1, 1);
    // Trailing zeros past the 0 places are dropped, e.g. 1.5 with "0.0#" gives "1.5".
    while (decPart.size() > minDecimals && decPart.endsWith(QLatin1Char('0')))
        decPart.chop(1);
    // A lone 0 whole part is cleared, so "#.##" prints 0.5 as ".5", while each 0 in the whole part
    // brings a digit back, so "0.##" gives "0.5".
    if (intPart == QLatin1String("0"))
        intPart.clear();
    while (intPart.size() < minWhole)
        intPart.prepend(QLatin1Char('0'));
    if (grouped)
        for (int i = int(intPart.size()) - 3; i > 0; i -= 3)
            intPart.insert(i, QLatin1Char(','));

    QString result = intPart;
    if (!decPart.isEmpty())
        result += QLatin1Char('.') + decPart;
    if (negative && !result.isEmpty())
        result.prepend(QLatin1Char('-'));
    return prefix + result + suffix;
}

} // namespace brindler::report
