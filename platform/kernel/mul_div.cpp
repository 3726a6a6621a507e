// MulDiv: the scaling of font heights and dialog units.
#include "win32/kernel.h"

#include <climits>
#include <cstdint>

int MulDiv(int nNumber, int nNumerator, int nDenominator)
{
    if (nDenominator == 0)
        return -1;
    // The product of two 32-bit values always fits in 64 bits.
    int64_t product = static_cast<int64_t>(nNumber) * nNumerator;
    int64_t divisor = nDenominator;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    const int64_t half = divisor / 2;
    const int64_t result = product >= 0 ? (product + half) / divisor : -((-product + half) / divisor);
    if (result > INT_MAX || result < INT_MIN)
        return -1;
    return static_cast<int>(result);
}
