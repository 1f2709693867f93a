// Strict UTF-8: checking, counting and writing code points.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Where the first byte that is no strict UTF-8 stands (overlong forms, surrogates and code
// points above U+10FFFF are not), or npos.
std::size_t FirstInvalidUtf8(std::string_view text);
inline bool IsValidUtf8(std::string_view text)
{
    return FirstInvalidUtf8(text) == std::string_view::npos;
}

// The number of code points of valid UTF-8.
std::size_t Utf8Length(std::string_view text);

void AppendUtf8(std::string &text, char32_t code);
