// The exact decimal digits of a double's value, for rounding it to fewer digits.
#include "ExactDigits.h"

#include "Natural.h"

#include <bit>

namespace {

using std::uint64_t;

// A fraction below 2^60 times ten stays below 2^64.
constexpr int MaxFractionBits = 60;

int bitWidth(uint64_t value)
{
    return 64 - std::countl_zero(value);
}

// The fractionBits digits of fraction / 2^fractionBits, which end exactly there: each is the
// whole part of the fraction times ten.
void appendFractionDigits(std::string &digits, uint64_t fraction, int fractionBits)
{
    const uint64_t mask = (uint64_t(1) << fractionBits) - 1;
    for (int i = 0; i < fractionBits; ++i) {
        fraction *= 10;
        const char digit = char('0' + (fraction >> fractionBits));
        fraction &= mask;
        if (!digits.empty() || digit != '0') // no leading zeros
            digits += digit;
    }
}

} // namespace

std::string ExactDigits(uint64_t significand, int binaryExponent)
{
    // × 2^-k is × 5^k / 10^k: the digits of significand × 5^k.
    Natural exact(significand);
    if (binaryExponent >= 0)
        exact.ShiftLeft(binaryExponent);
    else
        exact.MultiplyByPowerOfFive(-binaryExponent);
    return exact.DecimalDigits();
}

std::optional<std::string> ExactDigitsIn64Bits(uint64_t significand, int binaryExponent)
{
    if (binaryExponent >= 0) {
        if (bitWidth(significand) + binaryExponent > 64)
            return std::nullopt;
        return std::to_string(significand << binaryExponent);
    }
    const int fractionBits = -binaryExponent;
    if (fractionBits > MaxFractionBits)
        return std::nullopt;
    const uint64_t whole = significand >> fractionBits;
    std::string digits = whole == 0 ? std::string() : std::to_string(whole);
    digits.reserve(digits.size() + fractionBits);
    appendFractionDigits(digits, significand & ((uint64_t(1) << fractionBits) - 1), fractionBits);
    return digits;
}
