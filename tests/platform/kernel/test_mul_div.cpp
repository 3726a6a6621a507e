// MulDiv: rounding to the nearest with halves away from zero, signs, and the
// answers for a zero divisor and an overflow.
#include "win32/kernel.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct Case {
    int number, numerator, denominator, expected;
};

const Case cases[] = {
    {-12, 96, 72, -16},           // a 12-point font at 96 dots per inch
    {12, 96, 72, 16},
    {12, 120, 72, 20},
    {10, 1, 4, 3},                // 2.5 rounds away from zero
    {-10, 1, 4, -3},
    {9, 1, 4, 2},                 // 2.25
    {11, 1, 4, 3},                // 2.75
    {10, 1, -4, -3},              // the divisor's sign counts too
    {-10, -1, -4, -3},
    {0, 5, 7, 0},
    {INT_MAX, INT_MAX, INT_MAX, INT_MAX},  // the product needs 64 bits
    {INT_MIN, 1, 1, INT_MIN},
    {5, 3, 0, -1},                // no divisor
    {INT_MAX, 2, 1, -1},          // does not fit
    {INT_MIN, -1, 1, -1},
};

}  // namespace

TEST(MulDiv, RoundsToTheNearestAndReportsWhatCannotBeAnswered)
{
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << "row " << i << ": " << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}
