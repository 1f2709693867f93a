// Texts put together at compile time from a pattern whose "{name}" marks stand for whole numbers,
// so that a built-in text states a rule's figure without a copy of it typed by hand.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

struct TNamedFigure {
    std::string_view Name;
    int Value; // not negative
};

namespace FiguredTextDetail {

// Writes the decimal digits to `out` unless it is null; gives their count.
constexpr std::size_t spell(int value, char *out)
{
    if (value < 0)
        throw "a figure in a text is never negative"; // not a constant: the build stops here
    char reversed[16]{};
    std::size_t count = 0;
    do {
        reversed[count++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (std::size_t i = 0; out != nullptr && i < count; ++i)
        out[i] = reversed[count - 1 - i];
    return count;
}

template <std::size_t N>
constexpr int valueOf(std::string_view name, const std::array<TNamedFigure, N> &figures)
{
    for (const TNamedFigure &figure : figures)
        if (figure.Name == name)
            return figure.Value;
    throw "a text names a figure it is not given"; // not a constant: the build stops here
}

// Writes the pattern with its marks spelled out to `out` unless it is null; gives its length.
template <std::size_t N>
constexpr std::size_t fill(std::string_view pattern, const std::array<TNamedFigure, N> &figures,
                           char *out)
{
    std::size_t size = 0;
    for (std::size_t at = 0; at < pattern.size();) {
        if (pattern[at] != '{') {
            if (out != nullptr)
                out[size] = pattern[at];
            ++size;
            ++at;
            continue;
        }
        const std::size_t close = pattern.find('}', at);
        const int value = valueOf(pattern.substr(at + 1, close - at - 1), figures);
        size += spell(value, out == nullptr ? nullptr : out + size);
        at = close + 1;
    }
    return size;
}

} // namespace FiguredTextDetail

// The pattern with every "{name}" replaced by the digits of that figure, as a constant.
template <const std::string_view &Pattern, const auto &Figures> struct TFiguredText {
    static constexpr std::size_t Size = FiguredTextDetail::fill(Pattern, Figures, nullptr);
    static constexpr std::array<char, Size> Chars = [] {
        std::array<char, Size> chars{};
        FiguredTextDetail::fill(Pattern, Figures, chars.data());
        return chars;
    }();
    static constexpr std::string_view Text{Chars.data(), Size};
};
