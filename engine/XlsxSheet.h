// The first sheet of an Excel workbook (.xlsx): its cells' values as text, rows of cells.
#pragma once

#include "DelimitedText.h"

#include <cstddef>
#include <string>
#include <string_view>

// The most a workbook's parts may inflate to, all together: a small zip can hold gigabytes.
inline constexpr std::size_t MaxXlsxInflatedBytes = 50 * 1024 * 1024;
inline constexpr std::size_t MaxXlsxEntries = 10'000;

struct TXlsxSheet {
    TTableRows Rows;
    bool TooManyRows = false; // more than the limit: Rows then holds only the first ones
    std::string Error;        // Russian, for the user, ending in a full stop
};

// The first sheet's values: shared and inline strings as they read, numbers as Excel stores
// them ("120.5"), a formula's last value; cells placed by their reference (B3), so empty ones
// between stay empty. Refused: no zip, a damaged or encrypted one, one whose parts would inflate
// past MaxXlsxInflatedBytes or that holds more than MaxXlsxEntries, no sheet, XML with a DTD.
TXlsxSheet ReadXlsxFirstSheet(std::string_view bytes, std::size_t maxRows);
