// The texts file: reading and writing the report texts in the INI dialect of QSettings.
#include "TextsFile.h"

#include "IniDialect.h"
#include "TextEncoding.h"
#include "TextsFileContents.h"
#include "Utf8.h"

#include <algorithm>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Returns a view into the caller's text, which must outlive it; text of blanks alone gives an
// empty view.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Lines counted from 1, for messages: counted on from the last place asked for, so that a file
// of many lines is read once, not once per line.
class TLineCounter
{
public:
    explicit TLineCounter(std::string_view data) : data(data) {}

    // Calls must come with offsets that do not decrease: a smaller one gets the line of the
    // furthest place counted so far.
    std::size_t LineAt(std::size_t at)
    {
        for (; counted < at && counted < data.size(); ++counted)
            if (data[counted] == '\n' || (data[counted] == '\r' && (counted + 1 >= data.size() ||
                                                                    data[counted + 1] != '\n')))
                ++line;
        return line;
    }

private:
    // Only a view, so the text must outlive the counter.
    std::string_view data;
    // Bytes before this offset are already counted into line; the two advance together.
    std::size_t counted = 0;
    std::size_t line = 1;
};

std::string numbered(std::size_t line, const std::string &reason)
{
    return "Строка " + std::to_string(line) + ": " + reason;
}

// Blanks inside the brackets and ASCII letter case do not matter, and whatever follows the first
// "]" is ignored, so "[ TEXTS ] x" counts as the section.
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
    const std::optional<std::u16string> text = ReadIniValue(raw, TextsFileDialect);
    if (!text)
        return std::nullopt;
    return Utf8OfIniText(*text);
}

} // namespace

// The null check sits here and not in decodedValue, because ReadTextsFileContents needs to see the
// null to give it a message of its own.
std::optional<std::string> DecodeIniText(std::string_view raw)
{
    std::optional<std::string> text = decodedValue(raw);
    if (text && text->find('\0') != std::string::npos)
        return std::nullopt;
    return text;
}

// Counts code points, not bytes, so a Russian letter counts once; a text of exactly the limit
// still passes.
bool TextTooLong(std::string_view text)
{
    return Utf8Length(text) > MaxTextCharacters;
}

std::string FormatTextsFile(const TReportTexts &texts)
{
    std::string file = "; Тексты сообщений калькулятора бонусов Brimora\r\n[Texts]\r\n";
    for (const TTextId id : AllTextIds())
        file += std::string(TextName(id)) + "=" + EncodeIniText(texts[id]) + "\r\n";
    return file;
}

// Stops at the first error found. Unknown names are no error: they are collected and reading goes
// on.
TTextsFileContents ReadTextsFileContents(std::string_view bytes)
{
    // Builds a fresh result, so texts gathered before the error are not returned with it.
    const auto refused = [](std::string reason) {
        TTextsFileContents contents;
        contents.Error = std::move(reason);
        return contents;
    };
    // Checked on the raw bytes before decoding, which bounds the work done on a large file.
    if (bytes.size() > MaxTextsFileBytes)
        return refused("Файл больше 4 МБ, это не файл текстов сообщений.");
    const TDecodedTextFile file = DecodeTextFile(bytes);
    if (!file.Error.empty())
        return refused(file.Error);
    // A view into file.Text: file must stay alive while data, the line counter and the views cut
    // from them are in use.
    const std::string_view data = file.Text;
    if (trimmed(data).empty())
        return refused("Файл пустой: в нём нет ни одного текста сообщения.");

    TTextsFileContents contents;
    bool sectionSeen = false;
    bool inTexts = false;
    std::size_t pos = 0;
    TIniLine line;
    TLineCounter lines(data);
    // NextIniLine moves pos on and fills line with offsets into data, not into the single line;
    // hence the subtraction of line.Begin further down.
    while (NextIniLine(data, pos, line, TextsFileDialect)) {
        const std::string_view text = data.substr(line.Begin, line.End - line.Begin);
        const std::size_t number = lines.LineAt(line.Begin);
        if (text.starts_with('[')) {
            if (text.find(']') == std::string_view::npos)
                return refused(numbered(number, "у названия раздела нет закрывающей скобки «]»."));
            // Each header switches the state, so lines after "[General]" are skipped until another
            // [Texts] header. sectionSeen, once set, stays set for the check at the end.
            inTexts = isTextsHeader(text);
            sectionSeen = sectionSeen || inTexts;
            continue;
        }
        if (!inTexts)
            continue;
        // Reached only inside [Texts], so a line without "=" in another section does not refuse
        // the file.
        if (line.Equals == std::string_view::npos)
            return refused(numbered(number, "ожидается строка вида «имя=текст»."));
        const std::size_t equals = line.Equals - line.Begin;
        const std::string_view name = trimmed(text.substr(0, equals));
        const std::optional<TTextId> id = TextByName(name);
        if (!id) {
            // Beyond the limit names are no longer stored, but the count below still grows, so
            // memory stays bounded on a file full of unknown names.
            if (contents.UnknownNames.size() < TTextsFileContents::KeptUnknownNames)
                contents.UnknownNames.push_back({number, std::string(name)});
            ++contents.UnknownNameCount;
            continue;
        }
        // The value starts right after the first "=" that NextIniLine reported; its blanks and
        // quotation marks are left to decodedValue.
        std::optional<std::string> value = decodedValue(text.substr(equals + 1));
        const std::string caption(TextCaption(*id));
        if (!value)
            return refused(numbered(number, caption + " — здесь не текст, а данные другого вида."));
        if (value->find('\0') != std::string::npos)
            return refused(numbered(number, caption + " — в тексте нулевой символ (\\0), в "
                                                      "сообщении его быть не может."));
        if (TextTooLong(*value))
            return refused(numbered(number, caption + " — текст длиннее " +
                                                MaxTextCharactersText() + " знаков."));
        // A name given again overwrites both the text and its line, so the two stay a pair from
        // the last occurrence.
        contents.Texts[std::size_t(*id)] = CrLfLineEnds(*value);
        contents.Lines[std::size_t(*id)] = number;
    }
    // Tested before the check for known texts, which would also hold without a section and give a
    // less exact reason.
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
    // Tests whether the file gave the text at all, not whether it is empty: an empty string still
    // replaces the built-in one. The text is moved out, as contents is not used afterwards.
    for (const TTextId id : AllTextIds())
        if (auto &text = contents.Texts[std::size_t(id)])
            texts[id] = std::move(*text);
    return {std::move(texts), {}};
}
