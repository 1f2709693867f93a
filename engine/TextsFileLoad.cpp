// Loading a texts file over the user's texts: only the texts the file names change, and the
// question before it says text by text what each becomes and what in the file is not used.
#include "IncomeReport.h"
#include "TextsFile.h"
#include "TextsFileContents.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t shownCharacters = 60; // of a text's wording in the question
constexpr std::size_t shownRemarks = 10;
constexpr std::size_t shownWords = 5; // unknown placeholders of one text

bool startsCharacter(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// The text on one line, its line breaks and other control characters as single blanks, cut
// after a few words' worth of characters.
std::string shortened(std::string_view text, std::size_t limit = shownCharacters)
{
    std::string line;
    std::size_t characters = 0;
    bool pendingBlank = false;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == ' ') {
            pendingBlank = !line.empty();
            continue;
        }
        if (startsCharacter(c)) {
            if (characters + (pendingBlank ? 1 : 0) >= limit)
                return line + "…";
            if (pendingBlank) {
                line += ' ';
                ++characters;
            }
            pendingBlank = false;
            ++characters;
        }
        line += c;
    }
    return line;
}

std::string quoted(std::string_view text)
{
    return "«" + std::string(text) + "»";
}

// What a text becomes, in the words of the question.
std::string becomes(TTextId id, const std::string &text)
{
    if (text == BuiltInReportTexts()[id])
        return "вернётся к исходному тексту";
    const std::string wording = shortened(text);
    return wording.empty() ? "станет пустым" : quoted(wording);
}

// The number of single-character edits from one ASCII name to another, for names of a few
// dozen characters.
std::size_t editDistance(std::string_view from, std::string_view to)
{
    std::vector<std::size_t> row(to.size() + 1);
    for (std::size_t j = 0; j <= to.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= from.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= to.size(); ++j) {
            const std::size_t above = row[j];
            const bool same = (from[i - 1] | 0x20) == (to[j - 1] | 0x20);
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[to.size()];
}

// The text a misspelt name most likely meant: a name two edits away at most, letter case aside.
std::optional<TTextId> meantText(std::string_view name)
{
    constexpr std::size_t longestName = 40;
    if (name.size() > longestName)
        return std::nullopt;
    for (const TTextId id : AllTextIds())
        if (editDistance(name, TextName(id)) <= 2)
            return id;
    return std::nullopt;
}

std::string unknownNameRemark(const TTextsFileContents::TUnknownName &unknown)
{
    std::string remark = "строка " + std::to_string(unknown.Line) + ": " +
                         quoted(shortened(unknown.Name)) +
                         " — такого текста нет, строка не используется";
    if (const std::optional<TTextId> meant = meantText(unknown.Name))
        remark += " (может быть, " + quoted(TextName(*meant)) + " — " +
                  std::string(TextCaption(*meant)) + "?)";
    return remark;
}

// The placeholders of the text that its section does not know, each once, or nothing.
std::string unknownPlaceholdersRemark(TTextId id, const std::string &text)
{
    std::vector<std::string> words;
    std::size_t more = 0;
    for (const auto &[begin, end] : UnknownPlaceholders(id, text)) {
        const std::string word = text.substr(begin, end - begin);
        if (std::find(words.begin(), words.end(), word) != words.end())
            continue;
        if (words.size() < shownWords)
            words.push_back(word);
        else
            ++more;
    }
    if (words.empty())
        return {};
    std::string list;
    for (const std::string &word : words)
        list += (list.empty() ? "" : ", ") + shortened(word, 20);
    if (more > 0)
        list += " и ещё " + std::to_string(more);
    return std::string(TextCaption(id)) + ": " + list +
           (words.size() + more > 1 ? " — этих подстановок" : " — такой подстановки") +
           " в этом тексте нет, останется как написано";
}

std::vector<std::string> remarksOn(const TTextsFileContents &contents)
{
    std::vector<std::string> remarks;
    for (const TTextsFileContents::TUnknownName &unknown : contents.UnknownNames)
        remarks.push_back(unknownNameRemark(unknown));
    for (const TTextId id : AllTextIds())
        if (const auto &text = contents.Texts[std::size_t(id)])
            if (std::string remark = unknownPlaceholdersRemark(id, *text); !remark.empty())
                remarks.push_back(std::move(remark));
    return remarks;
}

std::string question(const TReportTexts &current, const TTextsFileContents &contents,
                     bool changesAnything)
{
    std::string lines;
    if (changesAnything) {
        lines = "Из файла будут взяты:";
        for (const TTextId id : AllTextIds())
            if (const auto &text = contents.Texts[std::size_t(id)]; text && *text != current[id])
                lines += "\n• " + std::string(TextCaption(id)) + ": " + becomes(id, *text);
        lines += "\nОстальные тексты останутся как есть.";
    } else {
        lines = "В файле те же тексты, что уже настроены: ничего не изменится.";
    }
    const std::vector<std::string> remarks = remarksOn(contents);
    if (remarks.empty())
        return lines;
    lines += "\n\nВ файле есть то, что не будет использовано:";
    for (std::size_t i = 0; i < remarks.size() && i < shownRemarks; ++i)
        lines += "\n• " + remarks[i];
    if (remarks.size() > shownRemarks)
        lines += "\n• ещё замечаний: " + std::to_string(remarks.size() - shownRemarks);
    return lines;
}

} // namespace

TTextsFileLoad LoadTextsFile(const TReportTexts &current, std::string_view bytes)
{
    const TTextsFileContents contents = ReadTextsFileContents(bytes);
    if (!contents.Error.empty())
        return {
            .Error = contents.Error, .Texts = current, .Question = {}, .ChangesAnything = false};
    TReportTexts texts = current;
    for (const TTextId id : AllTextIds())
        if (const auto &text = contents.Texts[std::size_t(id)])
            texts[id] = *text;
    const bool changesAnything = texts != current;
    return {.Error = {},
            .Texts = std::move(texts),
            .Question = question(current, contents, changesAnything),
            .ChangesAnything = changesAnything};
}
