// What a texts file holds, before it is laid over a set of texts: the reading both the command
// line (over the built-in texts) and loading over a user's texts (over hers) share.
#pragma once

#include "ReportTexts.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TTextsFileContents {
    std::string Error; // in Russian, for the user; when not empty nothing else holds
    // The texts the file names under [Texts], and the line of each (counted from 1).
    std::array<std::optional<std::string>, ReportTextCount> Texts;
    std::array<std::size_t, ReportTextCount> Lines{};
    // Names in [Texts] that are no text, e.g. a misspelt one, in the order of the file.
    struct TUnknownName {
        std::size_t Line = 0;
        std::string Name;
    };
    std::vector<TUnknownName> UnknownNames;
};

TTextsFileContents ReadTextsFileContents(std::string_view bytes);
