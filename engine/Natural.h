// Whole numbers of any size, just enough for exact decimal conversions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Natural
{
public:
    explicit Natural(std::uint64_t value = 0);

    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend = 0);
    void MultiplyByPowerOfTen(int power);
    void MultiplyByPowerOfFive(int power);
    void ShiftLeft(int bits);
    void ShiftRightOne();
    // Subtracts `other`, which must not be larger.
    void Subtract(const Natural &other);
    // Divides in place and returns the remainder.
    std::uint32_t DivideSmall(std::uint32_t divisor);

    bool IsZero() const { return limbs_.empty(); }
    int BitLength() const;
    // The decimal digits, without leading zeros ("" for zero).
    std::string DecimalDigits() const;

    friend int Compare(const Natural &a, const Natural &b);

private:
    void trim();

    std::vector<std::uint32_t> limbs_; // least significant first, no zero on top
};
