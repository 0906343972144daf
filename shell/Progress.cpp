#include "Progress.h"

#include <cmath>

namespace brindler {

int gaugePercent(qint64 n, qint64 total)
{
    if (total <= 0)
        return 0;
    // n * 100 / total is exact in integers: compare the remainder to half.
    const long long numerator = n * 100;
    long long quotient = numerator / total;
    const long long twice = 2 * (numerator % total);
    if (twice > total || (twice == total && quotient % 2 != 0))
        ++quotient;
    return static_cast<int>(quotient);
}

} // namespace brindler
