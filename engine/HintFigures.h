// The figures a hint towards a gift tier states and reckons with: what the rules give at exactly
// the tier's volume. Worked out from the rules at compile time; the built-in hint texts spell them
// out and the report multiplies the prices by them.
#pragma once

#include "BonusRules.h"

struct THintFigures {
    int Volume;      // PV, the tier's threshold
    int GiftPercent; // the tier's share in gift bonuses
    int Base;        // PV above the activation threshold
    int Units;       // the personal bonus at that volume
    int Gifts;       // the gift bonuses at that volume
};

namespace HintFiguresDetail {
// A hint states whole numbers only.
constexpr int wholeShare(int amount, int percent)
{
    if (amount * percent % 100 != 0)
        throw "a hint's figure is no whole number"; // not a constant: the build stops here
    return amount * percent / 100;
}
} // namespace HintFiguresDetail

constexpr THintFigures HintFiguresAt(TBonusTier tier)
{
    const int base = tier.From - ActivationThreshold;
    return {.Volume = tier.From,
            .GiftPercent = tier.Percent,
            .Base = base,
            .Units = HintFiguresDetail::wholeShare(base, PersonalPercent),
            .Gifts = HintFiguresDetail::wholeShare(tier.From, tier.Percent)};
}

inline constexpr THintFigures FirstGiftTierHint = HintFiguresAt(FirstGiftTier);
inline constexpr THintFigures DoubleGiftTierHint = HintFiguresAt(DoubleGiftTier);
