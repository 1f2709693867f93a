// Reading CSV and tab-separated text as spreadsheets write it and put on the clipboard.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

using TTableRows = std::vector<std::vector<std::string>>;

struct TDelimitedText {
    TTableRows Rows;    // every record, empty ones included, cells as written (quotes removed)
    char Separator = 0; // ';', ',' or '\t'
    bool TooManyRows = false; // more than the limit: Rows then holds only the first ones
};

// The separator is the one of ";", "," and tab that splits most of the first records into the
// same number of cells, more than one (on a tie a tab first, then ";" as a Russian Excel writes,
// then ",").
// Quoting as RFC 4180 has it: a cell that starts with a quotation mark runs to the next single
// one, doubled ones inside are one, and separators and line breaks inside belong to the cell.
// Records end in CR LF, LF or CR.
TDelimitedText ReadDelimitedText(std::string_view text, std::size_t maxRows);
