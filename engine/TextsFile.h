// The texts file a team shares: the report texts as UTF-8 INI, in the dialect QSettings writes.
//
// The format: a "[Texts]" section with one line per text, "sGreetYou=..." (the names of
// TextName), the value written as QSettings writes a text: UTF-8, CR and LF and the other
// control characters as the escapes "\r", "\n", "\t", "\x1b", a backslash as "\\", a quotation
// mark as "\"", and the whole value in quotation marks when it holds ";", "," or "=" or starts
// or ends with a blank. The reader takes what QSettings writes and what a person plausibly
// types: LF or CR LF line ends, blanks around names and "=", comment lines starting with ";"
// or "#", other sections (ignored), a name given twice (the last counts); a file in UTF-8 with
// or without a byte order mark, in UTF-16 with one, or in Windows-1251 (TextEncoding.h).
// A value typed without quotation marks is read as typed to the end of its line (commas, ";"
// and quotation marks are part of it; escapes are still read, blanks at its ends are not
// part of it); a value in quotation marks is read as QSettings reads it.
// ReadTextsFile lays the file over the built-in texts, LoadTextsFile over the user's.
//
// A file is refused, with a Russian reason naming the line where there is one, when it is
// larger than 4 MB, is empty, is no text or in none of those encodings, has no [Texts] section,
// names no known text in it, holds a line that is no "name=value", or a text longer than
// 100,000 characters. Reasons name a text by its caption.
#pragma once

#include "IniDialect.h"
#include "ReportTexts.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What a person types beyond what QSettings writes: "#" comments, values typed without quotation
// marks, and characters kept whole.
inline constexpr TIniDialect TextsFileDialect{
    .HashComments = true, .UnquotedAsTyped = true, .WholeCharacters = true};

inline constexpr std::size_t MaxTextsFileBytes = 4 * 1024 * 1024;
inline constexpr std::size_t MaxTextCharacters = 100'000;
// The limit as the messages write it, its digits grouped in threes by blanks: "100 000".
inline std::string MaxTextCharactersText()
{
    std::string digits = std::to_string(MaxTextCharacters);
    for (std::size_t end = digits.size(); end > 3; end -= 3)
        digits.insert(end - 3, 1, ' ');
    return digits;
}

// Whether a text (UTF-8) has more characters than a text may have; a character is a code point,
// as a person counts them.
bool TextTooLong(std::string_view text);

// All sixteen texts by name under [Texts], lines ending in CR LF.
std::string FormatTextsFile(const TReportTexts &texts);

struct TTextsFileReading {
    std::optional<TReportTexts> Texts;
    std::string Error; // in Russian, for the user; empty when Texts holds the texts
};
TTextsFileReading ReadTextsFile(std::string_view bytes);

// What loading a texts file over the user's texts would do.
struct TTextsFileLoad {
    std::string Error;    // Russian, for the user; when not empty nothing else holds
    TReportTexts Texts;   // the user's texts with each text the file names taken from it; every
                          // other text exactly as the user has it
    std::string Question; // Russian, lines separated by "\n": text by text (by its caption) what
                          // each becomes, that the other texts stay as they are, and the file's
                          // remarks: names that are no text, with their line, and placeholders
                          // a text's section does not know
    bool ChangesAnything = false;
};
TTextsFileLoad LoadTextsFile(const TReportTexts &current, std::string_view bytes);

// The right-hand side of "name=" as the reader above takes it (what EncodeIniText writes reads
// back the same); nothing for a value that holds no text (invalid UTF-8, one of QSettings'
// markers for other kinds of value, such as "@ByteArray(...)", or a null character, which no
// message can hold: a chat, the clipboard and every editor end a text there).
std::optional<std::string> DecodeIniText(std::string_view raw);
