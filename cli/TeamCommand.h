// brimora-report --team: a message for every partner of a team table, as text, CSV or JSON.
#pragma once

#include "CommandLine.h"

#include <optional>
#include <string>

// What --team=FILE prints: every usable partner's message in the format asked for ("text" when
// none), the unusable rows with their reasons on standard error; exit 2 when the table cannot
// be read or no row gives a message. `team` holds the money settings and the team's form of
// address.
CommandResult RunTeamCommand(const std::string &path, const std::optional<std::string> &format,
                             const ReportInputs &team, const TReportTexts &texts,
                             const TFormatSettings &numbers, const FileReader &readFile);
