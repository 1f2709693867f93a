// The exact decimal digits of a double's value, for rounding it to fewer digits.
#include "ExactDigits.h"

#include "Natural.h"

#include <array>
#include <bit>
#include <charconv>

namespace {

using std::uint64_t;

// A fraction below 2^60 times ten stays below 2^64.
constexpr int MaxFractionBits = 60;

int bitWidth(uint64_t value)
{
    return 64 - std::countl_zero(value);
}

// The fractionBits digits of fraction / 2^fractionBits, which end exactly there: each is the
// integer digit of the fraction times ten. Written into `out`, which has room for them.
char *putFractionDigits(char *out, uint64_t fraction, int fractionBits)
{
    const uint64_t mask = (uint64_t(1) << fractionBits) - 1;
    for (int i = 0; i < fractionBits; ++i) {
        fraction *= 10;
        *out++ = char('0' + (fraction >> fractionBits));
        fraction &= mask;
    }
    return out;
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
    // At most 20 whole digits and 60 fraction digits, in a buffer rather than a string grown a
    // digit at a time.
    constexpr int MaxWholeDigits = 20;
    std::array<char, MaxWholeDigits + MaxFractionBits> buffer;
    const uint64_t whole = significand >> fractionBits;
    char *end = buffer.data();
    if (whole != 0)
        end = std::to_chars(end, buffer.data() + MaxWholeDigits, whole).ptr;
    end = putFractionDigits(end, significand & ((uint64_t(1) << fractionBits) - 1), fractionBits);
    char *first = buffer.data();
    while (*first == '0') // no leading zeros; the value is not zero, so a digit is not
        ++first;
    return std::string(first, end);
}
