// A team table as the user brings it: pasted from a spreadsheet or a web page, or a file that an
// office or a spreadsheet wrote. Rows of cells, whatever the form.
#pragma once

#include "DelimitedText.h"

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t MaxTeamFileBytes = 20 * 1024 * 1024;
inline constexpr std::size_t MaxTeamRows = 100'000;

struct TTeamTable {
    TTableRows Rows; // UTF-8 cells, row by row as the table has them
    std::string Source; // Russian, what was read: "CSV в кодировке Windows-1251, разделитель «;»"
    std::string Error; // Russian, for the user, ending in a full stop; when set there are no rows
};

// A file: CSV or tab-separated text in UTF-8 (with or without a byte order mark), UTF-16 with
// one or Windows-1251, an HTML table as offices export one under the name .xls, or an Excel
// workbook (.xlsx, its first sheet). Refused with the reason: more than MaxTeamFileBytes or
// MaxTeamRows, an empty file, one that holds no text, an old binary .xls.
TTeamTable ReadTeamFile(std::string_view bytes);

// What the clipboard holds: its text, and its HTML where it has one (empty where not). The
// text where it keeps the cells apart with tabs (a spreadsheet's copy), else the HTML's table
// (a web page's), else the text as CSV.
TTeamTable ReadPastedTeam(std::string_view text, std::string_view html);
