// Text files as Windows saves them: Notepad's "Юникод" (UTF-16 with a byte order mark), ANSI
// (Windows-1251) and UTF-8, and files that are no text at all.
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// UTF-16 as Notepad writes it: the byte order mark, then each unit in the order asked for.
std::string utf16(std::u16string_view text, bool bigEndian = false)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char high = char(unit >> 8), low = char(unit & 0xFF);
        // The braces build a string from exactly two chars, so the zero byte of an ASCII letter is
        // kept: "a" becomes 61 00 in little-endian order and 00 61 in big-endian.
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// The same text in UTF-8 and UTF-16. Its characters also exist in Windows-1251, so the ANSI case
// can expect it whole: ё is B8, № is B9, the dash 97 and € 88.
const std::string greeting = "[Texts]\r\nsGreetThou=Привет, ёж №1 «да» — €\r\n";
const std::u16string greeting16 = u"[Texts]\r\nsGreetThou=Привет, ёж №1 «да» — €\r\n";

TEST(TextEncoding, FilesSavedOnWindowsReadAsTheirText)
{
    struct Case {
        const char *what;
        std::string bytes;
        TTextEncoding encoding;
        bool byteOrderMark;
        std::string text;
    };
    // The mark is reported but is not part of the text. A lone FF is no UTF-8, so it is read as
    // Windows-1251, where it is я. The emoji U+1F600 is stored as the units D83D DE00 and must
    // come back as one character. The ANSI literal is split after B9, or the escape would take the
    // digit 1 as well.
    const Case cases[] = {
        {"UTF-8", greeting, TTextEncoding::Utf8, false, greeting},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF" + greeting, TTextEncoding::Utf8, true,
         greeting},
        {"Notepad's Юникод: UTF-16 LE", utf16(greeting16), TTextEncoding::Utf16LittleEndian, true,
         greeting},
        {"UTF-16 BE", utf16(greeting16, true), TTextEncoding::Utf16BigEndian, true, greeting},
        {"UTF-16 beyond the first plane", utf16(u"😀"), TTextEncoding::Utf16LittleEndian, true, "😀"},
        {"ANSI: Windows-1251",
         "[Texts]\r\nsGreetThou=\xCF\xF0\xE8\xE2\xE5\xF2, \xB8\xE6 \xB9"
         "1 \xAB\xE4\xE0\xBB \x97 \x88\r\n",
         TTextEncoding::Windows1251, false, greeting},
        {"a single Windows-1251 letter among ASCII", "\xFF", TTextEncoding::Windows1251, false,
         "я"},
        {"empty", "", TTextEncoding::Utf8, false, ""},
        {"tabs, form feeds and DOS's end mark", "a\tb\fc\x1a", TTextEncoding::Utf8, false,
         "a\tb\fc\x1a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TDecodedTextFile file = DecodeTextFile(c.bytes);
        EXPECT_EQ(file.Error, "");
        EXPECT_EQ(file.Text, c.text);
        EXPECT_EQ(file.Encoding, c.encoding);
        EXPECT_EQ(file.ByteOrderMark, c.byteOrderMark);
    }
}

TEST(TextEncoding, WhatIsNoTextOrFitsNoEncodingIsRefused)
{
    const std::string noText =
        "Это не текстовый файл: в нём двоичные данные, как в картинке или архиве.";
    struct Case {
        const char *what;
        std::string bytes;
        std::string error;
    };
    // UTF-16 "ab" takes six bytes with its mark; keeping five leaves half of the b. Byte 98 has no
    // character in Windows-1251, so once UTF-8 fails too the file is refused, and the empty line
    // counts in the line number. A UTF-8 mark settles the encoding: ED A0 80, an encoded
    // surrogate, is refused although Windows-1251 has characters for these bytes, and the message
    // names only UTF-8.
    const Case cases[] = {
        {"a picture renamed .ini", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), noText},
        {"a null in UTF-8 text", std::string("[Texts]\nsGreetYou=a\0b\n", 22), noText},
        {"a control character", "[Texts]\nsGreetYou=\x01\n", noText},
        {"a null in UTF-16", utf16(std::u16string(u"a\0b", 3)), noText},
        {"UTF-16 cut in the middle of a unit", utf16(u"ab").substr(0, 5),
         "Текст в кодировке UTF-16 с ошибками; сохраните файл в кодировке UTF-8."},
        {"UTF-16 with a lone surrogate", utf16(u"a\xD800z"),
         "Текст в кодировке UTF-16 с ошибками; сохраните файл в кодировке UTF-8."},
        {"a byte Windows-1251 has no character for", "[Texts]\n\nsGreetYou=\xC0\x98\n",
         "Строка 3: текст не в кодировке UTF-8 и не в Windows-1251; сохраните файл в кодировке "
         "UTF-8."},
        {"a UTF-8 byte order mark before bytes that are no UTF-8",
         "\xEF\xBB\xBF[Texts]\nsGreetYou=\xED\xA0\x80\n",
         "Строка 2: текст не в кодировке UTF-8; сохраните файл в кодировке UTF-8."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TDecodedTextFile file = DecodeTextFile(c.bytes);
        EXPECT_EQ(file.Error, c.error);
        // No partly decoded text is handed out with an error.
        EXPECT_EQ(file.Text, "");
    }
}

} // namespace
