// The bits of a double and back, for the integer arithmetic of the number rules.
#pragma once

#include <cstdint>
#include <cstring>

// memcpy rather than std::bit_cast: the C++ library of the WebAssembly build
// has no bit_cast, and compilers turn either into a plain move.
inline std::uint64_t BitsOf(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline double DoubleFromBits(std::uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
