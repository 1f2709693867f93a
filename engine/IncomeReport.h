// Bonus rules and report assembly: from the window's raw inputs to the message text.
#pragma once

#include "FormatSettings.h"
#include "MoneyDefaults.h"

#include <string>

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

// The complete report, lines ending in CR LF. Never fails: unusable input
// yields a message text.
std::string BuildReport(const ReportInputs &inputs, const TFormatSettings &format);

// Where the loyalty selector stands for a volume: no loyalty bonus and locked
// from 200 PV up, the first tier from 25 PV, no loyalty bonus below.
struct LoyaltyPreset {
    int Index = 0; // as ReportInputs::LoyaltyIndex
    bool Locked = false;

    friend bool operator==(const LoyaltyPreset &, const LoyaltyPreset &) = default;
};

LoyaltyPreset PresetLoyalty(double pv);
