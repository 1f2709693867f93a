// The exact decimal digits of a double's value, for rounding it to fewer digits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The decimal digits, without leading zeros, of significand × 2^binaryExponent (significand not
// zero) times 10^-binaryExponent where that exponent is negative, so a whole number: worked out
// over a natural number of any size.
std::string ExactDigits(std::uint64_t significand, int binaryExponent);

// The same digits in 64-bit integer arithmetic alone, or nullopt where a step would not fit in
// it: most amounts are below 2^64 with at most 60 binary places, and the big natural number's
// divisions are most of their cost.
std::optional<std::string> ExactDigitsIn64Bits(std::uint64_t significand, int binaryExponent);
