// Telling the encoding of a user's text file by its byte order mark and its bytes.
#include "TextEncoding.h"

#include "Utf8.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// Windows-1251 from 0x80 to 0xBF; 0x98 stands for no character. From 0xC0 on the letters
// А to я follow in order from U+0410.
constexpr std::array<char16_t, 64> windows1251Upper{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0,      0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view utf16LittleMark = "\xFF\xFE";
constexpr std::string_view utf16BigMark = "\xFE\xFF";

std::size_t lineAt(std::string_view text, std::size_t at)
{
    return std::size_t(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n')) + 1;
}

std::string atLine(std::string_view text, std::size_t at, const std::string &reason)
{
    return "Строка " + std::to_string(lineAt(text, at)) + ": " + reason;
}

TDecodedTextFile refused(std::string_view reason)
{
    TDecodedTextFile file;
    file.Error = std::string(reason);
    return file;
}

// Control characters that text files hold: tab, line ends, form feed, escape, and the end mark
// of old DOS files. A null or any other is binary data.
bool isTextByte(unsigned char byte)
{
    return byte >= 0x20 || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' ||
           byte == '\r' || byte == 0x1A || byte == 0x1B;
}

bool isText(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return isTextByte(static_cast<unsigned char>(c)); });
}

// UTF-16 after its byte order mark; false for an odd number of bytes or a lone surrogate.
bool decodeUtf16(std::string_view bytes, bool bigEndian, std::string &text)
{
    if (bytes.size() % 2 != 0)
        return false;
    text.reserve(bytes.size());
    char32_t high = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        const char32_t unit =
            bigEndian ? char32_t(first << 8 | second) : char32_t(second << 8 | first);
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (high == 0)
                return false;
            AppendUtf8(text, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
            high = 0;
        } else if (high != 0) {
            return false;
        } else if (unit >= 0xD800 && unit <= 0xDBFF) {
            high = unit;
        } else {
            AppendUtf8(text, unit);
        }
    }
    return high == 0;
}

// Windows-1251; where it holds the one byte that is no character there, npos otherwise.
std::size_t decodeWindows1251(std::string_view bytes, std::string &text)
{
    text.reserve(bytes.size() * 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80)
            text += char(byte);
        else if (byte >= 0xC0)
            AppendUtf8(text, 0x0410 + (byte - 0xC0));
        else if (const char16_t code = windows1251Upper[byte - 0x80]; code != 0)
            AppendUtf8(text, code);
        else
            return i;
    }
    return std::string_view::npos;
}

constexpr std::string_view noText =
    "Это не текстовый файл: в нём двоичные данные, как в картинке или архиве.";
constexpr std::string_view saveAsUtf8 = "сохраните файл в кодировке UTF-8.";

TDecodedTextFile withoutMark(std::string_view bytes)
{
    TDecodedTextFile file;
    if (IsValidUtf8(bytes)) {
        file.Text = std::string(bytes);
        return file;
    }
    file.Encoding = TTextEncoding::Windows1251;
    if (const std::size_t bad = decodeWindows1251(bytes, file.Text); bad != std::string_view::npos)
        return refused(
            atLine(bytes, bad,
                   "текст не в кодировке UTF-8 и не в Windows-1251; " + std::string(saveAsUtf8)));
    return file;
}

TDecodedTextFile decoded(std::string_view bytes)
{
    if (bytes.starts_with(utf8Mark)) {
        const std::string_view text = bytes.substr(utf8Mark.size());
        if (const std::size_t bad = FirstInvalidUtf8(text); bad != std::string_view::npos)
            return refused(
                atLine(text, bad, "текст не в кодировке UTF-8; " + std::string(saveAsUtf8)));
        return {std::string(text), TTextEncoding::Utf8, true, {}};
    }
    if (bytes.starts_with(utf16LittleMark) || bytes.starts_with(utf16BigMark)) {
        const bool bigEndian = bytes.starts_with(utf16BigMark);
        TDecodedTextFile file;
        file.Encoding =
            bigEndian ? TTextEncoding::Utf16BigEndian : TTextEncoding::Utf16LittleEndian;
        file.ByteOrderMark = true;
        if (!decodeUtf16(bytes.substr(2), bigEndian, file.Text))
            return refused("Текст в кодировке UTF-16 с ошибками; " + std::string(saveAsUtf8));
        return file;
    }
    return withoutMark(bytes);
}

} // namespace

TDecodedTextFile DecodeTextFile(std::string_view bytes)
{
    // UTF-16 is checked once decoded, anything else on its bytes: a picture is binary whatever
    // its bytes would read as.
    const bool utf16 = bytes.starts_with(utf16LittleMark) || bytes.starts_with(utf16BigMark);
    if (!utf16 && !isText(bytes))
        return refused(noText);
    TDecodedTextFile file = decoded(bytes);
    if (utf16 && file.Error.empty() && !isText(file.Text))
        return refused(noText);
    return file;
}
