// The INI dialect QSettings reads and writes: splitting a file into its logical lines, reading
// the right-hand side of "key=" as a text, and writing a text so that QSettings reads it back.
// The settings store reads it exactly as QSettings does; the texts file a team shares takes
// more of what a person types (see TIniDialect).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What a reader takes beyond what QSettings itself reads.
struct TIniDialect {
    // "#" starts a comment line, as ";" does.
    bool HashComments = false;
    // A value that does not start with a quotation mark runs to the end of its line as typed:
    // quotation marks, commas and ";" are part of it; escapes are still read.
    bool UnquotedAsTyped = false;
    // Every character of a value is kept whole: a value that is no valid UTF-8 holds no text,
    // and a backslash before a character that makes no escape takes the whole character with
    // it (or, read as typed, keeps both). Otherwise the bytes become characters as QSettings
    // reads them: a byte that is no UTF-8 becomes U+FFFD, and a backslash before a character
    // that makes no escape skips only the character's first byte.
    bool WholeCharacters = false;
};

// The settings file, read as QSettings reads it.
inline constexpr TIniDialect QSettingsDialect{};

// One logical line of a file: a value in quotes or after a backslash may run over line ends, and
// a ";" outside quotes starts a comment that ends the line. Positions count bytes of the file.
struct TIniLine {
    std::size_t Begin = 0;                       // past leading blanks
    std::size_t End = 0;                         // before a comment and the line end
    std::size_t Equals = std::string_view::npos; // the first "=" outside quotes
};

// The next line from pos on, skipping blank lines and whole-line comments; false at the end.
bool NextIniLine(std::string_view data, std::size_t &pos, TIniLine &line,
                 const TIniDialect &dialect);

// The text the right-hand side of "key=" holds, in UTF-16 code units as QSettings reads them,
// a null character and unpaired surrogates included: a list (parts separated by commas outside
// quotes) is one text with commas between its parts. Nothing for a value that holds no text:
// one of QSettings' markers of other kinds of value, such as "@ByteArray(...)", or, reading
// whole characters, bytes that are no UTF-8.
std::optional<std::u16string> ReadIniValue(std::string_view raw, const TIniDialect &dialect);

// The UTF-8 of a text read above; an unpaired surrogate becomes U+FFFD.
std::string Utf8OfIniText(std::u16string_view text);

// How QSettings writes a text (UTF-8) as the right-hand side of "key=": the control characters,
// a quotation mark and a backslash as escapes, and the whole value in quotation marks when it
// holds ";", "," or "=" or starts or ends with a blank. What it writes reads back the same.
std::string EncodeIniText(std::string_view text);
