// What the page calls in the engine beyond its own functions: the facts of the sixteen texts and
// the functions that take a text by its place in the order a message is built. The binding
// (engine-api.json) names these and the engine's functions the page calls directly.
#pragma once

#include "IncomeReport.h"
#include "NumberRules.h"
#include "ReportTexts.h"
#include "TextsFile.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct TTextFacts {
    std::string_view Name;    // in the settings store and a texts file
    std::string_view Caption; // for the user
    std::string BuiltIn;
    std::vector<TPlaceholder> Placeholders;
};

struct TByteRange {
    std::size_t Begin = 0;
    std::size_t End = 0;
};

// The sixteen texts in the order a message is built.
std::vector<TTextFacts> ReportTextFacts();

std::string CalculatingText();
std::size_t MaxTextsFileSize();
std::size_t MaxTextLength();

// For the text at index (0 to 15; nothing for any other): what each of its placeholders stands
// for with these inputs, and where the text holds words its section does not know.
std::vector<std::string> PagePlaceholderValues(int index, const ReportInputs &inputs,
                                               const TFormatSettings &format);
std::vector<TByteRange> PageUnknownPlaceholders(int index, std::string_view text);
