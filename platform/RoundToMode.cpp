/*
 * Rounds a finite value to a multiple of ten to the power digits. It scales the value to units of
 * that multiple in long double, rounds to a whole number by the mode's rule, and scales back.
 * Invalid input throws before any arithmetic.
 */
#include "RoundToMode.h"

#include <cmath>
#include <stdexcept>

namespace brindler {

double RoundToMode(double value, int digits, int mode)
{
    if (!std::isfinite(value))
        throw std::invalid_argument("RoundToMode: value is not a finite number");
    if (digits < -15 || digits > 15)
        throw std::invalid_argument("RoundToMode: digits out of range");

    // scale is ten to the power -digits: digits -2 gives 100, so 1.235 becomes 123.5, is rounded
    // by the mode, and is divided back by 100.
    const long double scale = std::pow(10.0L, static_cast<long double>(-digits));
    const long double x = static_cast<long double>(value) * scale;
    long double r = 0;
    switch (static_cast<RoundingMode>(mode)) {
    case RoundingMode::Nearest:
        r = std::round(x);
        break;
    case RoundingMode::TowardZero:
        r = std::trunc(x);
        break;
    case RoundingMode::AwayFromZero:
        // Negatives go down and positives go up, so both move away from zero: -123.1 gives -124.
        r = x < 0 ? std::floor(x) : std::ceil(x);
        break;
    case RoundingMode::NearestEven: {
        const long double f = std::floor(x);
        const long double diff = x - f;
        if (diff > 0.5L)
            r = f + 1;
        else if (diff < 0.5L)
            r = f;
        else
            r = std::fmod(f, 2.0L) == 0 ? f : f + 1;
        break;
    }
    case RoundingMode::Floor:
        r = std::floor(x);
        break;
    case RoundingMode::Ceiling:
        r = std::ceil(x);
        break;
    default:
        throw std::invalid_argument("RoundToMode: unknown rounding mode");
    }
    return static_cast<double>(r / scale);
}

} // namespace brindler
