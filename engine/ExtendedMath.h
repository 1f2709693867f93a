// Arithmetic at a 64-bit significand, rounded to a double where a result is kept.
#pragma once

#include <cstdint>

// Amounts are formed at this precision and rounded once, when stored or shown,
// so that a product lying near half a cent rounds the same way every time.
// The format is the x87 extended one (64-bit significand, exponents -16382 to
// 16383, gradual underflow), done in integers so that every processor and
// compiler gives the same bits. Every operation rounds to nearest, ties to even.
class Extended
{
public:
    enum class Kind : std::uint8_t { Zero, Finite, Infinity, NaN };

    constexpr Extended() = default;
    Extended(double value);
    Extended(int value);

    // The value significand × 2^(exponent − 63), rounded to the extended format;
    // the significand need not be normalised.
    static Extended FromParts(bool negative, std::uint64_t significand, int exponent);
    // The value (high:low, and a nonzero rest below it when `sticky`) ×
    // 2^(exponent − 127), rounded to the extended format.
    static Extended FromWideParts(bool negative, std::uint64_t high, std::uint64_t low, bool sticky,
                                  int exponent);

    Kind kind() const { return kind_; }
    bool negative() const { return negative_; }
    // Normalised (top bit set) for a finite value.
    std::uint64_t significand() const { return significand_; }
    // Power of two of the significand's top bit.
    int exponent() const { return exponent_; }

    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);
    friend Extended operator-(Extended a);

private:
    Kind kind_ = Kind::Zero;
    bool negative_ = false;
    std::uint64_t significand_ = 0;
    int exponent_ = 0;
};

// The nearest double; beyond the double range infinity with the value's sign,
// as masked overflow gives, and below it zero with the value's sign.
double ToDouble(Extended value);

// The nearest whole number, halves to even; for magnitudes below 2^63.
std::int64_t NearestInteger(Extended value);
