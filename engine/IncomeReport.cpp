// Bonus rules and report assembly.
#include "IncomeReport.h"

#include "ExtendedMath.h"
#include "NumberRules.h"
#include "ReportTexts.h"

#include <cstdint>
#include <string_view>

namespace {

constexpr double ActivationThreshold = 50;
constexpr double AgreementThreshold = 25;
constexpr double LoyaltyLimit = 200;
constexpr double GiftThreshold20 = 200;
constexpr double GiftThreshold40 = 500;
constexpr double DefaultPrice = 42;

// The rates written into the rules are held at the extended precision too:
// the extended value nearest to 0.4.
const Extended PersonalRate = Extended(2) / 5;
const Extended GiftRate40 = Extended(2) / 5;

double groupRate(double pv)
{
    if (pv >= 4000)
        return 0.24;
    if (pv >= 2500)
        return 0.18;
    if (pv >= 1500)
        return 0.12;
    if (pv >= 750)
        return 0.06;
    return 0;
}

double loyaltyRate(int index)
{
    switch (index) {
    case 1: return 0.05;
    case 2: return 0.10;
    case 3: return 0.15;
    case 4: return 0.20;
    default: return 0;
    }
}

void replaceAll(std::string &text, std::string_view word, std::string_view by)
{
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + by.size()))
        text.replace(at, word.size(), by);
}

void replaceFirst(std::string &text, std::string_view word, std::string_view by)
{
    if (const auto at = text.find(word); at != std::string::npos)
        text.replace(at, word.size(), by);
}

// Everything a full report needs, computed once per run.
struct Run {
    const ReportInputs &inputs;
    const TFormatSettings &format;
    double pv;
    double unitPrice;
    double giftPrice;
    double money = 0;
    std::string pvShown;

    std::string amount(Extended value) const { return FormatAmount(ToDouble(value), format); }
};

std::string personalSection(Run &run)
{
    const double base = ToDouble(Extended(run.pv) - ActivationThreshold);
    const double personalUnits = ToDouble(PersonalRate * base);
    run.money = ToDouble(Extended(personalUnits) * run.unitPrice);

    const ReportInputs &in = run.inputs;
    const std::string_view personal =
        in.Informal ? (in.Female ? sPersonalThouFem : sPersonalThouMal) : sPersonalYou;
    const std::string_view name = TrimControls(in.PartnerName);
    std::string report(name);
    if (!name.empty())
        report += in.Informal ? sGreetThou : sGreetYou;
    report += personal;

    replaceAll(report, "%PV1%", run.pvShown);
    replaceAll(report, "%PV2%", run.amount(base));
    replaceAll(report, "%PV3%", run.amount(personalUnits));
    replaceAll(report, "%PV4%", run.amount(run.money));
    replaceAll(report, "%PV5%", run.amount(run.unitPrice));
    return report;
}

void addGroupSection(Run &run, std::string &report)
{
    const double rate = groupRate(run.pv);
    if (rate <= 0)
        return;
    const double groupUnits = ToDouble(Extended(run.pv) * rate);
    run.money = ToDouble(Extended(groupUnits) * run.unitPrice + run.money);

    std::string section(sGroupBonus);
    replaceAll(section, "%GB%", run.amount(Extended(rate) * 100));
    report += section;
    // The personal section holds no placeholder any more, so each first
    // occurrence lies in the group section.
    replaceFirst(report, "%PV1%", run.pvShown);
    replaceFirst(report, "%GBS%", run.amount(groupUnits));
    replaceFirst(report, "%GBC%", run.amount(Extended(groupUnits) * run.unitPrice));
    replaceFirst(report, "%PV4%", run.amount(run.money));
}

void addLoyaltySection(const Run &run, std::string &report)
{
    if (run.inputs.LoyaltyIndex <= 0 || run.pv >= LoyaltyLimit)
        return;
    const double rate = loyaltyRate(run.inputs.LoyaltyIndex);
    if (rate <= 0)
        return;
    const std::int64_t percent = NearestInteger(Extended(rate) * 100);
    std::string section(sLoyaltyBonus);
    replaceAll(section, "%BLP%", std::to_string(percent) + "%");
    replaceFirst(section, "%PV1%", run.pvShown);
    replaceFirst(section, "%BL1%", run.amount(Extended(run.pv) * rate));
    replaceFirst(section, "%PV3%", run.amount(run.giftPrice));
    replaceFirst(section, "%PV4%", run.amount(Extended(run.pv) * rate * run.giftPrice));
    replaceFirst(section, "%PV5%", run.amount(Extended(run.pv) * rate * run.giftPrice + run.money));
    report += "\r\n" + section;
}

std::string giftSection(const Run &run, std::string_view text, Extended gifts)
{
    std::string section(text);
    replaceFirst(section, "%PV1%", run.pvShown);
    replaceFirst(section, "%PV2%", run.amount(gifts));
    replaceFirst(section, "%PV3%", run.amount(run.giftPrice));
    replaceFirst(section, "%PV4%", run.amount(gifts * run.giftPrice));
    replaceFirst(section, "%PV5%", run.amount(gifts * run.giftPrice + run.money));
    return section;
}

// What the partner would earn at the next gift threshold, in fixed units.
std::string hint(const Run &run, std::string_view text, int units, int gifts)
{
    std::string section(text);
    replaceAll(section, "%PV8%", run.amount(Extended(units) * run.unitPrice));
    replaceAll(section, "%PV9%", run.amount(Extended(gifts) * run.giftPrice));
    replaceAll(section, "%PV10%",
               run.amount(Extended(units) * run.unitPrice + Extended(gifts) * run.giftPrice));
    return section;
}

void addTail(const Run &run, std::string &report)
{
    const bool informal = run.inputs.Informal;
    if (run.pv < GiftThreshold20) {
        report += "\r\n";
        report += sUseForOrders;
        report += hint(run, informal ? sHint200Thou : sHint200You, 60, 40);
    } else if (run.pv < GiftThreshold40) {
        report += giftSection(run, sGift200, Extended(run.pv) / 5) + "\r\n";
        report += sUseForOrders;
        report += hint(run, informal ? sHint500Thou : sHint500You, 180, 200);
    } else {
        report += giftSection(run, sGift500, GiftRate40 * run.pv) + "\r\n";
        report += sUseForOrders;
    }
}

std::string fullReport(const ReportInputs &inputs, const TFormatSettings &format, double pv)
{
    Run run{inputs,
            format,
            pv,
            ParseNumber(inputs.UnitPriceText, DefaultPrice, format),
            ParseNumber(inputs.GiftPriceText, DefaultPrice, format),
            0,
            FormatAmount(pv, format)};

    std::string report = personalSection(run);
    addGroupSection(run, report);
    addLoyaltySection(run, report);
    addTail(run, report);
    // The currency goes in last and verbatim, so nothing typed there is ever
    // taken for a placeholder.
    replaceAll(report, "%CUR%", inputs.CurrencyText);
    return report;
}

} // namespace

std::string BuildReport(const ReportInputs &inputs, const TFormatSettings &format)
{
    const double pv = ParseNumber(inputs.PvText, 0, format);
    if (!(pv > ActivationThreshold)) {
        if (!(pv > 0))
            return std::string(sEnterCorrectPv);
        return std::string(pv < AgreementThreshold ? sBelow25 : sFrom25To50);
    }
    return fullReport(inputs, format, pv);
}

LoyaltyPreset PresetLoyalty(double pv)
{
    // "Not less than": a volume that is not below the limit for any reason locks the selector.
    if (!(pv < LoyaltyLimit))
        return {.Index = 0, .Locked = true};
    if (pv < AgreementThreshold)
        return {.Index = 0, .Locked = false};
    return {.Index = 1, .Locked = false};
}
