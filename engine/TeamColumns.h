// Which column of a team table holds what: found by the header, else by the cells, and shown to
// the user, who may change it; the columns are then an input to reading the partners.
#pragma once

#include "DelimitedText.h"
#include "FormatSettings.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class TTeamField { Name, Volume, Sex, Address, Loyalty, Phone, Telegram };
inline constexpr int TeamFieldCount = 7;
inline constexpr int NoColumn = -1;

struct TTeamColumns {
    std::array<int, TeamFieldCount> Column{NoColumn, NoColumn, NoColumn, NoColumn,
                                           NoColumn, NoColumn, NoColumn}; // 0-based, or NoColumn
    int HeaderRow = NoColumn; // the header's row, 0-based; partners' rows follow it

    int operator[](TTeamField field) const { return Column[std::size_t(field)]; }
    int &operator[](TTeamField field) { return Column[std::size_t(field)]; }

    friend bool operator==(const TTeamColumns &, const TTeamColumns &) = default;
};

// The header is the first of the first rows with a cell that names a column (in any case and
// with any blanks; words in brackets left out): "Имя", "ФИО", "Партнер", "Name" (the name);
// "ЛО", "PV", "Объем", "Личный объем" (the volume); "Пол"; "Обращение"; "Лояльность", "Периоды";
// "Телефон", "WhatsApp"; "Telegram". A column the header does not name, or every column where
// there is no header, is taken by its cells: phone numbers, Telegram names, sexes, forms of
// address, numbers (the volume; not a row count or a long number) and words (the name).
TTeamColumns FindTeamColumns(const TTableRows &rows, const TFormatSettings &format);

// What a field is, for the user: "имя", "объем", "пол", "обращение", "лояльность", "телефон",
// "Telegram".
std::string_view TeamFieldCaption(TTeamField field);

// One line per field that has a column, for the user: "объем: столбец 3 «ЛО»".
std::string DescribeTeamColumns(const TTableRows &rows, const TTeamColumns &columns);

// A table may be wider than anyone reads: a choice of column lists so many, and those taken.
inline constexpr std::size_t MaxListedColumns = 100;
// A header longer than this (in characters) is cut in the choices, so they fit a phone's width.
inline constexpr std::size_t MaxColumnCaption = 40;

// Each column a choice of column lists, by its caption: its header with blanks collapsed, cut
// at MaxColumnCaption characters with "…"; empty where the table has no header for it, which
// the front end names by its number. The table's columns up to MaxListedColumns, and further
// to the last one taken.
std::vector<std::string> TeamColumnCaptions(const TTableRows &rows, const TTeamColumns &columns);
