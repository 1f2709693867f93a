// The team leader's round: a partner per row of the team table, each with the inputs of her
// message, read with the columns the user confirmed.
#pragma once

#include "FormatSettings.h"
#include "IncomeReport.h"
#include "TeamColumns.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where a partner's sex comes from: the table, a guess from the name (shown as a guess), or
// neither (the calculator's default, female, shown as unknown).
enum class TSexSource { Table, Name, Unknown };

// The source by name, as the command line's JSON and the web page write it: "table", "name",
// "unknown"; and back (any other name is Unknown).
std::string_view SexSourceName(TSexSource source);
TSexSource SexSourceNamed(std::string_view name);

// What the user set by hand for a partner, each only where she did; it wins over what the table
// and the name tell.
struct TPartnerCorrection {
    std::optional<bool> Female{};
    std::optional<bool> Informal{};
    std::optional<std::string> Phone{};    // as typed; empty for no phone
    std::optional<std::string> Telegram{}; // as typed; empty for none
    std::optional<std::string> Greeting{}; // the name the message greets by

    bool Empty() const { return !Female && !Informal && !Phone && !Telegram && !Greeting; }
    friend bool operator==(const TPartnerCorrection &, const TPartnerCorrection &) = default;
};

struct TTeamPartner {
    std::size_t Row = 0;  // the table's row, counted from 1 as a spreadsheet shows it
    std::string FullName; // as the table has it, blanks collapsed
    ReportInputs Inputs;  // PartnerName is the name the message greets by
    TSexSource SexSource = TSexSource::Unknown;
    bool AddressFromTable = false;
    bool LoyaltyFromTable = false;
    std::string Phone;         // international digits, or empty
    std::string Telegram;      // user name without "@", or empty
    std::string Problem;       // Russian, why the row gives no message; empty for a usable row
    TPartnerCorrection ByHand; // what the user set by hand, applied over the above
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

// The text with every run of blanks (spaces, tabs, line breaks) one space, none at either end.
std::string CollapsedBlanks(std::string_view text);

// The round's usable partners: how many of how many rows.
std::size_t UsableCount(const std::vector<TTeamPartner> &partners);
