// Text as Windows programs save it, for the tests of files that users bring.
#pragma once

#include <string>
#include <string_view>

namespace test_encodings {

// The UTF-8 text's code points, one after the other (the tests' texts are valid UTF-8).
inline std::u32string codePoints(std::string_view text)
{
    std::u32string codes;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int i = 1; i < length; ++i)
            code = code << 6 | (static_cast<unsigned char>(text[at + std::size_t(i)]) & 0x3F);
        codes += code;
        at += std::size_t(length);
    }
    return codes;
}

// As a Russian Windows saves the text in its ANSI code page (the tests' texts hold ASCII, the
// Russian alphabet and "№").
inline std::string windows1251(std::string_view text)
{
    std::string bytes;
    for (const char32_t code : codePoints(text)) {
        if (code < 0x80)
            bytes += char(code);
        else if (code >= U'А' && code <= U'я')
            bytes += char(0xC0 + (code - U'А'));
        else if (code == U'ё')
            bytes += '\xB8';
        else if (code == U'Ё')
            bytes += '\xA8';
        else if (code == U'№')
            bytes += '\xB9';
        else if (code == 0xA0)
            bytes += '\xA0';
    }
    return bytes;
}

// As Notepad's "Юникод" saves it: UTF-16 LE with a byte order mark.
inline std::string utf16LittleEndian(std::string_view text)
{
    std::string bytes = "\xFF\xFE";
    for (const char32_t code : codePoints(text)) {
        bytes += char(code & 0xFF);
        bytes += char(code >> 8);
    }
    return bytes;
}

} // namespace test_encodings
