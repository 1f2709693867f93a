// A team's messages written out for a program; for a reader or a spreadsheet, TeamExport.h.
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

// Everything the engine read, for programs: the table's source, the columns taken, every usable
// partner with her inputs, message and messenger links, every unusable row with its reason.
std::string TeamJson(const TTeamOutput &team);
