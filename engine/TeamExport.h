// A team's messages written out at once: as text to read or paste, or as a table for a Russian
// Excel. The command line and the window write the same bytes.
#pragma once

#include "FormatSettings.h"
#include "ReportTexts.h"
#include "TeamRound.h"

#include <string>
#include <vector>

// Each usable partner's message under her name (her row's number where she has none), ending
// in one line end, a blank line between them; CR LF line ends, as the messages have.
std::string TeamText(const std::vector<TTeamPartner> &partners, const TReportTexts &texts,
                     const TFormatSettings &format);

// Name, phone, volume, total and message per usable partner, for a Russian Excel: UTF-8 with a
// byte order mark, ";" between cells, CR LF between rows, and a cell that a spreadsheet would
// take for a formula (starting with "=", "+", "-", "@", a tab or CR) written after an
// apostrophe.
std::string TeamCsv(const std::vector<TTeamPartner> &partners, const TReportTexts &texts,
                    const TFormatSettings &format);
