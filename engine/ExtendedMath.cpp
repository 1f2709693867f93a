// Arithmetic at a 64-bit significand, rounded to a double where a result is kept.
#include "ExtendedMath.h"

#include "DoubleBits.h"

#include <bit>
#include <limits>
#include <utility>

namespace {

using std::uint64_t;

constexpr int ExtendedPrecision = 64;
constexpr int ExtendedMinExponent = -16382;
constexpr int ExtendedMaxExponent = 16383;
constexpr int DoublePrecision = 53;
constexpr int DoubleMinExponent = -1022;
constexpr int DoubleMaxExponent = 1023;
constexpr uint64_t TopBit = uint64_t(1) << 63;

// A 128-bit intermediate result: hi, then lo, and whether anything nonzero
// lies below lo.
struct Wide {
    uint64_t hi = 0;
    uint64_t lo = 0;
    bool sticky = false;
};

// Schoolbook multiplication on 32-bit halves: each partial product fits in 64 bits, and the two
// cross products straddle hi and lo.
Wide multiplyFull(uint64_t a, uint64_t b)
{
    const uint64_t aLow = a & 0xFFFFFFFF, aHigh = a >> 32;
    const uint64_t bLow = b & 0xFFFFFFFF, bHigh = b >> 32;
    const uint64_t lowLow = aLow * bLow;
    const uint64_t highLow = aHigh * bLow;
    const uint64_t lowHigh = aLow * bHigh;
    const uint64_t highHigh = aHigh * bHigh;
    // Three terms below 2^32 cannot overflow here; what exceeds 32 bits is the carry into hi.
    const uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFF) + (lowHigh & 0xFFFFFFFF);
    return {highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & 0xFFFFFFFF), false};
}

// Shifts left until the top bit of hi is set; returns how far.
int normalise(Wide &w)
{
    // At least one of the halves must be nonzero: for an all-zero value the shift would be 128,
    // and the shift of lo below would be by 64, which is undefined. Callers subtract the returned
    // distance from their exponent to keep the value unchanged.
    const int shift = w.hi != 0 ? std::countl_zero(w.hi) : 64 + std::countl_zero(w.lo);
    if (shift >= 64) {
        w.hi = w.lo << (shift - 64);
        w.lo = 0;
    } else if (shift > 0) {
        w.hi = (w.hi << shift) | (w.lo >> (64 - shift));
        w.lo <<= shift;
    }
    return shift;
}

// Shifts right by 0 to 127 bits, keeping what falls out as sticky.
Wide shiftRight(Wide w, int shift)
{
    // A zero shift needs its own exit, since the next branch would otherwise shift by 64, which
    // C++ leaves undefined.
    if (shift == 0)
        return w;
    if (shift < 64) {
        w.sticky = w.sticky || (w.lo << (64 - shift)) != 0;
        w.lo = (w.lo >> shift) | (w.hi << (64 - shift));
        w.hi >>= shift;
    } else if (shift < 128) {
        const int rest = shift - 64;
        w.sticky = w.sticky || w.lo != 0 || (rest > 0 && (w.hi << (64 - rest)) != 0);
        w.lo = w.hi >> rest;
        w.hi = 0;
    } else {
        // Addition passes the plain difference of two exponents, which can be in the thousands, so
        // a far smaller operand shrinks to the sticky flag alone.
        w.sticky = w.sticky || w.hi != 0 || w.lo != 0;
        w.hi = w.lo = 0;
    }
    return w;
}

struct Rounded {
    bool zero = true;
    uint64_t significand = 0; // normalised unless zero
    int exponent = 0;
};

// Rounds the exact value w × 2^(exponent − 127) (w normalised) to `precision`
// bits, fewer below `minExponent` (gradual underflow), ties to even.
Rounded roundTo(const Wide &w, int exponent, int precision, int minExponent)
{
    // Below minExponent the smallest step stays fixed, so each power of two lost costs one bit.
    // For a double, exponent -1024 is two below -1022 and leaves 51 of the 53 bits.
    int keep = precision;
    if (exponent < minExponent)
        keep -= minExponent - exponent;
    // The value is under half of the smallest step, so it rounds to zero; the caller puts the sign
    // back.
    if (keep < 0)
        return {};
    if (keep == 0) { // the value lies in [half, one) of the smallest step
        const bool aboveHalf = (w.hi << 1) != 0 || w.lo != 0 || w.sticky;
        if (!aboveHalf)
            return {};
        // Rounding up gives exactly one smallest step, whose top bit is one power higher than that
        // of the value. An exact half went to zero above, the even neighbour.
        return {false, TopBit, exponent + 1};
    }
    uint64_t kept = keep == 64 ? w.hi : w.hi >> (64 - keep);
    bool roundBit, rest;
    if (keep == 64) {
        roundBit = (w.lo >> 63) != 0;
        rest = (w.lo << 1) != 0 || w.sticky;
    } else {
        roundBit = ((w.hi >> (63 - keep)) & 1) != 0;
        // The guard on keep avoids a shift by 64. With keep at 53, bit 10 of hi is the round bit
        // and bits 0 to 9 belong to the rest.
        rest = (keep < 63 && (w.hi << (keep + 1)) != 0) || w.lo != 0 || w.sticky;
    }
    // Above half goes up, and exactly half goes up only from an odd kept value: 5 and a half
    // becomes 6, 4 and a half stays 4.
    if (roundBit && (rest || (kept & 1))) {
        ++kept;
        // The increment can carry out of all kept bits: at 64 bits it wraps to 0, at fewer it
        // reaches 2^keep. Either way the value is now a power of two, so the top bit is restored
        // and the exponent goes up, which is why callers test for overflow after rounding.
        if (keep == 64 ? kept == 0 : kept == (uint64_t(1) << keep)) {
            kept = uint64_t(1) << (keep - 1);
            ++exponent;
        }
    }
    return {false, kept << (64 - keep), exponent};
}

// A normalised significand that needs no rounding at this exponent.
bool representable(uint64_t significand, int exponent)
{
    if (exponent > ExtendedMaxExponent)
        return false;
    if (exponent >= ExtendedMinExponent)
        return true;
    const int lostBits = ExtendedMinExponent - exponent; // gradual underflow
    // Exponents below the minimum are allowed only if the bits under the smallest step are already
    // zero. Two below the minimum, for example, the lowest two bits must be clear.
    return lostBits < 64 && (significand & ((uint64_t(1) << lostBits) - 1)) == 0;
}

bool magnitudeBelow(const Extended &a, const Extended &b)
{
    // Comparing exponents first is valid only because both significands are normalised, including
    // those of values in the gradual underflow range.
    return a.exponent() != b.exponent() ? a.exponent() < b.exponent()
                                        : a.significand() < b.significand();
}

Extended nan()
{
    return Extended(std::numeric_limits<double>::quiet_NaN());
}

Extended infinity(bool negative)
{
    const double inf = std::numeric_limits<double>::infinity();
    return Extended(negative ? -inf : inf);
}

Extended zero(bool negative)
{
    return Extended(negative ? -0.0 : 0.0);
}

// The extended value of an exact result w × 2^(exponent − 127), w normalised.
Extended fromWide(bool negative, const Wide &w, int exponent)
{
    const Rounded r = roundTo(w, exponent, ExtendedPrecision, ExtendedMinExponent);
    if (r.zero)
        return zero(negative);
    if (r.exponent > ExtendedMaxExponent)
        return infinity(negative);
    // FromParts and fromWide call each other, but this call ends there: a rounded significand
    // within the exponent limit passes representable and is stored as it is.
    return Extended::FromParts(negative, r.significand, r.exponent);
}

// Both finite and nonzero; b's sign already the one to add.
Extended addFinite(Extended a, Extended b, bool bNegative)
{
    bool aNegative = a.negative();
    // The larger magnitude goes first, so the subtraction below cannot go negative and the result
    // takes that operand's sign. The signs are swapped along with the values because bNegative may
    // differ from b's own sign.
    if (magnitudeBelow(a, b)) {
        std::swap(a, b);
        std::swap(aNegative, bNegative);
    }
    Wide big{a.significand(), 0, false};
    Wide small = shiftRight({b.significand(), 0, false}, a.exponent() - b.exponent());
    // What fell out only matters as a nonzero bit below the round bit.
    small.lo |= small.sticky ? 1 : 0;
    int exponent = a.exponent();
    Wide sum;
    if (aNegative == bNegative) {
        sum.lo = big.lo + small.lo;
        const uint64_t carryIn = sum.lo < big.lo ? 1 : 0;
        sum.hi = big.hi + small.hi + carryIn;
        const bool carryOut = sum.hi < big.hi || (sum.hi == big.hi && carryIn);
        // The true sum has 129 bits. Shifting right by one makes room for the lost carry, which is
        // put back as the top bit, and the bit that falls out is kept as sticky.
        if (carryOut) {
            sum = shiftRight(sum, 1);
            sum.hi |= TopBit;
            ++exponent;
        }
    } else {
        sum.lo = big.lo - small.lo;
        sum.hi = big.hi - small.hi - (big.lo < small.lo ? 1 : 0);
        if (sum.hi == 0 && sum.lo == 0)
            return zero(false); // an exact cancellation is +0 when rounding to nearest
    }
    exponent -= normalise(sum);
    sum.lo |= sum.sticky ? 1 : 0;
    sum.sticky = false;
    return fromWide(aNegative, sum, exponent);
}

Extended add(Extended a, Extended b, bool bNegative)
{
    using Kind = Extended::Kind;
    // The order of these tests matters: NaN wins over everything, then infinities, then zeros, so
    // that addFinite sees only finite nonzero operands.
    if (a.kind() == Kind::NaN || b.kind() == Kind::NaN)
        return nan();
    if (a.kind() == Kind::Infinity) {
        if (b.kind() == Kind::Infinity && a.negative() != bNegative)
            return nan();
        return a;
    }
    if (b.kind() == Kind::Infinity)
        return infinity(bNegative);
    // Two zeros sum to -0 only when both count as negative; a zero added to anything else leaves a
    // unchanged.
    if (b.kind() == Kind::Zero)
        return a.kind() == Kind::Zero ? zero(a.negative() && bNegative) : a;
    // The result is b rebuilt with the sign to add, because for a subtraction that is the opposite
    // of its own.
    if (a.kind() == Kind::Zero)
        return Extended::FromParts(bNegative, b.significand(), b.exponent());
    return addFinite(a, b, bNegative);
}

// The quotient a / b of two significands as 67 bits, and whether a remainder
// is left.
Wide divideSignificands(uint64_t a, uint64_t b)
{
    Wide q;
    uint64_t remainder = a;
    bool remainderTop = false; // bit 64 of the remainder
    // Long division, one bit a round. Both significands have the top bit set, so the quotient lies
    // between 1/2 and 2 and its first bit may be 0; 67 rounds still leave 66 significant bits,
    // enough for 64 kept ones, the round bit and one more.
    for (int i = 0; i < 67; ++i) {
        // The doubled remainder can need 65 bits. When its top bit is set it exceeds b for
        // certain, and the wrapping subtraction still gives the right 64-bit remainder.
        const bool bit = remainderTop || remainder >= b;
        if (bit)
            remainder -= b;
        q.hi = (q.hi << 1) | (q.lo >> 63);
        q.lo = (q.lo << 1) | (bit ? 1 : 0);
        remainderTop = (remainder >> 63) != 0;
        remainder <<= 1;
    }
    q.sticky = remainder != 0 || remainderTop;
    return q;
}

} // namespace

Extended::Extended(double value)
{
    // Every double fits the wider format exactly, so nothing is rounded. A zero matches none of
    // the branches and keeps the default kind, with its sign already stored.
    const uint64_t bits = BitsOf(value);
    negative_ = (bits >> 63) != 0;
    const int biased = int((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t(1) << 52) - 1);
    if (biased == 0x7FF) {
        kind_ = fraction != 0 ? Kind::NaN : Kind::Infinity;
    } else if (biased != 0) {
        kind_ = Kind::Finite;
        // The hidden leading 1 is made explicit and moved from bit 52 to bit 63.
        significand_ = (fraction | (uint64_t(1) << 52)) << 11;
        exponent_ = biased - 1023;
    } else if (fraction != 0) {
        kind_ = Kind::Finite;
        const int leadingZeros = std::countl_zero(fraction);
        significand_ = fraction << leadingZeros;
        // Subnormal doubles count units of 2^-1074 and are normalised here: a fraction of 1 has 63
        // leading zeros and gets exponent -1074.
        exponent_ = -1074 + (63 - leadingZeros);
    }
}

Extended::Extended(int value)
{
    if (value == 0)
        return;
    negative_ = value < 0;
    // Widening before negating in unsigned arithmetic keeps the lowest int valid, whose magnitude
    // does not fit in an int. Exponent 63 makes the significand count in ones: 3 is shifted by 62
    // and ends with exponent 1, that is 1.5 × 2.
    const uint64_t magnitude = negative_ ? uint64_t(0) - uint64_t(std::int64_t(value)) : value;
    *this = FromParts(negative_, magnitude, 63);
}

Extended Extended::FromParts(bool negative, uint64_t significand, int exponent)
{
    Extended result;
    result.negative_ = negative;
    if (significand == 0)
        return result;
    const int leadingZeros = std::countl_zero(significand);
    // Values that already fit skip the rounding, which also ends the call that comes back from
    // fromWide.
    if (leadingZeros == 0 && representable(significand, exponent)) {
        result.kind_ = Kind::Finite;
        result.significand_ = significand;
        result.exponent_ = exponent;
        return result;
    }
    Wide w{significand << leadingZeros, 0, false};
    return fromWide(negative, w, exponent - leadingZeros);
}

Extended Extended::FromWideParts(bool negative, uint64_t high, uint64_t low, bool sticky,
                                 int exponent)
{
    Wide w{high, low, false};
    // normalise needs a set bit, so an empty pair leaves here first, whatever sticky says.
    if (high == 0 && low == 0)
        return zero(negative);
    exponent -= normalise(w);
    // The flag is merged after the shift, so it stays at the very bottom instead of being moved up
    // with the other bits.
    w.lo |= sticky ? 1 : 0;
    return fromWide(negative, w, exponent);
}

Extended operator+(Extended a, Extended b)
{
    return add(a, b, b.negative());
}

Extended operator-(Extended a, Extended b)
{
    return add(a, b, !b.negative());
}

Extended operator-(Extended a)
{
    a.negative_ = !a.negative_;
    return a;
}

Extended operator*(Extended a, Extended b)
{
    using Kind = Extended::Kind;
    const bool negative = a.negative() != b.negative();
    if (a.kind() == Kind::NaN || b.kind() == Kind::NaN)
        return nan();
    if (a.kind() == Kind::Infinity || b.kind() == Kind::Infinity) {
        if (a.kind() == Kind::Zero || b.kind() == Kind::Zero)
            return nan();
        return infinity(negative);
    }
    if (a.kind() == Kind::Zero || b.kind() == Kind::Zero)
        return zero(negative);
    Wide product = multiplyFull(a.significand(), b.significand());
    // The product of two normalised significands is at least 2^126, so the shift is 0 or 1. For 1
    // × 1 it is 1 and the exponent is 0; for 1.5 × 1.5 = 2.25 it is 0 and the exponent is 1.
    const int exponent = a.exponent() + b.exponent() + 1 - normalise(product);
    return fromWide(negative, product, exponent);
}

Extended operator/(Extended a, Extended b)
{
    using Kind = Extended::Kind;
    const bool negative = a.negative() != b.negative();
    if (a.kind() == Kind::NaN || b.kind() == Kind::NaN)
        return nan();
    // Infinity over infinity and zero over zero have no value and give NaN; a finite nonzero value
    // over zero gives infinity with the combined sign.
    if (a.kind() == Kind::Infinity)
        return b.kind() == Kind::Infinity ? nan() : infinity(negative);
    if (b.kind() == Kind::Infinity)
        return zero(negative);
    if (b.kind() == Kind::Zero)
        return a.kind() == Kind::Zero ? nan() : infinity(negative);
    if (a.kind() == Kind::Zero)
        return zero(negative);
    Wide quotient = divideSignificands(a.significand(), b.significand());
    // The quotient's bit 66 stands for 2^0 of a.significand / b.significand.
    const int exponent = a.exponent() - b.exponent() + 127 - 66 - normalise(quotient);
    quotient.lo |= quotient.sticky ? 1 : 0;
    quotient.sticky = false;
    return fromWide(negative, quotient, exponent);
}

double ToDouble(Extended value)
{
    const double sign = value.negative() ? -1.0 : 1.0;
    switch (value.kind()) {
    case Extended::Kind::Zero: return sign * 0.0;
    case Extended::Kind::Infinity: return sign * std::numeric_limits<double>::infinity();
    case Extended::Kind::NaN: return std::numeric_limits<double>::quiet_NaN();
    case Extended::Kind::Finite: break;
    }
    const Rounded r = roundTo({value.significand(), 0, false}, value.exponent(), DoublePrecision,
                              DoubleMinExponent);
    if (r.zero)
        return sign * 0.0;
    if (r.exponent > DoubleMaxExponent)
        return sign * std::numeric_limits<double>::infinity();
    uint64_t bits = value.negative() ? TopBit : 0;
    // The hidden bit is masked off for a normal double. A subnormal one has no hidden bit, so its
    // significand is shifted down to units of 2^-1074: exponent -1023 shifts by 12, -1074 by 63. A
    // value rounded up to 2^-1022 takes the normal path.
    if (r.exponent >= DoubleMinExponent)
        bits |= (uint64_t(r.exponent + 1023) << 52) |
                ((r.significand >> 11) & ((uint64_t(1) << 52) - 1));
    else
        bits |= r.significand >> (-1011 - r.exponent);
    return DoubleFromBits(bits);
}

std::int64_t NearestInteger(Extended value)
{
    // NaN and infinities give 0 too, as do magnitudes below one half.
    if (value.kind() != Extended::Kind::Finite || value.exponent() < -1)
        return 0;
    const uint64_t significand = value.significand();
    uint64_t whole;
    if (value.exponent() == -1) {
        whole = significand != TopBit ? 1 : 0; // exactly one half goes to even zero
    } else if (value.exponent() >= 63) {
        whole = significand;
    } else {
        // The shift is 1 to 63 here, so half is always a valid bit. For 2.5 the exponent is 1 and
        // the shift 62: whole is 2, rest equals half, and the even 2 stays; 3.5 goes to 4.
        const int shift = 63 - value.exponent();
        whole = significand >> shift;
        const uint64_t rest = significand & ((uint64_t(1) << shift) - 1);
        const uint64_t half = uint64_t(1) << (shift - 1);
        if (rest > half || (rest == half && (whole & 1)))
            ++whole;
    }
    const auto magnitude = static_cast<std::int64_t>(whole);
    return value.negative() ? -magnitude : magnitude;
}
