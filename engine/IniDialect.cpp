// The INI dialect of QSettings, read and written in one place for the settings store and the
// texts file.
#include "IniDialect.h"

#include "Utf8.h"

#include <algorithm>
#include <vector>

namespace {

// Splits INI data into logical lines and converts values between their stored form and text. A
// reader calls NextIniLine with one running position and gives what follows Equals to
// ReadIniValue, which decodes escapes, quotes and lists in decodedTexts and sorts out markers in
// asText; Utf8OfIniText then makes UTF-8 of the result. EncodeIniText goes the other way. Both
// reading steps need the same dialect, because each decides for itself whether quotation marks and
// ";" are syntax or typed text. Between calls only the caller's position carries state.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Whether the right-hand side of "name=" starts, after blanks, with a quotation mark.
bool valueIsQuoted(std::string_view value)
{
    const std::size_t first = value.find_first_not_of(" \t");
    return first != std::string_view::npos && value[first] == '"';
}

bool startsComment(char c, const TIniDialect &dialect)
{
    return c == ';' || (c == '#' && dialect.HashComments);
}

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

void appendUnit(std::u16string &text, char32_t code)
{
    if (code < 0x10000) {
        text += char16_t(code);
        return;
    }
    // Beyond 16 bits a character takes a surrogate pair: U+1F600 leaves 0xF600, whose upper bits
    // give 0xD83D and lower ten bits 0xDE00.
    code -= 0x10000;
    text += char16_t(0xD800 + (code >> 10));
    text += char16_t(0xDC00 + (code & 0x3FF));
}

// A run of UTF-8 as QSettings reads it: each byte that starts no valid sequence is U+FFFD.
void appendUtf8Run(std::u16string &text, std::string_view run)
{
    for (std::size_t i = 0; i < run.size();) {
        const auto lead = static_cast<unsigned char>(run[i]);
        if (lead < 0x80) {
            text += char16_t(lead);
            ++i;
            continue;
        }
        // Only a guess from the lead byte: a stray continuation byte gets 2 as well. The check
        // below rejects it, along with a sequence cut short by the end of the run.
        const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (FirstInvalidUtf8(run.substr(i, length)) == 0) {
            text += u'\uFFFD';
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 2, 3 or 4
        // bytes. E2 82 AC starts with 2 and ends as 0x20AC.
        char32_t code = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            code = code << 6 | (static_cast<unsigned char>(run[i + k]) & 0x3F);
        appendUnit(text, code);
        i += length;
    }
}

// Removes trailing blanks but leaves the first limit units alone, as blanks there came from an
// escape.
void chopBlanks(std::u16string &text, std::size_t limit)
{
    while (text.size() > limit && (text.back() == u' ' || text.back() == u'\t'))
        text.pop_back();
}

// The right-hand side of "key=" as the texts it holds: one, or several when it is a list
// (commas outside quotes); read as typed, quotation marks and commas are part of the one text.
std::vector<std::u16string> decodedTexts(std::string_view raw, bool asTyped,
                                         const TIniDialect &dialect)
{
    std::vector<std::u16string> texts;
    std::u16string text;
    bool inQuotes = false;
    bool quoted = false;
    bool isList = false;
    // The length of text that chopBlanks may not shorten; it moves up after each escape, so an
    // escaped tab at the end survives while a typed one is dropped.
    std::size_t chopLimit = 0;
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t'))
            ++i;
        chopLimit = text.size();
    };
    skipBlanks();
    while (i < raw.size()) {
        const char c = raw[i];
        if (c == '\\') {
            ++i;
            if (i >= raw.size())
                break;
            const char escaped = raw[i++];
            static constexpr std::string_view from = "abfnrtv\"?'\\";
            static constexpr std::string_view to = "\a\b\f\n\r\t\v\"?'\\";
            if (const std::size_t at = from.find(escaped); at != std::string_view::npos) {
                text += char16_t(to[at]);
            } else if (escaped == 'x' || (escaped >= '0' && escaped <= '7')) {
                const int base = escaped == 'x' ? 16 : 8;
                // Takes as many digits as follow, with no fixed count: "\x41" and "\101" both give
                // "A". A longer number keeps only its low 16 bits. EncodeIniText allows for this
                // by escaping a hex digit that follows such an escape.
                char16_t code = escaped == 'x' ? 0 : char16_t(escaped - '0');
                int digit = 0;
                bool any = escaped != 'x';
                while (i < raw.size() && (digit = hexValue(raw[i])) >= 0 && digit < base) {
                    code = char16_t(code * base + digit);
                    any = true;
                    ++i;
                }
                // "\x" without a digit adds nothing.
                if (any)
                    text += code;
            } else if (escaped == '\n' || escaped == '\r') {
                // The line goes on after a backslash at its end.
                if (i < raw.size() && (raw[i] == '\n' || raw[i] == '\r') && raw[i] != escaped)
                    ++i;
            } else if (dialect.WholeCharacters) {
                // No escape: a character typed after a backslash stays as typed (as in a
                // folder's name), where QSettings skips it; the whole character, never a part.
                const std::size_t begin = i - 2;
                while (i < raw.size() && isContinuationByte(raw[i]))
                    ++i;
                if (asTyped)
                    appendUtf8Run(text, raw.substr(begin, i - begin));
            }
            chopLimit = text.size();
        } else if (c == '"' && !asTyped) {
            ++i;
            // Stays set until the next comma, so blanks inside the quotes are not chopped from
            // this part.
            quoted = true;
            inQuotes = !inQuotes;
            // Blanks between a closing quotation mark and the next comma are not part of the text.
            if (!inQuotes)
                skipBlanks();
        } else if (c == ',' && !inQuotes && !asTyped) {
            if (!quoted)
                chopBlanks(text, chopLimit);
            // The value a , "b c" gives the two texts "a" and "b c"; the blank before the comma is
            // chopped because that part had no quotes.
            isList = true;
            texts.push_back(std::move(text));
            text.clear();
            quoted = false;
            ++i;
            skipBlanks();
        } else {
            // Starts one byte on, so a comma inside quotes, which would stop the scan at once, is
            // still consumed and the loop advances. Runs end at ASCII characters only, so no UTF-8
            // sequence is split.
            std::size_t j = i + 1;
            while (j < raw.size() && raw[j] != '\\' &&
                   (asTyped || (raw[j] != '"' && raw[j] != ',')))
                ++j;
            appendUtf8Run(text, raw.substr(i, j - i));
            i = j;
        }
    }
    if (!quoted)
        chopBlanks(text, chopLimit);
    // A list keeps its last part even when empty, so "a," has two parts; a value that is no list
    // gives exactly one, which lets the caller use front().
    if (isList || texts.empty())
        texts.push_back(std::move(text));
    return texts;
}

std::size_t argumentCount(std::u16string_view text, std::size_t open)
{
    // Counts the blanks from open, the position after the bracket: "@Rect(0 0 10 20)" has three,
    // so four arguments.
    return std::size_t(std::count(text.begin() + std::ptrdiff_t(open), text.end(), u' ')) + 1;
}

// QSettings keeps binary data, rectangles, sizes, points, dates and serialised values after an
// "@"; such a value is no text. "@@" stands for a text starting with "@".
std::optional<std::u16string> asText(std::u16string text)
{
    if (text.starts_with(u'@') && text.ends_with(u')')) {
        // 8 is the length of the marker and 9 adds the closing bracket: "@String(ab)" has 11 units
        // and gives the 2 between them.
        if (text.starts_with(u"@String("))
            return text.substr(8, text.size() - 9);
        if (text.starts_with(u"@ByteArray(") || text.starts_with(u"@Variant(") ||
            text.starts_with(u"@DateTime(") || text == u"@Invalid()")
            return std::nullopt;
        // With another number of arguments it is no rectangle and stays an ordinary text; the same
        // holds for sizes and points below.
        if (text.starts_with(u"@Rect(") && argumentCount(text, 6) == 4)
            return std::nullopt;
        if ((text.starts_with(u"@Size(") && argumentCount(text, 6) == 2) ||
            (text.starts_with(u"@Point(") && argumentCount(text, 7) == 2))
            return std::nullopt;
    }
    if (text.starts_with(u"@@"))
        return text.substr(1);
    return text;
}

} // namespace

bool NextIniLine(std::string_view data, std::size_t &pos, TIniLine &line,
                 const TIniDialect &dialect)
{
    const std::size_t size = data.size();
    std::size_t begin = pos;
    while (begin < size && isBlank(data[begin]))
        ++begin;
    bool inQuotes = false;
    bool asTyped = false;
    std::size_t equals = std::string_view::npos;
    std::size_t i = begin;
    while (i < size) {
        const char c = data[i++];
        if (c == '=') {
            if (!inQuotes && equals == std::string_view::npos) {
                equals = i - 1;
                // Settled at the first "=", because it decides whether the quotation marks and ";"
                // after it count as syntax.
                asTyped = dialect.UnquotedAsTyped && !valueIsQuoted(data.substr(i));
            }
        } else if (c == '\n' || c == '\r') {
            // Inside quotes a line end belongs to the value, so the logical line goes on.
            if (!inQuotes) {
                --i;
                break;
            }
        } else if (c == '\\') {
            // The byte after a backslash is passed over unseen, so an escaped quotation mark does
            // not toggle inQuotes and an escaped line end does not end the line; CR LF counts as
            // one line end.
            if (i < size) {
                const char escaped = data[i++];
                if (i < size &&
                    ((escaped == '\n' && data[i] == '\r') || (escaped == '\r' && data[i] == '\n')))
                    ++i;
            }
        } else if (c == '"' && !asTyped) {
            // A comment character counts here only as the very first of the line. The search then
            // starts afresh behind the comment, within the same call.
            inQuotes = !inQuotes;
        } else if (startsComment(c, dialect) && i == begin + 1) {
            while (i < size && data[i] != '\n' && data[i] != '\r')
                ++i;
            while (i < size && isBlank(data[i]))
                ++i;
            begin = i;
            equals = std::string_view::npos;
        } else if (c == ';' && !inQuotes && !asTyped) {
            // The ";" is not consumed: the next call finds it at the start of its line and skips
            // it as a whole-line comment.
            --i;
            break;
        }
    }
    pos = i;
    line = {begin, i, equals};
    // Blanks and comments are already skipped, so an empty range occurs only at the end of the
    // data.
    return i > begin;
}

std::optional<std::u16string> ReadIniValue(std::string_view raw, const TIniDialect &dialect)
{
    // Tested before decoding, which would otherwise turn the bad bytes into U+FFFD and hide them.
    if (dialect.WholeCharacters && !IsValidUtf8(raw))
        return std::nullopt;
    // The same test NextIniLine makes after the "=", so the value is decoded by the rule its line
    // was split by.
    const bool asTyped = dialect.UnquotedAsTyped && !valueIsQuoted(raw);
    std::vector<std::u16string> texts = decodedTexts(raw, asTyped, dialect);
    if (texts.size() > 1) {
        // Parts with commas between them, a list to QSettings: one text here.
        std::u16string joined = std::move(texts.front());
        // Blanks around the commas are gone by now: a , b becomes "a,b". The joined text does not
        // pass through asText, so a leading "@@" stays as it is.
        for (std::size_t i = 1; i < texts.size(); ++i)
            joined += u',' + texts[i];
        return joined;
    }
    return asText(std::move(texts.front()));
}

std::string Utf8OfIniText(std::u16string_view text)
{
    std::string utf8;
    utf8.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // The increment inside the expression consumes the low half, so the loop does not meet
            // it again as an unpaired one. 0xD83D and 0xDE00 give 0x1F600.
            AppendUtf8(utf8, 0x10000 + ((unit - 0xD800) << 10) + (text[++i] - 0xDC00));
            continue;
        }
        AppendUtf8(utf8, unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit);
    }
    return utf8;
}

std::string EncodeIniText(std::string_view text)
{
    // QSettings marks a text holding a null character, and one starting with "@" like its own
    // markers, so neither is taken for something else.
    const std::string stored = text.find('\0') != std::string_view::npos
                                   ? "@String(" + std::string(text) + ")"
                               : text.starts_with('@') ? "@" + std::string(text)
                                                       : std::string(text);
    std::string encoded;
    bool needsQuotes = false;
    // Set after "\0" and "\x..", whose readers take every hex or octal digit that follows. Byte 1
    // before "a" is therefore written "\x1\x61"; a plain "a" would read back as the one character
    // 0x1A.
    bool escapeNextIfHexDigit = false;
    for (const char c : stored) {
        const auto code = static_cast<unsigned char>(c);
        needsQuotes = needsQuotes || c == ';' || c == ',' || c == '=';
        // Matches the next string position by position: the character found here is written as a
        // backslash and the letter at the same index there.
        static constexpr std::string_view plain("\a\b\f\n\r\t\v\"\\", 9);
        static constexpr std::string_view escaped = "abfnrtv\"\\";
        const std::size_t special = plain.find(c);
        // Bytes from 0x80 up pass through unchanged, so UTF-8 stays readable in the file.
        if (code >= 0x20 && special == std::string_view::npos &&
            !(escapeNextIfHexDigit && hexValue(c) >= 0)) {
            encoded += c;
            escapeNextIfHexDigit = false;
            continue;
        }
        if (special != std::string_view::npos) {
            encoded += '\\';
            encoded += escaped[special];
            escapeNextIfHexDigit = false;
        } else if (code == 0) {
            encoded += "\\0";
            escapeNextIfHexDigit = true;
        } else {
            static constexpr std::string_view digits = "0123456789abcdef";
            encoded += "\\x";
            if (code >= 16)
                encoded += digits[code / 16];
            encoded += digits[code % 16];
            escapeNextIfHexDigit = true;
        }
    }
    // Unquoted, the reader would drop blanks at either end, split the text at a comma and end the
    // line at a ";".
    if (needsQuotes || encoded.starts_with(' ') || encoded.ends_with(' '))
        return '"' + encoded + '"';
    return encoded;
}
