// Bonus rules and report assembly: from the window's raw inputs to the message text.
#pragma once

#include "FormatSettings.h"
#include "MoneyDefaults.h"
#include "ReportTexts.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The raw control values a report is built from, as UTF-8 text.
struct ReportInputs {
    std::string PvText{};
    std::string PartnerName{};
    bool Informal = true;
    bool Female = true;
    int LoyaltyIndex = 0; // 0 = none, 1 to 4 = the loyalty tiers
    std::string CurrencyText{DefaultCurrencyText};
    std::string UnitPriceText{DefaultUnitPriceText};
    std::string GiftPriceText{DefaultGiftPriceText};
};

// Puts the money settings of `settings` (the currency, the unit and the gift price) into
// `inputs`, as every partner of a team takes the user's.
void TakeMoneySettings(ReportInputs &inputs, const ReportInputs &settings);

// The complete report, lines ending in CR LF. Never fails: unusable input
// yields a message text. Each text is filled in on its own, only with its own section's
// values: every placeholder of PlaceholdersOf wherever it stands in the text, one after the
// other in that order, the currency last and verbatim; a word the section does not know stays
// as it was typed. The partner's name is filled in like the personal text.
std::string BuildReport(const ReportInputs &inputs, const TReportTexts &texts,
                        const TFormatSettings &format);
// With the built-in texts.
std::string BuildReport(const ReportInputs &inputs, const TFormatSettings &format);

// The total the report ends with, as it writes it: the money and the gift bonuses' worth
// (with the loyalty bonus where it is part of the report), or empty where the volume gives no
// report (not a number, or up to 50 PV). For a list of many reports.
std::string ReportTotal(const ReportInputs &inputs, const TFormatSettings &format);

// What each placeholder of PlaceholdersOf(id) stands for with these inputs, in the same order,
// as the report would fill it in. Where the section is not part of this report (a volume of
// 50 PV or less, no group or loyalty bonus, the other gift tier) the values are still those
// its rules give for this volume: a group bonus of 0 %, a loyalty tier of 0 %, the gift
// count of its own tier; the texts that know no placeholder give none. For a volume that gives
// no report (empty, no number, 50 PV or less) every value is an empty string.
std::vector<std::string> PlaceholderValues(TTextId id, const ReportInputs &inputs,
                                           const TFormatSettings &format);

// Where a text holds words in percent signs ("%" letters or digits "%") that its section does
// not know: [begin, end) byte ranges, in order.
std::vector<std::pair<std::size_t, std::size_t>> UnknownPlaceholders(TTextId id,
                                                                     std::string_view text);

// Where the loyalty selector stands for a volume: no loyalty bonus and locked
// from 200 PV up, the first tier from 25 PV, no loyalty bonus below.
struct LoyaltyPreset {
    int Index = 0; // as ReportInputs::LoyaltyIndex
    bool Locked = false;

    friend bool operator==(const LoyaltyPreset &, const LoyaltyPreset &) = default;
};

LoyaltyPreset PresetLoyalty(double pv);
