// The texts file: reading and writing the report texts in the INI dialect of QSettings.
#include "TextsFile.h"

#include "TextEncoding.h"
#include "TextsFileContents.h"
#include "Utf8.h"

#include <algorithm>
#include <cstdint>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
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

// One logical line of the file. A value that starts with a quotation mark is read as QSettings
// reads it: in quotes or after a backslash it may run over line ends, and a ";" outside quotes
// ends the line. Any other value runs to the end of its line as typed (or on after a backslash
// at the end), quotation marks and ";" included: a person writing a message means them.
struct TLine {
    std::size_t Begin = 0;
    std::size_t End = 0;
    std::size_t Equals = std::string_view::npos; // the first "=" outside quotes
};

// Whether the right-hand side of "name=" starts, after blanks, with a quotation mark.
bool valueIsQuoted(std::string_view value)
{
    const std::size_t first = value.find_first_not_of(" \t");
    return first != std::string_view::npos && value[first] == '"';
}

// The next line from pos on, skipping blank lines and whole-line comments; false at the end.
bool nextLine(std::string_view data, std::size_t &pos, TLine &line)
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
                asTyped = !valueIsQuoted(data.substr(i));
            }
        } else if (c == '\n' || c == '\r') {
            if (!inQuotes) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < size) {
                const char escaped = data[i++];
                if (i < size &&
                    ((escaped == '\n' && data[i] == '\r') || (escaped == '\r' && data[i] == '\n')))
                    ++i;
            }
        } else if (c == '"' && !asTyped) {
            inQuotes = !inQuotes;
        } else if ((c == ';' || c == '#') && i == begin + 1) {
            // A comment line; "#" too, as people write them.
            while (i < size && data[i] != '\n' && data[i] != '\r')
                ++i;
            while (i < size && isBlank(data[i]))
                ++i;
            begin = i;
            equals = std::string_view::npos;
        } else if (c == ';' && !inQuotes && !asTyped) {
            --i;
            break;
        }
    }
    pos = i;
    line = {begin, i, equals};
    return i > begin;
}

// Lines counted from 1, for messages: counted on from the last place asked for, so that a file
// of many lines is read once, not once per line.
class TLineCounter
{
public:
    explicit TLineCounter(std::string_view data) : data(data) {}

    std::size_t LineAt(std::size_t at)
    {
        for (; counted < at && counted < data.size(); ++counted)
            if (data[counted] == '\n' || (data[counted] == '\r' && (counted + 1 >= data.size() ||
                                                                    data[counted + 1] != '\n')))
                ++line;
        return line;
    }

private:
    std::string_view data;
    std::size_t counted = 0;
    std::size_t line = 1;
};

// A text of UTF-16 code units from escapes and UTF-8 runs, kept as UTF-8; a surrogate that
// finds no partner becomes U+FFFD, as in QString::toUtf8.
class TDecodedText
{
public:
    void AddUnit(char16_t unit)
    {
        if (unit >= 0xDC00 && unit <= 0xDFFF && pendingHigh != 0) {
            AppendUtf8(text, 0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00));
            pendingHigh = 0;
            return;
        }
        flushPending();
        if (unit >= 0xD800 && unit <= 0xDBFF)
            pendingHigh = unit;
        else
            AppendUtf8(text, unit >= 0xDC00 && unit <= 0xDFFF ? 0xFFFD : unit);
    }
    void AddUtf8(std::string_view bytes)
    {
        flushPending();
        text += bytes;
    }
    // Blanks at the end that were written plainly, not escaped.
    void ChopBlanks(std::size_t limit)
    {
        while (text.size() > limit && (text.back() == ' ' || text.back() == '\t'))
            text.pop_back();
    }
    std::size_t Size() const { return text.size(); }
    std::string Take()
    {
        flushPending();
        return std::move(text);
    }

private:
    void flushPending()
    {
        if (pendingHigh != 0)
            AppendUtf8(text, 0xFFFD);
        pendingHigh = 0;
    }

    std::string text;
    char16_t pendingHigh = 0;
};

// The right-hand side of "key=" as the texts it holds: one, or several when it is a list
// (commas outside quotes); read as typed, quotation marks and commas are part of the one text.
std::vector<std::string> decodedTexts(std::string_view raw, bool asTyped)
{
    std::vector<std::string> texts;
    TDecodedText text;
    bool inQuotes = false;
    bool quoted = false;
    bool isList = false;
    std::size_t chopLimit = 0;
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t'))
            ++i;
        chopLimit = text.Size();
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
                text.AddUnit(char16_t(to[at]));
            } else if (escaped == 'x' || (escaped >= '0' && escaped <= '7')) {
                const int base = escaped == 'x' ? 16 : 8;
                char16_t code = escaped == 'x' ? 0 : char16_t(escaped - '0');
                int digit = 0;
                bool any = escaped != 'x';
                while (i < raw.size() && (digit = hexValue(raw[i])) >= 0 && digit < base) {
                    code = char16_t(code * base + digit);
                    any = true;
                    ++i;
                }
                if (any)
                    text.AddUnit(code);
            } else if (escaped == '\n' || escaped == '\r') {
                // The line goes on after a backslash at its end.
                if (i < raw.size() && (raw[i] == '\n' || raw[i] == '\r') && raw[i] != escaped)
                    ++i;
            } else {
                // No escape: a character typed after a backslash stays as typed (as in a
                // folder's name), where QSettings skips it; the whole character, never a part.
                const std::size_t begin = i - 2;
                while (i < raw.size() && (static_cast<unsigned char>(raw[i]) & 0xC0) == 0x80)
                    ++i;
                if (asTyped)
                    text.AddUtf8(raw.substr(begin, i - begin));
            }
            chopLimit = text.Size();
        } else if (c == '"' && !asTyped) {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipBlanks();
        } else if (c == ',' && !inQuotes && !asTyped) {
            if (!quoted)
                text.ChopBlanks(chopLimit);
            isList = true;
            texts.push_back(text.Take());
            text = {};
            quoted = false;
            ++i;
            skipBlanks();
        } else {
            std::size_t j = i + 1;
            while (j < raw.size() && raw[j] != '\\' &&
                   (asTyped || (raw[j] != '"' && raw[j] != ',')))
                ++j;
            text.AddUtf8(raw.substr(i, j - i));
            i = j;
        }
    }
    if (!quoted)
        text.ChopBlanks(chopLimit);
    if (isList || texts.empty())
        texts.push_back(text.Take());
    return texts;
}

std::size_t argumentCount(std::string_view text, std::size_t open)
{
    return std::size_t(std::count(text.begin() + std::ptrdiff_t(open), text.end(), ' ')) + 1;
}

// QSettings keeps binary data, rectangles, sizes, points, dates and serialised values after an
// "@"; such a value is no text. "@@" stands for a text starting with "@".
std::optional<std::string> asText(std::string text)
{
    if (text.starts_with('@') && text.ends_with(')')) {
        if (text.starts_with("@String("))
            return text.substr(8, text.size() - 9);
        if (text.starts_with("@ByteArray(") || text.starts_with("@Variant(") ||
            text.starts_with("@DateTime(") || text == "@Invalid()")
            return std::nullopt;
        if (text.starts_with("@Rect(") && argumentCount(text, 6) == 4)
            return std::nullopt;
        if ((text.starts_with("@Size(") && argumentCount(text, 6) == 2) ||
            (text.starts_with("@Point(") && argumentCount(text, 7) == 2))
            return std::nullopt;
    }
    if (text.starts_with("@@"))
        return text.substr(1);
    return text;
}

std::string numbered(std::size_t line, const std::string &reason)
{
    return "Строка " + std::to_string(line) + ": " + reason;
}

bool isTextsHeader(std::string_view line)
{
    if (!line.starts_with('[') || line.find(']') == std::string_view::npos)
        return false;
    std::string name(trimmed(line.substr(1, line.find(']') - 1)));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return name == "texts";
}

// The right-hand side of "name=" as the reader takes it, a null character and all.
std::optional<std::string> decodedValue(std::string_view raw)
{
    if (!IsValidUtf8(raw))
        return std::nullopt;
    std::vector<std::string> texts = decodedTexts(raw, !valueIsQuoted(raw));
    if (texts.size() > 1) {
        // Quoted parts with commas between them, a list to QSettings: one text here.
        std::string joined = texts.front();
        for (std::size_t i = 1; i < texts.size(); ++i)
            joined += "," + texts[i];
        return joined;
    }
    return asText(std::move(texts.front()));
}

} // namespace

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
    bool escapeNextIfHexDigit = false;
    for (const char c : stored) {
        const auto code = static_cast<unsigned char>(c);
        needsQuotes = needsQuotes || c == ';' || c == ',' || c == '=';
        static constexpr std::string_view plain("\a\b\f\n\r\t\v\"\\", 9);
        static constexpr std::string_view escaped = "abfnrtv\"\\";
        const std::size_t special = plain.find(c);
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
    if (needsQuotes || encoded.starts_with(' ') || encoded.ends_with(' '))
        return '"' + encoded + '"';
    return encoded;
}

std::optional<std::string> DecodeIniText(std::string_view raw)
{
    std::optional<std::string> text = decodedValue(raw);
    if (text && text->find('\0') != std::string::npos)
        return std::nullopt;
    return text;
}

std::string FormatTextsFile(const TReportTexts &texts)
{
    std::string file = "; Тексты сообщений калькулятора бонусов Brimora\r\n[Texts]\r\n";
    for (const TTextId id : AllTextIds())
        file += std::string(TextName(id)) + "=" + EncodeIniText(texts[id]) + "\r\n";
    return file;
}

TTextsFileContents ReadTextsFileContents(std::string_view bytes)
{
    const auto refused = [](std::string reason) {
        TTextsFileContents contents;
        contents.Error = std::move(reason);
        return contents;
    };
    if (bytes.size() > MaxTextsFileBytes)
        return refused("Файл больше 4 МБ, это не файл текстов сообщений.");
    const TDecodedTextFile file = DecodeTextFile(bytes);
    if (!file.Error.empty())
        return refused(file.Error);
    const std::string_view data = file.Text;
    if (trimmed(data).empty())
        return refused("Файл пустой: в нём нет ни одного текста сообщения.");

    TTextsFileContents contents;
    bool sectionSeen = false;
    bool inTexts = false;
    std::size_t pos = 0;
    TLine line;
    TLineCounter lines(data);
    while (nextLine(data, pos, line)) {
        const std::string_view text = data.substr(line.Begin, line.End - line.Begin);
        const std::size_t number = lines.LineAt(line.Begin);
        if (text.starts_with('[')) {
            if (text.find(']') == std::string_view::npos)
                return refused(numbered(number, "у названия раздела нет закрывающей скобки «]»."));
            inTexts = isTextsHeader(text);
            sectionSeen = sectionSeen || inTexts;
            continue;
        }
        if (!inTexts)
            continue;
        if (line.Equals == std::string_view::npos)
            return refused(numbered(number, "ожидается строка вида «имя=текст»."));
        const std::size_t equals = line.Equals - line.Begin;
        const std::string_view name = trimmed(text.substr(0, equals));
        const std::optional<TTextId> id = TextByName(name);
        if (!id) {
            if (contents.UnknownNames.size() < TTextsFileContents::KeptUnknownNames)
                contents.UnknownNames.push_back({number, std::string(name)});
            ++contents.UnknownNameCount;
            continue;
        }
        std::optional<std::string> value = decodedValue(text.substr(equals + 1));
        const std::string caption(TextCaption(*id));
        if (!value)
            return refused(numbered(number, caption + " — здесь не текст, а данные другого вида."));
        if (value->find('\0') != std::string::npos)
            return refused(numbered(number, caption + " — в тексте нулевой символ (\\0), в "
                                                      "сообщении его быть не может."));
        if (Utf8Length(*value) > MaxTextCharacters)
            return refused(numbered(number, caption + " — текст длиннее " +
                                                MaxTextCharactersText() + " знаков."));
        contents.Texts[std::size_t(*id)] = CrLfLineEnds(*value);
        contents.Lines[std::size_t(*id)] = number;
    }
    if (!sectionSeen)
        return refused("В файле нет раздела [Texts]: это не файл текстов сообщений.");
    if (std::none_of(contents.Texts.begin(), contents.Texts.end(),
                     [](const auto &text) { return text.has_value(); }))
        return refused("В разделе [Texts] нет ни одного известного текста сообщения.");
    return contents;
}

TTextsFileReading ReadTextsFile(std::string_view bytes)
{
    TTextsFileContents contents = ReadTextsFileContents(bytes);
    if (!contents.Error.empty())
        return {std::nullopt, std::move(contents.Error)};
    TReportTexts texts = BuiltInReportTexts();
    for (const TTextId id : AllTextIds())
        if (auto &text = contents.Texts[std::size_t(id)])
            texts[id] = std::move(*text);
    return {std::move(texts), {}};
}
