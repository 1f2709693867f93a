// The figures of one report, worked out once from its inputs: what every section's placeholders
// and the report's total are made of.
#pragma once

#include "ExtendedMath.h"
#include "FormatSettings.h"
#include "IncomeReport.h"

#include <string>

// Money is what goes to the account: the personal bonus and, from the first group tier, the
// group bonus. Amounts are kept as doubles and multiplied at extended precision.
struct TReportFigures {
    const ReportInputs &Inputs;
    const TFormatSettings &Format;
    double Pv;
    double UnitPrice;
    double GiftPrice;
    double Base; // PV above the activation threshold
    double PersonalUnits;
    double PersonalMoney;
    double GroupRate;
    double GroupUnits;
    double Money;
    std::string PvShown;

    // As the report writes an amount.
    std::string Amount(Extended value) const;

    double LoyaltyRate() const;
    // The loyalty bonus is part of the report: a tier is chosen and the volume is below the limit.
    bool ShowsLoyalty() const;
    Extended LoyaltyBonuses() const;
    Extended FirstTierGifts() const;
    Extended DoubleTierGifts() const;
    // The last sum the report states: money and gift bonuses together.
    Extended Total() const;
};

// For a volume above the activation threshold.
TReportFigures FiguresOf(const ReportInputs &inputs, const TFormatSettings &format, double pv);
