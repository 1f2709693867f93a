// Bonus rules and report assembly.
#include "IncomeReport.h"

#include "ExtendedMath.h"
#include "HintFigures.h"
#include "NumberRules.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

constexpr double ActivationThreshold = 50;
constexpr double AgreementThreshold = 25;
constexpr double LoyaltyLimit = 200;
constexpr double GiftThreshold20 = 200;
constexpr double GiftThreshold40 = 500;

// What the hints reckon with, as their texts state it.
struct THintFigures {
    int Units;
    int Gifts;
};
constexpr THintFigures Hint200{BRIMORA_HINT200_UNITS, BRIMORA_HINT200_GIFTS};
constexpr THintFigures Hint500{BRIMORA_HINT500_UNITS, BRIMORA_HINT500_GIFTS};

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

// The figures of one report, computed once. Money is what goes to the account: the personal
// bonus and, from 750 PV, the group bonus.
struct Run {
    const ReportInputs &inputs;
    const TFormatSettings &format;
    double pv;
    double unitPrice;
    double giftPrice;
    double base;
    double personalUnits;
    double personalMoney;
    double groupRate;
    double groupUnits;
    double money;
    std::string pvShown;

    std::string amount(Extended value) const { return FormatAmount(ToDouble(value), format); }
};

Run figuresOf(const ReportInputs &inputs, const TFormatSettings &format, double pv)
{
    const double unitPrice = ParseNumber(inputs.UnitPriceText, DefaultPrice, format);
    const double base = ToDouble(Extended(pv) - ActivationThreshold);
    const double personalUnits = ToDouble(PersonalRate * base);
    const double personalMoney = ToDouble(Extended(personalUnits) * unitPrice);
    const double rate = groupRate(pv);
    const double groupUnits = ToDouble(Extended(pv) * rate);
    const double money =
        rate > 0 ? ToDouble(Extended(groupUnits) * unitPrice + personalMoney) : personalMoney;
    return {inputs,
            format,
            pv,
            unitPrice,
            ParseNumber(inputs.GiftPriceText, DefaultPrice, format),
            base,
            personalUnits,
            personalMoney,
            rate,
            groupUnits,
            money,
            FormatAmount(pv, format)};
}

using Values = std::vector<std::string>;

Values personalValues(const Run &run)
{
    return {run.pvShown,
            run.amount(run.base),
            run.amount(run.personalUnits),
            run.amount(run.personalMoney),
            run.amount(run.unitPrice),
            run.inputs.CurrencyText};
}

Values groupValues(const Run &run)
{
    return {run.amount(Extended(run.groupRate) * 100),
            run.pvShown,
            run.amount(run.groupUnits),
            run.amount(Extended(run.groupUnits) * run.unitPrice),
            run.amount(run.money),
            run.inputs.CurrencyText};
}

Values loyaltyValues(const Run &run)
{
    const double rate = loyaltyRate(run.inputs.LoyaltyIndex);
    const std::int64_t percent = NearestInteger(Extended(rate) * 100);
    return {std::to_string(percent) + "%",
            run.pvShown,
            run.amount(Extended(run.pv) * rate),
            run.amount(run.giftPrice),
            run.amount(Extended(run.pv) * rate * run.giftPrice),
            run.amount(Extended(run.pv) * rate * run.giftPrice + run.money),
            run.inputs.CurrencyText};
}

Values giftValues(const Run &run, Extended gifts)
{
    return {run.pvShown,
            run.amount(gifts),
            run.amount(run.giftPrice),
            run.amount(gifts * run.giftPrice),
            run.amount(gifts * run.giftPrice + run.money),
            run.inputs.CurrencyText};
}

// What the partner would earn at the next gift threshold, in the figures the hint states.
Values hintValues(const Run &run, THintFigures figures)
{
    return {run.amount(Extended(figures.Units) * run.unitPrice),
            run.amount(Extended(figures.Gifts) * run.giftPrice),
            run.amount(Extended(figures.Units) * run.unitPrice +
                       Extended(figures.Gifts) * run.giftPrice),
            run.inputs.CurrencyText};
}

Values valuesOf(TTextId id, const Run &run)
{
    switch (id) {
    case TTextId::GreetYou:
    case TTextId::GreetThou:
    case TTextId::PersonalThouFem:
    case TTextId::PersonalThouMal:
    case TTextId::PersonalYou: return personalValues(run);
    case TTextId::GroupBonus: return groupValues(run);
    case TTextId::LoyaltyBonus: return loyaltyValues(run);
    case TTextId::Hint200Thou:
    case TTextId::Hint200You: return hintValues(run, Hint200);
    case TTextId::Gift200: return giftValues(run, Extended(run.pv) / 5);
    case TTextId::Hint500Thou:
    case TTextId::Hint500You: return hintValues(run, Hint500);
    case TTextId::Gift500: return giftValues(run, GiftRate40 * run.pv);
    case TTextId::UseForOrders:
    case TTextId::Below25:
    case TTextId::From25To50: return {};
    }
    return {};
}

// The text with its section's placeholders filled in, each wherever it stands, one after the
// other; the currency, last in every list, so goes in verbatim.
std::string filled(std::string_view text, TTextId id, const Values &values)
{
    std::string result(text);
    const std::vector<TPlaceholder> placeholders = PlaceholdersOf(id);
    for (std::size_t i = 0; i < placeholders.size(); ++i)
        replaceAll(result, placeholders[i].Word, values[i]);
    return result;
}

class Assembly
{
public:
    Assembly(const Run &run, const TReportTexts &texts) : run(run), texts(texts) {}

    std::string Report()
    {
        addPersonal();
        if (run.groupRate > 0)
            add(TTextId::GroupBonus);
        if (run.inputs.LoyaltyIndex > 0 && run.pv < LoyaltyLimit &&
            loyaltyRate(run.inputs.LoyaltyIndex) > 0) {
            report += "\r\n";
            add(TTextId::LoyaltyBonus);
        }
        addTail();
        return std::move(report);
    }

private:
    void add(TTextId id) { report += filled(texts[id], id, valuesOf(id, run)); }
    void add(TTextId id, std::string_view text) { report += filled(text, id, valuesOf(id, run)); }

    // The name is filled in like the personal text, so a placeholder typed there shows its value.
    void addPersonal()
    {
        const ReportInputs &in = run.inputs;
        const TTextId personal =
            in.Informal ? (in.Female ? TTextId::PersonalThouFem : TTextId::PersonalThouMal)
                        : TTextId::PersonalYou;
        const std::string_view name = TrimControls(in.PartnerName);
        if (!name.empty()) {
            add(personal, name);
            add(in.Informal ? TTextId::GreetThou : TTextId::GreetYou);
        }
        add(personal);
    }

    void addTail()
    {
        const bool informal = run.inputs.Informal;
        if (run.pv < GiftThreshold20) {
            report += "\r\n";
            add(TTextId::UseForOrders);
            add(informal ? TTextId::Hint200Thou : TTextId::Hint200You);
        } else if (run.pv < GiftThreshold40) {
            add(TTextId::Gift200);
            report += "\r\n";
            add(TTextId::UseForOrders);
            add(informal ? TTextId::Hint500Thou : TTextId::Hint500You);
        } else {
            add(TTextId::Gift500);
            report += "\r\n";
            add(TTextId::UseForOrders);
        }
    }

    const Run &run;
    const TReportTexts &texts;
    std::string report;
};

bool isWordByte(char c, bool first)
{
    const auto byte = static_cast<unsigned char>(c);
    // Latin letters, and the UTF-8 bytes of Cyrillic letters (leads D0 to D3, continuations),
    // so a made-up "%ИМЯ%" is marked too.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
           (byte >= 0xD0 && byte <= 0xD3) || (byte >= 0x80 && byte <= 0xBF) ||
           (!first && c >= '0' && c <= '9');
}

// The end of a "%word%" starting at `at`, or 0 when none starts there.
std::size_t wordEnd(std::string_view text, std::size_t at)
{
    std::size_t i = at + 1;
    while (i < text.size() && isWordByte(text[i], i == at + 1))
        ++i;
    return i > at + 1 && i < text.size() && text[i] == '%' ? i + 1 : 0;
}

} // namespace

std::string BuildReport(const ReportInputs &inputs, const TReportTexts &texts,
                        const TFormatSettings &format)
{
    const double pv = ParseNumber(inputs.PvText, 0, format);
    if (!(pv > ActivationThreshold)) {
        if (!(pv > 0))
            return std::string(sEnterCorrectPv);
        return texts[pv < AgreementThreshold ? TTextId::Below25 : TTextId::From25To50];
    }
    return Assembly(figuresOf(inputs, format, pv), texts).Report();
}

std::string BuildReport(const ReportInputs &inputs, const TFormatSettings &format)
{
    return BuildReport(inputs, BuiltInReportTexts(), format);
}

std::vector<std::string> PlaceholderValues(TTextId id, const ReportInputs &inputs,
                                           const TFormatSettings &format)
{
    const double pv = ParseNumber(inputs.PvText, 0, format);
    // No figure stands for a volume that gives no report: a base of -50 PV says nothing.
    if (!(pv > ActivationThreshold))
        return std::vector<std::string>(PlaceholdersOf(id).size());
    return valuesOf(id, figuresOf(inputs, format, pv));
}

std::vector<std::pair<std::size_t, std::size_t>> UnknownPlaceholders(TTextId id,
                                                                     std::string_view text)
{
    const std::vector<TPlaceholder> known = PlaceholdersOf(id);
    std::vector<std::pair<std::size_t, std::size_t>> unknown;
    for (std::size_t at = text.find('%'); at != std::string_view::npos;) {
        std::size_t next = at + 1;
        const auto isKnownHere = [&](const TPlaceholder &p) {
            return text.substr(at).starts_with(p.Word);
        };
        if (const auto found = std::find_if(known.begin(), known.end(), isKnownHere);
            found != known.end()) {
            next = at + found->Word.size();
        } else if (const std::size_t end = wordEnd(text, at); end != 0) {
            unknown.emplace_back(at, end);
            next = end - 1; // the closing sign may open the next word
        }
        at = text.find('%', next);
    }
    return unknown;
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
