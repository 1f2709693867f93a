// Exact conversions between decimal digits and binary floating point.
#include "DecimalConversion.h"

#include "DoubleBits.h"
#include "ExactDigits.h"
#include "Natural.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>

namespace {

using std::uint64_t;

// A rounding boundary of the extended format above 10^-330 has at most about
// 830 significant digits, so digits beyond this many only matter as "some
// nonzero digit follows".
constexpr std::size_t SignificantDigitLimit = 900;
// Half an ulp above the largest extended value: from here on a text is too large.
constexpr int ExtendedLimitExponent = 16319; // limit = (2^65 - 1) × 2^16319
constexpr int LargestLeadingPower = 4932;    // the limit is about 1.19 × 10^4932
constexpr int DoubleMattersFromPower = -330;

uint64_t digitsValue(std::string_view digits)
{
    uint64_t value = 0;
    for (const char c : digits)
        value = value * 10 + uint64_t(c - '0');
    return value;
}

// Up to 19 digits and a power of ten up to 27 in magnitude: both factors are
// exact in 64 bits, so one correctly rounded operation gives the exact result.
std::optional<Extended> fastPath(std::string_view digits, int exponent)
{
    constexpr int maxPower = 27; // 5^27 < 2^63
    if (digits.size() > 19 || exponent > maxPower || exponent < -maxPower)
        return std::nullopt;
    uint64_t fivePower = 1;
    for (int i = 0; i < std::abs(exponent); ++i)
        fivePower *= 5;
    const Extended mantissa = Extended::FromParts(false, digitsValue(digits), 63);
    const Extended five = Extended::FromParts(false, fivePower, 63);
    const Extended scaled = exponent >= 0 ? mantissa * five : mantissa / five;
    return Extended::FromParts(false, scaled.significand(), scaled.exponent() + exponent);
}

Natural naturalOf(std::string_view digits)
{
    Natural result;
    std::size_t i = 0;
    const std::size_t head = digits.size() % 9;
    if (head != 0) {
        result = Natural(digitsValue(digits.substr(0, head)));
        i = head;
    }
    for (; i < digits.size(); i += 9)
        result.MultiplyAdd(1000000000, std::uint32_t(digitsValue(digits.substr(i, 9))));
    return result;
}

// Exact: the quotient numerator / denominator to 67 bits and the rest as sticky.
Extended roundedQuotient(Natural numerator, Natural denominator)
{
    const int shift = 66 - (numerator.BitLength() - denominator.BitLength());
    if (shift >= 0)
        numerator.ShiftLeft(shift);
    else
        denominator.ShiftLeft(-shift);
    // numerator / denominator now lies in [2^65, 2^67).
    denominator.ShiftLeft(66);
    uint64_t high = 0, low = 0;
    for (int bit = 66; bit >= 0; --bit) {
        if (Compare(numerator, denominator) >= 0) {
            numerator.Subtract(denominator);
            if (bit >= 64)
                high |= uint64_t(1) << (bit - 64);
            else
                low |= uint64_t(1) << bit;
        }
        denominator.ShiftRightOne();
    }
    return Extended::FromWideParts(false, high, low, !numerator.IsZero(), 127 - shift);
}

// Whole-number digits at or above the limit of the extended format.
bool tooLargeForExtended(std::string_view digits, int exponent)
{
    const int wholeDigits = int(digits.size()) + exponent;
    Natural value = naturalOf(digits.substr(0, std::min<std::size_t>(digits.size(), wholeDigits)));
    if (wholeDigits > int(digits.size()))
        value.MultiplyByPowerOfTen(wholeDigits - int(digits.size()));
    Natural limit((uint64_t(1) << 63) - 1); // 2^65 - 1 = (2^63 - 1) × 4 + 3
    limit.ShiftLeft(2);
    limit.MultiplyAdd(1, 3);
    limit.ShiftLeft(ExtendedLimitExponent);
    return Compare(value, limit) >= 0;
}

} // namespace

std::optional<Extended> DecimalToExtended(std::string_view digits, int exponent)
{
    const int leadingPower = int(digits.size()) - 1 + exponent;
    if (leadingPower > LargestLeadingPower)
        return std::nullopt;
    if (leadingPower == LargestLeadingPower && tooLargeForExtended(digits, exponent))
        return std::nullopt;
    if (leadingPower < DoubleMattersFromPower)
        return Extended(0.0);
    if (const auto fast = fastPath(digits, exponent))
        return fast;

    std::string kept(digits.substr(0, std::min(digits.size(), SignificantDigitLimit)));
    int keptExponent = exponent + int(digits.size() - kept.size());
    if (digits.find_first_not_of('0', kept.size()) != std::string_view::npos) {
        kept += '1'; // stands for the nonzero digits cut off
        --keptExponent;
    }
    Natural numerator = naturalOf(kept);
    Natural denominator(1);
    if (keptExponent >= 0)
        numerator.MultiplyByPowerOfTen(keptExponent);
    else
        denominator.MultiplyByPowerOfTen(-keptExponent);
    return roundedQuotient(std::move(numerator), std::move(denominator));
}

DecimalDigits RoundedDigits(double magnitude, int count)
{
    const uint64_t bits = BitsOf(magnitude);
    const int biased = int(bits >> 52);
    uint64_t significand = bits & ((uint64_t(1) << 52) - 1);
    int binaryExponent = -1074;
    if (biased != 0) {
        significand |= uint64_t(1) << 52;
        binaryExponent = biased - 1075;
    }
    const int trailingZeros = std::countr_zero(significand);
    significand >>= trailingZeros;
    binaryExponent += trailingZeros;

    // magnitude = significand × 2^binaryExponent, written out exactly.
    std::optional<std::string> fast = ExactDigitsIn64Bits(significand, binaryExponent);
    const std::string all = fast ? std::move(*fast) : ExactDigits(significand, binaryExponent);
    const int decimalShift = std::min(binaryExponent, 0);
    DecimalDigits result{all.substr(0, std::min<std::size_t>(all.size(), count)),
                         int(all.size()) - 1 + decimalShift};
    result.digits.resize(count, '0');
    if (all.size() <= std::size_t(count))
        return result;
    const char first = all[count];
    const bool restNonzero = all.find_first_not_of('0', count + 1) != std::string::npos;
    const bool lastOdd = (result.digits.back() - '0') % 2 != 0;
    if (first > '5' || (first == '5' && (restNonzero || lastOdd))) {
        auto digit = result.digits.rbegin();
        for (; digit != result.digits.rend() && *digit == '9'; ++digit)
            *digit = '0';
        if (digit != result.digits.rend()) {
            ++*digit;
        } else {
            result.digits.insert(result.digits.begin(), '1');
            result.digits.pop_back();
            ++result.exponent;
        }
    }
    return result;
}
