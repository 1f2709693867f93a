// Bonus rules and report assembly: from the window's raw inputs to the message text.
#pragma once

#include "FormatSettings.h"

#include <string>

// The raw control values a report is built from, as UTF-8 text.
struct ReportInputs {
    std::string PvText;
    std::string PartnerName;
    bool Informal = true;
    bool Female = true;
    int LoyaltyIndex = 0; // 0 = none, 1 to 4 = the loyalty tiers
    std::string CurrencyText = "руб";
    std::string UnitPriceText = "42";
    std::string GiftPriceText = "42";
};

// The complete report, lines ending in CR LF. Never fails: unusable input
// yields a message text.
std::string BuildReport(const ReportInputs &inputs, const TFormatSettings &format);
std::string BuildReport(const ReportInputs &inputs);
