// The team leader's round: a partner per row of the team table, each with the inputs of her
// message, read with the columns the user confirmed.
#pragma once

#include "FormatSettings.h"
#include "IncomeReport.h"
#include "TeamColumns.h"

#include <cstddef>
#include <string>
#include <vector>

// Where a partner's sex comes from: the table, a guess from the name (shown as a guess), or
// neither (the calculator's default, female, shown as unknown).
enum class TSexSource { Table, Name, Unknown };

struct TTeamPartner {
    std::size_t Row = 0;  // the table's row, counted from 1 as a spreadsheet shows it
    std::string FullName; // as the table has it, blanks collapsed
    ReportInputs Inputs;  // PartnerName is the name the message greets by
    TSexSource SexSource = TSexSource::Unknown;
    bool AddressFromTable = false;
    bool LoyaltyFromTable = false;
    std::string Phone;    // international digits, or empty
    std::string Telegram; // user name without "@", or empty
    std::string Problem;  // Russian, why the row gives no message; empty for a usable row
};

// Every row below the header that holds anything, in the table's order, the unusable ones with
// their reason: no volume, a volume that is no number or not above zero, a total row
// ("Итого"). `team` gives the money settings and the team's form of address (Informal); the
// table's cells give the rest, a missing loyalty preset from the volume as the calculator
// presets it.
std::vector<TTeamPartner> ReadTeamPartners(const TTableRows &rows, const TTeamColumns &columns,
                                           const ReportInputs &team, const TFormatSettings &format);

// The partner's message, exactly as the calculator builds it for her inputs.
std::string TeamMessage(const TTeamPartner &partner, const TReportTexts &texts,
                        const TFormatSettings &format);

// The round's usable partners: how many of how many rows.
std::size_t UsableCount(const std::vector<TTeamPartner> &partners);
