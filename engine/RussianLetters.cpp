// Case of Latin and Cyrillic letters, code point by code point.
#include "RussianLetters.h"

namespace {

// The code point at `at` and its length in bytes; a byte that starts no two-byte sequence is
// passed on as it is (the letters changed here all take one or two bytes).
struct TCodePoint {
    char32_t Code;
    std::size_t Length;
};

TCodePoint codePointAt(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead >= 0xC0 && lead < 0xE0 && at + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[at + 1]);
        if ((next & 0xC0) == 0x80)
            return {char32_t((lead & 0x1F) << 6 | (next & 0x3F)), 2};
    }
    return {char32_t(0xFFFFFFFF), 1};
}

char32_t lower(char32_t c)
{
    if (c >= U'А' && c <= U'Я')
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) // Ё and the other capitals before А
        return c + 0x50;
    return c;
}

char32_t upper(char32_t c)
{
    if (c >= U'а' && c <= U'я')
        return c - 0x20;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    return c;
}

// A code point below U+0800 written back at `out`; every change here keeps a code point of one
// or two bytes below U+0800, and never makes it longer (an overlong form gets its short one).
std::size_t putShortUtf8(std::string &text, std::size_t out, char32_t code)
{
    if (code < 0x80) {
        text[out] = char(code);
        return out + 1;
    }
    text[out] = char(0xC0 | (code >> 6));
    text[out + 1] = char(0x80 | (code & 0x3F));
    return out + 2;
}

// Written over a copy of the text, as no change makes it longer: a new string built a byte at a
// time cost most of the time of splitting partners' names.
template <typename Change> std::string changed(std::string_view text, Change change)
{
    std::string result(text);
    std::size_t out = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char byte = text[at];
        if (static_cast<unsigned char>(byte) < 0x80) {
            result[out++] = char(change(char32_t(byte), at));
            ++at;
            continue;
        }
        const TCodePoint point = codePointAt(text, at);
        if (point.Code == char32_t(0xFFFFFFFF))
            result[out++] = byte;
        else
            out = putShortUtf8(result, out, change(point.Code, at));
        at += point.Length;
    }
    result.resize(out);
    return result;
}

char32_t asciiLower(char32_t c)
{
    return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
}

char32_t asciiUpper(char32_t c)
{
    return c >= 'a' && c <= 'z' ? c - 0x20 : c;
}

} // namespace

std::string LowerCase(std::string_view text)
{
    return changed(text, [](char32_t c, std::size_t) { return lower(asciiLower(c)); });
}

std::string UpperCase(std::string_view text)
{
    return changed(text, [](char32_t c, std::size_t) { return upper(asciiUpper(c)); });
}

std::string CapitalisedWord(std::string_view word)
{
    return changed(word, [](char32_t c, std::size_t at) {
        return at == 0 ? upper(asciiUpper(c)) : lower(asciiLower(c));
    });
}

bool HasCyrillic(std::string_view text)
{
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte == 0xD0 || byte == 0xD1)
            return true;
    }
    return false;
}
