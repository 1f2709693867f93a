// Whole numbers of any size, just enough for exact decimal conversions.
#include "Natural.h"

#include <algorithm>
#include <bit>

namespace {

// The largest power of ten that fits a limb: MultiplyByPowerOfTen takes nine powers in one pass
// with it, and DecimalDigits splits off nine digits.
constexpr std::uint32_t Billion = 1000000000;

} // namespace

Natural::Natural(std::uint64_t value)
{
    // Zero leaves limbs_ empty, which is what IsZero tests; 2^32 becomes the limbs {0, 1}.
    for (; value != 0; value >>= 32)
        limbs_.push_back(static_cast<std::uint32_t>(value));
}

void Natural::trim()
{
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}

void Natural::MultiplyAdd(std::uint32_t factor, std::uint32_t addend)
{
    std::uint64_t carry = addend;
    for (auto &limb : limbs_) {
        // This cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is below 2^64, and the carry it leaves
        // fits 32 bits again.
        const std::uint64_t product = std::uint64_t(limb) * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    // For a zero number the loop does not run, and the addend becomes the first limb here.
    if (carry != 0)
        limbs_.push_back(static_cast<std::uint32_t>(carry));
    // A factor of 0 leaves zero limbs, which must go.
    trim();
}

void Natural::MultiplyByPowerOfTen(int power)
{
    static constexpr std::uint32_t small[] = {1,      10,      100,      1000,     10000,
                                              100000, 1000000, 10000000, 100000000};
    // A power of 20 takes two passes by Billion and one by small[2], which is 100.
    for (; power >= 9; power -= 9)
        MultiplyAdd(Billion);
    if (power > 0)
        MultiplyAdd(small[power]);
}

void Natural::MultiplyByPowerOfFive(int power)
{
    // 5^13 is the largest power of five below 2^32, so the rest, at most 5^12, fits too.
    constexpr std::uint32_t fiveTo13 = 1220703125;
    for (; power >= 13; power -= 13)
        MultiplyAdd(fiveTo13);
    std::uint32_t rest = 1;
    for (; power > 0; --power)
        rest *= 5;
    if (rest != 1)
        MultiplyAdd(rest);
}

void Natural::ShiftLeft(int bits)
{
    // Zero has to return early: the limbs inserted below would make it look non-zero to IsZero.
    if (IsZero() || bits == 0)
        return;
    const int whole = bits / 32, part = bits % 32;
    // With part at 0 the shift by 32 - part would be undefined. A shift by 40 moves the bits by 8
    // here and adds one whole limb below.
    if (part != 0) {
        std::uint32_t carry = 0;
        for (auto &limb : limbs_) {
            const std::uint32_t next = limb >> (32 - part);
            limb = (limb << part) | carry;
            carry = next;
        }
        if (carry != 0)
            limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), whole, 0);
}

void Natural::ShiftRightOne()
{
    std::uint32_t carry = 0;
    // From the top limb down, as the bit that falls off a limb becomes the highest bit of the next
    // lower one.
    for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
        const std::uint32_t next = *limb << 31;
        *limb = (*limb >> 1) | carry;
        carry = next;
    }
    trim();
}

void Natural::Subtract(const Natural &other)
{
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        std::int64_t difference = std::int64_t(limbs_[i]) - borrow;
        if (i < other.limbs_.size())
            difference -= other.limbs_[i];
        // A negative difference takes 2^32 from the next limb: {0, 1} minus {1} gives 0xFFFFFFFF
        // with a borrow, then 1 - 1 = 0 on top, which trim removes.
        borrow = difference < 0 ? 1 : 0;
        limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    trim();
}

std::uint32_t Natural::DivideSmall(std::uint32_t divisor)
{
    std::uint64_t remainder = 0;
    for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
        // The remainder is below the divisor, so the quotient fits one limb. The divisor must not
        // be 0.
        const std::uint64_t current = (remainder << 32) | *limb;
        *limb = static_cast<std::uint32_t>(current / divisor);
        remainder = current % divisor;
    }
    trim();
    return static_cast<std::uint32_t>(remainder);
}

int Natural::BitLength() const
{
    if (IsZero())
        return 0;
    // The top limb is never zero, so this counts only its leading zero bits: for 1 it is 32 - 31 =
    // 1.
    return int(limbs_.size()) * 32 - std::countl_zero(limbs_.back());
}

std::string Natural::DecimalDigits() const
{
    Natural rest = *this;
    std::string reversed;
    while (!rest.IsZero()) {
        std::uint32_t chunk = rest.DivideSmall(Billion);
        // A lower chunk must give all nine digits, zeros included; only the topmost stops at its
        // last non-zero digit. For 1000000005 the first chunk, 5, gives "5" and eight zeros, the
        // next one "1".
        for (int i = 0; i < 9 && (chunk != 0 || !rest.IsZero()); ++i, chunk /= 10)
            reversed += char('0' + chunk % 10);
    }
    return {reversed.rbegin(), reversed.rend()};
}

int Compare(const Natural &a, const Natural &b)
{
    // With no zero limbs on top, the number with more limbs is the larger.
    if (a.limbs_.size() != b.limbs_.size())
        return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;)
        if (a.limbs_[i] != b.limbs_[i])
            return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    return 0;
}
