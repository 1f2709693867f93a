// Which encoding a text file from a user is in, and its text as UTF-8: files come from Windows
// as often as not, saved by Notepad as UTF-16 ("Юникод") or in the ANSI code page.
#pragma once

#include <string>
#include <string_view>

enum class TTextEncoding { Utf8, Utf16LittleEndian, Utf16BigEndian, Windows1251 };

struct TDecodedTextFile {
    std::string Text; // UTF-8, without the byte order mark
    TTextEncoding Encoding = TTextEncoding::Utf8;
    bool ByteOrderMark = false;
    std::string Error; // Russian, for the user, ending in a full stop; when not empty Text is empty
};

// UTF-8 with or without a byte order mark, UTF-16 little- or big-endian with one, otherwise
// Windows-1251 when the bytes are no UTF-8 (Russian text in Windows-1251 practically never is).
// Refused: a file holding a null or other control characters that no text holds (a picture or
// an archive renamed), and one that fits none of them; a reason naming a line counts lines in
// the file's text.
TDecodedTextFile DecodeTextFile(std::string_view bytes);
