/*
 * Answers questions about the report texts in types a binding can carry. A text is named by a
 * plain index, which textAt checks and turns into a TTextId before the engine is asked; no state
 * is kept between calls.
 */
#include "EngineApi.h"

#include <optional>

namespace {

std::optional<TTextId> textAt(int index)
{
    // The cast below checks nothing, so a negative index and ReportTextCount itself must stop
    // here.
    if (index < 0 || index >= ReportTextCount)
        return std::nullopt;
    return TTextId(index);
}

} // namespace

std::vector<TTextFacts> ReportTextFacts()
{
    std::vector<TTextFacts> facts;
    for (const TTextId id : AllTextIds())
        facts.push_back(
            {TextName(id), TextCaption(id), BuiltInReportTexts()[id], PlaceholdersOf(id)});
    return facts;
}

std::string CalculatingText()
{
    return std::string(sCalculating);
}

std::size_t MaxTextsFileSize()
{
    return MaxTextsFileBytes;
}

std::size_t MaxTextLength()
{
    return MaxTextCharacters;
}

std::vector<std::string> PagePlaceholderValues(int index, const ReportInputs &inputs,
                                               const TFormatSettings &format)
{
    const std::optional<TTextId> id = textAt(index);
    return id ? PlaceholderValues(*id, inputs, format) : std::vector<std::string>();
}

std::vector<TByteRange> PageUnknownPlaceholders(int index, std::string_view text)
{
    std::vector<TByteRange> ranges;
    // An index outside the texts gives an empty list, the same answer as a text without unknown
    // placeholders.
    if (const std::optional<TTextId> id = textAt(index))
        for (const auto &[begin, end] : UnknownPlaceholders(*id, text))
            ranges.push_back({begin, end});
    return ranges;
}
