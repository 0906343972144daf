#include "RoundToMode.h"

#include <gtest/gtest.h>
#include <stdexcept>

using brindler::RoundToMode;

TEST(RoundToMode, RoundsToPowersOfTenInEachMode)
{
    struct Case {
        double value;
        int digits;
        int mode;
        double expected;
    };
    const Case cases[] = {
        // Halves below are exact binary values; callers nudge decimal halves.
    // nearest, halves away from zero
        {1.125, -2, 0, 1.13}, {-1.125, -2, 0, -1.13}, {1.124, -2, 0, 1.12}, {2.5, 0, 0, 3}, {-2.5, 0, 0, -3},
        {1249, 2, 0, 1200}, {1250, 2, 0, 1300},
        // towards zero
        {1.239, -2, 1, 1.23}, {-1.239, -2, 1, -1.23}, {9.99, 0, 1, 9},
        // away from zero
        {1.231, -2, 2, 1.24}, {-1.231, -2, 2, -1.24}, {1.25, -2, 2, 1.25}, {0.1, 0, 2, 1},
        // halves to even
        {2.5, 0, 3, 2}, {3.5, 0, 3, 4}, {-2.5, 0, 3, -2}, {2.51, 0, 3, 3},
        // floor and ceiling
        {-1.231, -2, 4, -1.24}, {1.239, -2, 4, 1.23}, {-1.239, -2, 5, -1.23}, {1.231, -2, 5, 1.24},
        // five cents
        {12.34, -1, 0, 12.3}, {12.35, -1, 2, 12.4},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(RoundToMode(c.value, c.digits, c.mode), c.expected, 1e-9)
            << c.value << " digits " << c.digits << " mode " << c.mode;
}

TEST(RoundToMode, RefusesWhatItCannotRound)
{
    EXPECT_THROW(RoundToMode(1.5, 0, 9), std::invalid_argument);
    EXPECT_THROW(RoundToMode(1.5, 40, 0), std::invalid_argument);
    EXPECT_THROW(RoundToMode(std::numeric_limits<double>::infinity(), 0, 0), std::invalid_argument);
}
