// The bonus rules applied to one report's volume and prices.
#include "ReportFigures.h"

#include "BonusRules.h"
#include "NumberRules.h"

namespace {

// A rate held at extended precision, the value nearest to the share.
Extended extendedRate(int percent)
{
    return Extended(percent) / 100;
}

// The rates every report uses, each divided out once: a division at extended precision takes
// longer than the rest of a figure.
const Extended &personalRate()
{
    static const Extended rate = extendedRate(PersonalPercent);
    return rate;
}

const Extended &doubleTierRate()
{
    static const Extended rate = extendedRate(DoubleGiftTier.Percent);
    return rate;
}

} // namespace

std::string TReportFigures::Amount(Extended value) const
{
    return FormatAmount(ToDouble(value), Format);
}

double TReportFigures::LoyaltyRate() const
{
    return LoyaltyPercentOf(Inputs.LoyaltyIndex) / 100.0;
}

bool TReportFigures::ShowsLoyalty() const
{
    return Inputs.LoyaltyIndex > 0 && Pv < LoyaltyLimit && LoyaltyRate() > 0;
}

Extended TReportFigures::LoyaltyBonuses() const
{
    return Extended(Pv) * LoyaltyRate();
}

// Each gift tier keeps its own order of rounding, so that every amount stays the same to the
// last bit: the first tier's share of the volume is rounded once, the second tier multiplies the
// volume by its rate held at extended precision.
Extended TReportFigures::FirstTierGifts() const
{
    return Extended(Pv) * FirstGiftTier.Percent / 100;
}

Extended TReportFigures::DoubleTierGifts() const
{
    return doubleTierRate() * Pv;
}

Extended TReportFigures::Total() const
{
    if (Pv >= DoubleGiftTier.From)
        return DoubleTierGifts() * GiftPrice + Money;
    if (Pv >= FirstGiftTier.From)
        return FirstTierGifts() * GiftPrice + Money;
    if (ShowsLoyalty())
        return LoyaltyBonuses() * GiftPrice + Money;
    return Extended(Money);
}

TReportFigures FiguresOf(const ReportInputs &inputs, const TFormatSettings &format, double pv)
{
    const double unitPrice = ParseNumber(inputs.UnitPriceText, DefaultPrice, format);
    const double base = ToDouble(Extended(pv) - ActivationThreshold);
    const double personalUnits = ToDouble(personalRate() * base);
    const double personalMoney = ToDouble(Extended(personalUnits) * unitPrice);
    const double groupRate = GroupPercentAt(pv) / 100.0;
    const double groupUnits = ToDouble(Extended(pv) * groupRate);
    const double money =
        groupRate > 0 ? ToDouble(Extended(groupUnits) * unitPrice + personalMoney) : personalMoney;
    return {.Inputs = inputs,
            .Format = format,
            .Pv = pv,
            .UnitPrice = unitPrice,
            .GiftPrice = ParseNumber(inputs.GiftPriceText, DefaultPrice, format),
            .Base = base,
            .PersonalUnits = personalUnits,
            .PersonalMoney = personalMoney,
            .GroupRate = groupRate,
            .GroupUnits = groupUnits,
            .Money = money,
            .PvShown = FormatAmount(pv, format)};
}
