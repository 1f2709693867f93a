// Arithmetic at a 64-bit mantissa, rounded to a double where a result is kept.
#include "ExtendedMath.h"

#include <cmath>

double ToDouble(Extended value)
{
    // Half an ulp above the largest double: from here on the nearest double is infinity.
    static const Extended overflowBound = std::ldexp(2.0L - std::ldexp(1.0L, -53), 1023);
    if (std::fabs(value) >= overflowBound)
        return value < 0 ? -HUGE_VAL : HUGE_VAL;
    return static_cast<double>(value);
}
