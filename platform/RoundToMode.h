#pragma once
// Rounding of a value to a multiple of ten to the power `digits`
// (digits -2 rounds to hundredths, 0 to whole units, 2 to hundreds).
//
//   mode  rule
//   ----  -----------------------------------------------------------
//    0    nearest; halves away from zero        ( 1.235 ->  1.24, -1.235 -> -1.24)
//    1    down: towards zero (truncate)          ( 1.239 ->  1.23, -1.239 -> -1.23)
//    2    up: away from zero                     ( 1.231 ->  1.24, -1.231 -> -1.24)
//    3    nearest; halves to even (banker's)     ( 1.225 ->  1.22,  1.235 ->  1.24)
//    4    floor: towards minus infinity          (-1.231 -> -1.24)
//    5    ceiling: towards plus infinity         (-1.239 -> -1.23)
//
// Any other mode, a digits value outside -15..15 or a non-finite value
// raises std::invalid_argument.
//
// The arithmetic runs in extended precision on the scaled value; callers
// that must absorb binary representation errors nudge the value first
// (RoundValue does, by 1e-6).

namespace brindler {

enum class RoundingMode : int {
    Nearest = 0,
    TowardZero = 1,
    AwayFromZero = 2,
    NearestEven = 3,
    Floor = 4,
    Ceiling = 5,
};

double RoundToMode(double value, int digits, int mode);

} // namespace brindler
