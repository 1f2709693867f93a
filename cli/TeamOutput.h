// A team's messages written out for a reader, a spreadsheet or a program.
#pragma once

#include "TeamRound.h"
#include "TeamTable.h"

#include <string>
#include <vector>

struct TTeamOutput {
    const TTeamTable &Table;
    const TTeamColumns &Columns;
    const std::vector<TTeamPartner> &Partners; // the unusable ones too, which are left out
    const TReportTexts &Texts;
    const TFormatSettings &Numbers;
};

// Each message under the partner's name (her row's number where she has none), ending in one
// line end, a blank line between them; CR LF line ends, as the messages have.
std::string TeamText(const TTeamOutput &team);

// Name, phone, volume, total and message per partner, for a Russian Excel: UTF-8 with a byte
// order mark, ";" between cells, CR LF between rows, and a cell that a spreadsheet would take
// for a formula (starting with "=", "+", "-", "@", a tab or CR) written after an apostrophe.
std::string TeamCsv(const TTeamOutput &team);

// Everything the engine read, for programs: the table's source, the columns taken, every usable
// partner with her inputs, message and messenger links, every unusable row with its reason.
std::string TeamJson(const TTeamOutput &team);
