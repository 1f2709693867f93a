// A double's exact decimal digits: the 64-bit way agrees with the big natural number's wherever
// it is taken, and the rounding to 18 digits and the amounts written from them stay the same on
// either side of where it stops.
#include "DecimalConversion.h"
#include "ExactDigits.h"
#include "NumberRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

namespace {

// A double's significand has 53 bits with the implied leading one, so this is 2^53 - 1; twoTo52 is
// the smallest significand of a normal double.
constexpr std::uint64_t largestSignificand = (std::uint64_t(1) << 53) - 1;
constexpr std::uint64_t twoTo52 = std::uint64_t(1) << 52;

struct ExactCase {
    std::uint64_t significand;
    int binaryExponent;
    // Whether ExactDigitsIn64Bits is expected to take the case; otherwise it must return no value.
    bool in64Bits;
};

// GoogleTest finds this through the argument's type and uses it to show the case in messages;
// without it the struct would appear as raw bytes.
void PrintTo(const ExactCase &c, std::ostream *os)
{
    *os << c.significand << " × 2^" << c.binaryExponent;
}

class DigitsIn64Bits : public testing::TestWithParam<ExactCase>
{
};

TEST_P(DigitsIn64Bits, AgreesWithTheNaturalNumberWhereTaken)
{
    const ExactCase c = GetParam();
    const std::optional<std::string> fast = ExactDigitsIn64Bits(c.significand, c.binaryExponent);
    // Checked in both directions, so a limit that moves either way fails even where the digits
    // would be right.
    ASSERT_EQ(fast.has_value(), c.in64Bits);
    if (fast) {
        EXPECT_EQ(*fast, ExactDigits(c.significand, c.binaryExponent));
    }
}

// A whole number is taken while its bit length plus the exponent is at most 64: 3 × 2^62 needs 2 +
// 62 = 64 bits and fits, 3 × 2^63 does not. For a fraction the limit is the exponent, -60,
// whatever the significand.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, DigitsIn64Bits,
    testing::Values(
        // whole numbers: up to 64 bits
        ExactCase{1, 0, true}, ExactCase{9, 0, true}, ExactCase{10, 0, true},
        ExactCase{largestSignificand, 0, true}, ExactCase{1, 63, true}, ExactCase{1, 64, false},
        ExactCase{3, 62, true}, ExactCase{3, 63, false}, ExactCase{largestSignificand, 11, true},
        ExactCase{largestSignificand, 12, false}, ExactCase{largestSignificand, 971, false},
        // fractions: up to 60 binary places, below one and above
        ExactCase{1, -1, true}, ExactCase{3, -1, true}, ExactCase{largestSignificand, -1, true},
        ExactCase{twoTo52 + 1, -4, true}, ExactCase{twoTo52 + 3, -4, true}, ExactCase{1, -60, true},
        ExactCase{largestSignificand, -60, true}, ExactCase{1, -61, false},
        ExactCase{largestSignificand, -61, false}, ExactCase{1, -1074, false},
        ExactCase{largestSignificand, -1074, false},
        // significands beyond a double's, even ones
        ExactCase{~std::uint64_t(0), 0, true}, ExactCase{~std::uint64_t(0), 1, false},
        ExactCase{~std::uint64_t(0), -1, true}, ExactCase{~std::uint64_t(0), -60, true},
        ExactCase{std::uint64_t(10) << 50, -4, true}, ExactCase{1000, -60, true}));

struct RoundedCase {
    double magnitude;
    const char *digits;
    // The power of ten of the first digit: 0.1 has -1, and 2^63, a number of 19 digits, has 18.
    int exponent;
};

void PrintTo(const RoundedCase &c, std::ostream *os)
{
    *os << c.digits << "e" << c.exponent;
}

class EighteenDigits : public testing::TestWithParam<RoundedCase>
{
};

TEST_P(EighteenDigits, RoundToNearestTiesToEven)
{
    const DecimalDigits rounded = RoundedDigits(GetParam().magnitude, 18);
    EXPECT_EQ(rounded.digits, GetParam().digits);
    EXPECT_EQ(rounded.exponent, GetParam().exponent);
}

// (2^52 + 1) / 16 is 281474976710656.0625, whose 19th digit is a final 5, so it falls to the even
// 062; (2^52 + 3) / 16 ends in .1875 and rises from 187 to the even 188.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, EighteenDigits,
    testing::Values(
        // a half at the 19th digit: to the even neighbour
        RoundedCase{std::ldexp(double(twoTo52 + 1), -4), "281474976710656062", 14},
        RoundedCase{std::ldexp(double(twoTo52 + 3), -4), "281474976710656188", 14},
        RoundedCase{0.1, "100000000000000006", -1}, RoundedCase{0.125, "125000000000000000", -1},
        // where the 64-bit way stops, on either side
        RoundedCase{std::ldexp(1.0, 63), "922337203685477581", 18},
        RoundedCase{std::ldexp(double(largestSignificand), 11), "184467440737095496", 19},
        RoundedCase{std::ldexp(1.0, 64), "184467440737095516", 19},
        RoundedCase{std::ldexp(1.0, -60), "867361737988403547", -19},
        RoundedCase{std::ldexp(1.0, -61), "433680868994201774", -19},
        // the largest and the smallest doubles
        RoundedCase{std::numeric_limits<double>::max(), "179769313486231571", 308},
        RoundedCase{std::numeric_limits<double>::denorm_min(), "494065645841246544", -324}));

struct AmountCase {
    double value;
    const char *text;
};

void PrintTo(const AmountCase &c, std::ostream *os)
{
    *os << c.text;
}

class AmountAroundTheBoundaries : public testing::TestWithParam<AmountCase>
{
};

TEST_P(AmountAroundTheBoundaries, IsWrittenAsBefore)
{
    EXPECT_EQ(FormatAmount(GetParam().value, TFormatSettings{",", " "}), GetParam().text);
}

// Amounts round to two places with halves away from zero, so -0.125 gives -0,13, unlike the ties
// to even above. Trailing zeros go, minus zero loses its sign, and 2^63 is written with 12
// significant digits and an E.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, AmountAroundTheBoundaries,
    testing::Values(AmountCase{0.0, "0"}, AmountCase{-0.0, "0"}, AmountCase{0.005, "0,01"},
                    AmountCase{-0.125, "-0,13"}, AmountCase{-1234.5, "-1 234,5"},
                    AmountCase{std::ldexp(1.0, -61), "0"}, AmountCase{0.1 + 0.2, "0,3"},
                    AmountCase{std::ldexp(1.0, 63), "9,22337203685E18"},
                    AmountCase{-std::ldexp(1.0, 64), "-1,84467440737E19"},
                    AmountCase{std::ldexp(double(largestSignificand), -14), "549 755 813 888"}));

} // namespace
