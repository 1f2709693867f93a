// The firm's bonus rules in figures: every volume threshold and rate is written here once, and
// the report, the built-in texts, the loyalty selector and the team table all take it from here.
#pragma once

#include <array>
#include <cstddef>

// Volumes in PV.
inline constexpr int AgreementThreshold = 25;  // keeps the partner's agreement, starts loyalty
inline constexpr int ActivationThreshold = 50; // the personal bonus is paid on what lies above
inline constexpr int LoyaltyLimit = 200;       // the loyalty bonus is paid below this volume only

// The personal bonus: this share of the volume above the activation threshold, in units.
inline constexpr int PersonalPercent = 40;

// From a volume on, this share of the whole volume is paid in gift bonuses.
struct TBonusTier {
    int From; // PV
    int Percent;
};
inline constexpr TBonusTier FirstGiftTier{.From = 200, .Percent = 20};
inline constexpr TBonusTier DoubleGiftTier{.From = 500, .Percent = 40};

// The group bonus, a share of the whole volume in units: the highest tier the volume reaches.
inline constexpr std::array<TBonusTier, 4> GroupTiers{{
    {.From = 4000, .Percent = 24},
    {.From = 2500, .Percent = 18},
    {.From = 1500, .Percent = 12},
    {.From = 750, .Percent = 6},
}};

// The loyalty bonus, a share of the volume in gift bonuses, by tier: none, then one tier for
// every three periods of orders, the fourth from the tenth period on.
inline constexpr std::array<int, 5> LoyaltyPercents{0, 5, 10, 15, 20};
inline constexpr int LoyaltyTierCount = int(LoyaltyPercents.size()) - 1;
inline constexpr int PeriodsPerLoyaltyTier = 3;

// The loyalty bonus's share for a tier (0 = none, 1 to 4), 0 for any other number.
constexpr int LoyaltyPercentOf(int tier)
{
    return tier >= 0 && tier <= LoyaltyTierCount ? LoyaltyPercents[std::size_t(tier)] : 0;
}

// The group bonus's share at a volume, 0 below the first tier.
constexpr int GroupPercentAt(double pv)
{
    for (const TBonusTier &tier : GroupTiers)
        if (pv >= tier.From)
            return tier.Percent;
    return 0;
}
