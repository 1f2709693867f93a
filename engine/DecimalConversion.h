// Exact conversions between decimal digits and binary floating point.
#pragma once

#include "ExtendedMath.h"

#include <optional>
#include <string>
#include <string_view>

// The magnitude digits × 10^exponent (digits: "0"–"9", the first one not
// zero, any number of them) rounded to the extended format, or nullopt when
// it is too large even for that format. Magnitudes below 10^-330, which every
// double rounds to zero, read as zero.
std::optional<Extended> DecimalToExtended(std::string_view digits, int exponent);

// A magnitude as significant decimal digits and the power of ten of the first.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

// The nearest `count` significant decimal digits (ties to even) of a finite
// positive double, worked out from its exact decimal expansion.
DecimalDigits RoundedDigits(double magnitude, int count);
