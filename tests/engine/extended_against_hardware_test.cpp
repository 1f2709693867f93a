// Extended and the number rules against the processor's own 80-bit long double, where it has one.
#include "DecimalConversion.h"
#include "DoubleBits.h"
#include "ExtendedMath.h"
#include "Natural.h"
#include "NumberRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>

namespace {

// The x87 format has 64 significand bits; a long double that is just a double has 53, and the
// tests skip there.
constexpr bool hardwareExtended = std::numeric_limits<long double>::digits == 64;

// The sanitizer build runs the same cases, fewer of them.
#if defined(__SANITIZE_ADDRESS__)
constexpr int scale = 8;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature. The check is nested because a preprocessor
// without that feature could not parse the call in the same condition.
constexpr int scale = 8;
#else
constexpr int scale = 1;
#endif
#else
constexpr int scale = 1;
#endif

using Random = std::mt19937_64;

// Where long double is not the x87 extended format there is nothing to compare with.
#define SKIP_WITHOUT_HARDWARE_EXTENDED()                                                           \
    if (!hardwareExtended)                                                                         \
    GTEST_SKIP() << "long double has " << std::numeric_limits<long double>::digits                 \
                 << " significand bits here, not the 64 of the x87 extended format"

// Splits the value without rounding. For 1.0, frexp gives 0.5 and exponent 1; 0.5 × 2^64 is 2^63,
// a significand with its top bit set, and exponent 1 - 1 = 0 fits a significand read as 1.xxx.
Extended fromLongDouble(long double value)
{
    if (std::isnan(value))
        return Extended(std::numeric_limits<double>::quiet_NaN());
    // signbit rather than a comparison with zero, so that -0 keeps its sign.
    const bool negative = std::signbit(value);
    if (std::isinf(value) || value == 0)
        return Extended(negative ? -double(std::fabs(value)) : double(std::fabs(value)));
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent); // in [0.5, 1)
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    return Extended::FromParts(negative, significand, exponent - 1);
}

std::string describe(const Extended &value)
{
    // Indexed by Extended::Kind, so the words must keep the order of its enumerators.
    static const char *kinds[] = {"zero", "finite", "infinity", "NaN"};
    std::ostringstream out;
    out << (value.negative() ? "-" : "+") << kinds[int(value.kind())];
    if (value.kind() == Extended::Kind::Finite)
        out << " 0x" << std::hex << value.significand() << std::dec << " p" << value.exponent();
    return out.str();
}

// Bit for bit, every NaN counting as the same.
bool same(const Extended &a, const Extended &b)
{
    if (a.kind() != b.kind())
        return false;
    if (a.kind() == Extended::Kind::NaN)
        return true;
    return a.negative() == b.negative() && a.significand() == b.significand() &&
           a.exponent() == b.exponent();
}

bool sameDouble(double a, double b)
{
    // Comparing bits tells -0 from 0, which == would not; NaNs are matched first because their
    // bits may differ.
    return (std::isnan(a) && std::isnan(b)) || BitsOf(a) == BitsOf(b);
}

// Values from every corner of the format: ordinary magnitudes, the double
// range, gradual underflow, the overflow edge, and the special values.
long double randomLongDouble(Random &random)
{
    const std::uint64_t significand = random() | (std::uint64_t(1) << 63);
    // One roll from 0 to 99 picks the kind: 2% zeros, 1% infinities, 1% NaN, then 41% with
    // exponents from -60 to 60, 20% around the double range, 10% at the underflow end, 10% at the
    // overflow end and 15% from the whole range.
    const auto pick = random() % 100;
    int exponent;
    if (pick < 2)
        return (random() & 1) ? 0.0L : -0.0L;
    if (pick < 3)
        return std::numeric_limits<long double>::infinity() * ((random() & 1) ? 1 : -1);
    if (pick < 4)
        return std::numeric_limits<long double>::quiet_NaN();
    if (pick < 45)
        exponent = int(random() % 121) - 60;
    else if (pick < 65)
        exponent = int(random() % 2140) - 1100;
    else if (pick < 75)
        exponent = -16445 + int(random() % 80);
    else if (pick < 85)
        exponent = 16383 - int(random() % 16);
    else
        exponent = int(random() % 32829) - 16445;
    // Some significands end in many zero bits, as small whole numbers and
    // doubles do.
    std::uint64_t bits = significand;
    // The mask is shifted by at most 63, so the top bit survives and the value keeps the chosen
    // magnitude.
    if (random() % 4 == 0)
        bits &= ~std::uint64_t(0) << (random() % 64);
    // bits is at least 2^63 and below 2^64, so taking 63 off the exponent puts the value between
    // 2^exponent and twice that. Near the bottom ldexp rounds it to a subnormal.
    const long double value = std::ldexp(static_cast<long double>(bits), exponent - 63);
    return (random() & 1) ? -value : value;
}

// A second operand close to the first, for cancellation and carries.
long double nearby(Random &random, long double value)
{
    if (!std::isfinite(value) || value == 0)
        return randomLongDouble(random);
    int exponent = 0;
    std::frexp(value, &exponent);
    // 2^(exponent - 64) is the value's last place, and the step is that times up to 2^69. The
    // factor below runs from -4 to 4; 0 gives the value itself, for a complete cancellation.
    const long double step = std::ldexp(1.0L, exponent - 64 + int(random() % 70));
    const long double other = value + step * (long double)(int(random() % 9) - 4);
    // Half of them change sign, so that sums cancel as well as differences.
    return (random() & 1) ? -other : other;
}

// Feeds the same operands to both functions and returns how many results differ. It draws on the
// caller's generator, so successive calls see different operands.
int countMismatches(const char *name, int cases, Random &random,
                    const std::function<long double(long double, long double)> &hardware,
                    const std::function<Extended(Extended, Extended)> &owned)
{
    int mismatches = 0;
    for (int i = 0; i < cases; ++i) {
        const long double a = randomLongDouble(random);
        const long double b = (i % 4 == 0) ? nearby(random, a) : randomLongDouble(random);
        const Extended expected = fromLongDouble(hardware(a, b));
        const Extended got = owned(fromLongDouble(a), fromLongDouble(b));
        // The counter rises on each mismatch while the messages stop after five, so the caller
        // still sees the full number.
        if (!same(got, expected) && ++mismatches <= 5)
            ADD_FAILURE() << name << ": " << describe(fromLongDouble(a)) << ", "
                          << describe(fromLongDouble(b)) << " gave " << describe(got)
                          << ", the processor " << describe(expected);
    }
    return mismatches;
}

TEST(ExtendedAgainstHardware, ArithmeticRoundsLikeTheProcessor)
{
    SKIP_WITHOUT_HARDWARE_EXTENDED();
    // A fixed seed makes a failing case come back on the next run.
    Random random(20261216);
    const int cases = 1000000 / scale;
    using L = long double;
    EXPECT_EQ(countMismatches(
                  "sum", cases, random, [](L a, L b) { return a + b; },
                  [](Extended a, Extended b) { return a + b; }),
              0);
    EXPECT_EQ(countMismatches(
                  "difference", cases, random, [](L a, L b) { return a - b; },
                  [](Extended a, Extended b) { return a - b; }),
              0);
    EXPECT_EQ(countMismatches(
                  "product", cases, random, [](L a, L b) { return a * b; },
                  [](Extended a, Extended b) { return a * b; }),
              0);
    EXPECT_EQ(countMismatches(
                  "quotient", cases, random, [](L a, L b) { return a / b; },
                  [](Extended a, Extended b) { return a / b; }),
              0);
}

// The rounding to a double the engine used before it owned its arithmetic.
double hardwareToDouble(long double value)
{
    // Halfway between the largest double, (2 - 2^-52) × 2^1023, and 2^1024. Ties go to even, so
    // from here on the result is infinity. It is returned by hand, since C++ leaves a cast beyond
    // the range undefined. NaN fails the comparison and goes through the cast.
    static const long double overflowBound = std::ldexp(2.0L - std::ldexp(1.0L, -53), 1023);
    if (std::fabs(value) >= overflowBound)
        return value < 0 ? -HUGE_VAL : HUGE_VAL;
    return static_cast<double>(value);
}

double randomDouble(Random &random)
{
    switch (random() % 4) {
    case 0: return DoubleFromBits(random());
    case 1: return DoubleFromBits(random() & 0x800FFFFFFFFFFFFF);                 // subnormal
    case 2: return std::ldexp(double(random() % 100000000), -int(random() % 40)); // amounts
    default: return DoubleFromBits(random() % 2 ? 0x7FEFFFFFFFFFFFFF : 1);
    }
}

// Wide values where the rounding to a double is decided: the double range, its
// subnormals and overflow edge, and a double's half step and either side of it.
long double randomNearDoubles(Random &random, int i)
{
    // i picks the kind, so the caller can choose: the conversion test passes its counter, while
    // boundaryText passes 1 or 2 to leave out the general values.
    if (i % 3 == 0)
        return randomLongDouble(random);
    if (i % 3 == 1) {
        const auto significand = static_cast<long double>(random() | (std::uint64_t(1) << 63));
        const long double value = std::ldexp(significand, int(random() % 2200) - 1140 - 63);
        return (random() & 1) ? -value : value;
    }
    const double narrow = randomDouble(random);
    if (!std::isfinite(narrow) || narrow == 0)
        return narrow;
    int exponent = 0;
    std::frexp(narrow, &exponent);
    // A double from 2^(exponent - 1) up to 2^exponent steps by 2^(exponent - 53), so half is
    // 2^(exponent - 54): for 1.0, with exponent 1, it is 2^-53. Subnormals share the step 2^-1074,
    // which max keeps by holding the exponent at -1021 or more.
    const int step = std::max(exponent, -1021) - 54; // half a double's step
    const long double side = std::ldexp(1.0L, exponent - 65) * (int(random() % 3) - 1);
    // The step takes the sign of narrow and so leads away from zero; from the largest double it
    // reaches the bound at which hardwareToDouble turns to infinity.
    return narrow + std::copysign(std::ldexp(1.0L, step) + side, (long double)narrow);
}

TEST(ExtendedAgainstHardware, ConversionsToAndFromDouble)
{
    SKIP_WITHOUT_HARDWARE_EXTENDED();
    Random random(1216);
    int mismatches = 0;
    for (int i = 0; i < 2000000 / scale; ++i) {
        const long double wide = randomNearDoubles(random, i);
        const double expected = hardwareToDouble(wide);
        const double got = ToDouble(fromLongDouble(wide));
        if (!sameDouble(got, expected) && ++mismatches <= 5)
            ADD_FAILURE() << "to double: " << describe(fromLongDouble(wide)) << " gave " << got
                          << ", the processor " << expected;
        const double narrow = randomDouble(random);
        // Widening a double to long double is exact, so this direction has no rounding to allow
        // for.
        if (!same(Extended(narrow), fromLongDouble(narrow)) && ++mismatches <= 5)
            ADD_FAILURE() << "from double " << narrow << " gave " << describe(Extended(narrow));
    }
    EXPECT_EQ(mismatches, 0);
}

// What ParseNumber gives for a text that is no number; hardwareParse returns the same on overflow,
// so the two compare equal there.
constexpr double fallback = -777;
// A decimal point, because strtold reads one in the default C locale.
const TFormatSettings pointFormat{".", ""};

// How the engine read numbers while it leaned on the C library's long double:
// too large for the extended format is no number, too small is zero.
double hardwareParse(const std::string &text)
{
    // strtold sets errno on a range error but does not clear it, so an old ERANGE would be taken
    // for this text's.
    errno = 0;
    char *end = nullptr;
    long double value = std::strtold(text.c_str(), &end);
    if (errno == ERANGE) {
        if (std::isinf(value))
            return fallback;
        // ERANGE also covers underflow. What strtold may still return there is far below the
        // smallest double, so zero loses nothing.
        value = 0;
    }
    // The sign is read from the text because value = 0 has dropped it: a tiny negative text must
    // give -0, and sameDouble tells that from 0.
    return hardwareToDouble(text[0] == '-' ? -std::fabs(value) : value);
}

// The exact decimal text of significand × 2^exponent, as "digitsEpower".
std::string exactText(const Natural &significand, int exponent)
{
    Natural value = significand;
    int power = 0;
    if (exponent >= 0) {
        value.ShiftLeft(exponent);
    } else {
        // s × 2^-n equals s × 5^n × 10^-n, so the digits stay whole: 3 × 2^-2 gives 3 × 25 = 75
        // and "75e-2".
        value.MultiplyByPowerOfFive(-exponent);
        power = exponent;
    }
    return value.DecimalDigits() + "e" + std::to_string(power);
}

std::string randomDigits(Random &random, std::size_t count)
{
    std::string digits;
    for (std::size_t i = 0; i < count; ++i)
        digits += char('0' + random() % 10);
    return digits;
}

std::string shortText(Random &random)
{
    std::string text = randomDigits(random, random() % 13);
    if (text.empty() || random() % 2)
        text += "." + randomDigits(random, random() % 13);
    // Exponents from -350 to 349 reach past both ends of the double range.
    if (random() % 3)
        text += "e" + std::to_string(int(random() % 700) - 350);
    return text;
}

// A midpoint between neighbours of the extended format, or of doubles, and
// texts just either side of it, where double rounding would show.
std::string boundaryText(Random &random)
{
    long double value = std::fabs(randomNearDoubles(random, 1 + int(random() % 2)));
    if (!std::isfinite(value) || value == 0)
        value = 1.5L;
    int exponent = 0;
    const long double fraction = std::frexp(value, &exponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    Natural midpoint(significand);
    int midpointExponent = exponent - 65;
    // The extra bit, matched by an exponent lowered by 65 instead of 64, makes room for a half
    // step: 2s + 1 lies midway between s and s + 1.
    midpoint.ShiftLeft(1);
    if (random() % 2) { // between two extended values
        midpoint.MultiplyAdd(1, 1);
    } else { // between two doubles, or an extended half step either side
        Natural onDouble(significand >> 11 << 11);
        onDouble.ShiftLeft(1);
        onDouble.MultiplyAdd(1, 1024);
        midpoint = onDouble;
        const auto side = random() % 3;
        if (side == 1)
            midpoint.MultiplyAdd(1, 1);
        if (side == 2)
            midpoint.Subtract(Natural(1));
    }
    std::string text = exactText(midpoint, midpointExponent);
    const auto e = text.find('e');
    switch (random() % 4) {
    case 0: // a hair above, far down the digits
        text.insert(e, std::string(random() % 1500, '0') + "1");
        // The added digits would multiply the number by a power of ten, so the exponent drops by
        // their count: "75e-2" with 001 added becomes "75001e-5", just above 0.75.
        text = text.substr(0, text.find('e')) + "e" +
               std::to_string(std::stoi(text.substr(text.find('e') + 1)) - int(text.find('e') - e));
        break;
    case 1: // a hair below: the last digit lowered
        // A last digit of 0 is left alone, since lowering it would need a borrow.
        if (text[e - 1] > '0')
            --text[e - 1];
        break;
    default: break;
    }
    return text;
}

std::string largestExtendedLimit()
{
    // Builds (2^65 - 1) × 2^16319, halfway between the largest extended value and 2^16384; as a
    // tie it already rounds out of range. Its 65 one bits exceed a 64-bit integer, so 63 come
    // first and two are added.
    Natural limit((std::uint64_t(1) << 63) - 1);
    limit.ShiftLeft(2);
    limit.MultiplyAdd(1, 3);
    limit.ShiftLeft(16319);
    return limit.DecimalDigits();
}

// Around the point from which a text is too large even for the extended format.
std::string overflowEdgeText(Random &random, const std::string &limit)
{
    std::string digits = limit;
    // Changes a run of digits that begins within the last 40, so the number stays close to the
    // limit.
    const std::size_t from = digits.size() - 1 - random() % 40;
    for (std::size_t i = from; i < digits.size() && random() % 4; ++i)
        digits[i] = char('0' + random() % 10);
    if (random() % 2)
        digits += "." + randomDigits(random, random() % 30);
    return digits;
}

TEST(ExtendedAgainstHardware, DecimalTextsReadLikeTheCLibrary)
{
    SKIP_WITHOUT_HARDWARE_EXTENDED();
    Random random(4932);
    const std::string limit = largestExtendedLimit();
    // The two texts near 2.47e-324 lie just below and just above half the smallest subnormal
    // double, so one reads as zero and the other as that subnormal.
    std::vector<std::string> fixed{limit, "1.18973149535723176502e4932", "2.4703282292062327e-324",
                                   "2.4703282292062328e-324",
                                   "50.00499999999999900524016993585973"
                                   "97804260253906251"};
    int mismatches = 0;
    int cases = 0;
    const auto check = [&](std::string text) {
        if (random() % 4 == 0)
            text.insert(0, "-");
        ++cases;
        const double expected = hardwareParse(text);
        const double got = ParseNumber(text, fallback, pointFormat);
        if (!sameDouble(got, expected) && ++mismatches <= 5)
            ADD_FAILURE() << "\"" << text.substr(0, 200) << (text.size() > 200 ? "…" : "")
                          << "\" gave " << got << ", the C library " << expected;
    };
    for (const auto &text : fixed)
        check(text);
    // One generator feeds the loops in turn, so changing a count here changes the texts of those
    // after it.
    for (int i = 0; i < 200000 / scale; ++i)
        check(shortText(random));
    for (int i = 0; i < 50000 / scale; ++i)
        check(boundaryText(random));
    for (int i = 0; i < 1000 / scale; ++i)
        check(overflowEdgeText(random, limit));
    for (int i = 0; i < 300 / scale; ++i) // long texts of any digits
        check("0." + randomDigits(random, 1000 + random() % 20000) + "e" +
              std::to_string(int(random() % 700) - 350));
    EXPECT_EQ(mismatches, 0) << "of " << cases << " texts";
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// The 18 significant digits the display rounds from, as the C++ library writes them.
DecimalDigits libraryDigits(double magnitude)
{
    char buffer[64];
    // 17 places after the point and the digit before it make 18. to_chars writes no closing zero,
    // so the string is built from the two pointers.
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17)
            .ptr;
    const std::string text(buffer, end);
    const auto e = text.find('e');
    // Joins the digits on either side of the point: from "1.25e-01", with e at 4, it takes "1" and
    // the 2 characters from position 2.
    DecimalDigits result{text.substr(0, 1) + text.substr(2, e - 2), 0};
    result.exponent = std::stoi(text.substr(e + 1));
    return result;
}

TEST(ExtendedAgainstHardware, EighteenDigitsLikeTheLibrary)
{
    SKIP_WITHOUT_HARDWARE_EXTENDED();
    Random random(18);
    int mismatches = 0;
    for (int i = 0; i < 400000 / scale; ++i) {
        // Short binary fractions end exactly on a half at the 19th digit now and then.
        double value = i % 4 == 0 ? randomDouble(random)
                                  : std::ldexp(double(random() % (1 << 24)), -int(random() % 80));
        value = std::fabs(value);
        // Zero has no first significant digit, and infinity and NaN have no digits to compare.
        if (!std::isfinite(value) || value == 0)
            continue;
        const DecimalDigits got = RoundedDigits(value, 18);
        const DecimalDigits expected = libraryDigits(value);
        if ((got.digits != expected.digits || got.exponent != expected.exponent) &&
            ++mismatches <= 5)
            ADD_FAILURE() << value << ": " << got.digits << "e" << got.exponent << ", library "
                          << expected.digits << "e" << expected.exponent;
    }
    EXPECT_EQ(mismatches, 0);
}
#endif

} // namespace
