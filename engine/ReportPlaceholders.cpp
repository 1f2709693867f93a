// Each section's placeholders, declared once with what fills them: the word, what it stands for
// and how its value is got from the report's figures. The editor's buttons, their values, the
// preview's marks and the report are all derived from these declarations.
#include "ReportPlaceholders.h"

#include "BonusRules.h"
#include "FiguredText.h"
#include "HintFigures.h"
#include "IncomeReport.h"
#include "NumberRules.h"
#include "WordPlaces.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

struct TDeclaredPlaceholder {
    TPlaceholder Placeholder;
    std::string (*Value)(const TReportFigures &);
};

using TSection = std::span<const TDeclaredPlaceholder>;

constexpr TDeclaredPlaceholder volume{{"%PV1%", "объем PV"},
                                      [](const TReportFigures &f) { return f.PvShown; }};

// Put in verbatim, so it comes last in every section that holds money.
constexpr TDeclaredPlaceholder currency{
    {"%CUR%", "валюта"}, [](const TReportFigures &f) { return f.Inputs.CurrencyText; }};

constexpr std::string_view baseMeaningPattern = "расчетная база PV (объем минус {activation} PV)";
constexpr std::array<TNamedFigure, 1> activation{{{"activation", ActivationThreshold}}};

// The greetings know these too, as they are filled in with the personal text.
constexpr std::array<TDeclaredPlaceholder, 6> personalSection{{
    volume,
    {{"%PV2%", TFiguredText<baseMeaningPattern, activation>::Text},
     [](const TReportFigures &f) { return f.Amount(f.Base); }},
    {{"%PV3%", "личный бонус, у.е."},
     [](const TReportFigures &f) { return f.Amount(f.PersonalUnits); }},
    {{"%PV4%", "личный бонус в деньгах"},
     [](const TReportFigures &f) { return f.Amount(f.PersonalMoney); }},
    {{"%PV5%", "цена одной у.е."}, [](const TReportFigures &f) { return f.Amount(f.UnitPrice); }},
    currency,
}};

constexpr std::array<TDeclaredPlaceholder, 6> groupSection{{
    {{"%GB%", "процент группового бонуса"},
     [](const TReportFigures &f) { return f.Amount(Extended(f.GroupRate) * 100); }},
    volume,
    {{"%GBS%", "групповой бонус, у.е."},
     [](const TReportFigures &f) { return f.Amount(f.GroupUnits); }},
    {{"%GBC%", "групповой бонус в деньгах"},
     [](const TReportFigures &f) { return f.Amount(Extended(f.GroupUnits) * f.UnitPrice); }},
    {{"%PV4%", "личный и групповой бонусы вместе в деньгах"},
     [](const TReportFigures &f) { return f.Amount(f.Money); }},
    currency,
}};

constexpr std::array<TDeclaredPlaceholder, 7> loyaltySection{{
    {{"%BLP%", "процент бонуса лояльности, со знаком %"},
     [](const TReportFigures &f) {
         return std::to_string(LoyaltyPercentOf(f.Inputs.LoyaltyIndex)) + "%";
     }},
    volume,
    {{"%BL1%", "бонусы лояльности"},
     [](const TReportFigures &f) { return f.Amount(f.LoyaltyBonuses()); }},
    {{"%PV3%", "цена одного бонуса"},
     [](const TReportFigures &f) { return f.Amount(f.GiftPrice); }},
    {{"%PV4%", "бонусы лояльности в деньгах"},
     [](const TReportFigures &f) { return f.Amount(f.LoyaltyBonuses() * f.GiftPrice); }},
    {{"%PV5%", "итого в деньгах: бонусы лояльности и начисления на счет"},
     [](const TReportFigures &f) { return f.Amount(f.LoyaltyBonuses() * f.GiftPrice + f.Money); }},
    currency,
}};

// A gift tier's section, with the count of gift bonuses its tier gives.
template <Extended (TReportFigures::*Gifts)() const>
constexpr std::array<TDeclaredPlaceholder, 6> giftSection{{
    volume,
    {{"%PV2%", "подарочные бонусы"},
     [](const TReportFigures &f) { return f.Amount((f.*Gifts)()); }},
    {{"%PV3%", "цена одного подарочного бонуса"},
     [](const TReportFigures &f) { return f.Amount(f.GiftPrice); }},
    {{"%PV4%", "подарочные бонусы в деньгах"},
     [](const TReportFigures &f) { return f.Amount((f.*Gifts)() * f.GiftPrice); }},
    {{"%PV5%", "итого в деньгах: подарочные бонусы и начисления на счет"},
     [](const TReportFigures &f) { return f.Amount((f.*Gifts)() * f.GiftPrice + f.Money); }},
    currency,
}};

// What the partner would earn at a gift tier's volume, in the figures its hint states.
template <const THintFigures &Hint>
constexpr std::array<TDeclaredPlaceholder, 4> hintSection{{
    {{"%PV8%", "личный бонус на этом объеме в деньгах"},
     [](const TReportFigures &f) { return f.Amount(Extended(Hint.Units) * f.UnitPrice); }},
    {{"%PV9%", "подарочные бонусы на этом объеме в деньгах"},
     [](const TReportFigures &f) { return f.Amount(Extended(Hint.Gifts) * f.GiftPrice); }},
    {{"%PV10%", "сумма на этом объеме в деньгах"},
     [](const TReportFigures &f) {
         return f.Amount(Extended(Hint.Units) * f.UnitPrice + Extended(Hint.Gifts) * f.GiftPrice);
     }},
    currency,
}};

// The most placeholders a section declares, for the filling's fixed arrays.
constexpr std::size_t MaxSectionSize = 8;

// The note on orders and the two texts for volumes up to the activation threshold know none:
// they are shown as they are.
TSection sectionOf(TTextId id)
{
    switch (id) {
    case TTextId::GreetYou:
    case TTextId::GreetThou:
    case TTextId::PersonalThouFem:
    case TTextId::PersonalThouMal:
    case TTextId::PersonalYou: return personalSection;
    case TTextId::GroupBonus: return groupSection;
    case TTextId::LoyaltyBonus: return loyaltySection;
    case TTextId::Hint200Thou:
    case TTextId::Hint200You: return hintSection<FirstGiftTierHint>;
    case TTextId::Gift200: return giftSection<&TReportFigures::FirstTierGifts>;
    case TTextId::Hint500Thou:
    case TTextId::Hint500You: return hintSection<DoubleGiftTierHint>;
    case TTextId::Gift500: return giftSection<&TReportFigures::DoubleTierGifts>;
    case TTextId::UseForOrders:
    case TTextId::Below25:
    case TTextId::From25To50: return {};
    }
    return {};
}

void replaceAll(std::string &text, std::string_view word, std::string_view by)
{
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + by.size()))
        text.replace(at, word.size(), by);
}

// Each word in turn wherever it then stands, so a value can make a later word with the text
// around it.
std::string filledWordAfterWord(std::string_view text, TSection section,
                                const TReportFigures &figures)
{
    std::string result(text);
    for (const TDeclaredPlaceholder &declared : section)
        if (result.find(declared.Placeholder.Word) != std::string::npos)
            replaceAll(result, declared.Placeholder.Word, declared.Value(figures));
    return result;
}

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

std::vector<TPlaceholder> PlaceholdersOf(TTextId id)
{
    std::vector<TPlaceholder> placeholders;
    for (const TDeclaredPlaceholder &declared : sectionOf(id))
        placeholders.push_back(declared.Placeholder);
    return placeholders;
}

void AppendWithPlaceholdersFilled(std::string &report, std::string_view text, TTextId id,
                                  const TReportFigures &figures)
{
    const TSection section = sectionOf(id);
    if (section.size() > MaxSectionSize) {
        report += filledWordAfterWord(text, section, figures);
        return;
    }
    std::array<std::string_view, MaxSectionSize> words;
    std::transform(section.begin(), section.end(), words.begin(),
                   [](const TDeclaredPlaceholder &declared) { return declared.Placeholder.Word; });
    const TWordPlaces places(text, std::span(words).first(section.size()));
    // A value is worked out only for a word the text holds: most texts use few of their section's.
    std::array<std::string, MaxSectionSize> values;
    for (std::size_t word = 0; word < section.size(); ++word)
        if (places.Holds(word))
            values[word] = section[word].Value(figures);
    if (places.FillsAtOnce(values))
        places.AppendFilled(report, values);
    else
        report += filledWordAfterWord(text, section, figures);
}

std::vector<std::string> PlaceholderValues(TTextId id, const ReportInputs &inputs,
                                           const TFormatSettings &format)
{
    const TSection section = sectionOf(id);
    const double pv = ParseNumber(inputs.PvText, 0, format);
    // No figure stands for a volume that gives no report: a base of -50 PV says nothing.
    if (!(pv > ActivationThreshold))
        return std::vector<std::string>(section.size());
    const TReportFigures figures = FiguresOf(inputs, format, pv);
    std::vector<std::string> values;
    for (const TDeclaredPlaceholder &declared : section)
        values.push_back(declared.Value(figures));
    return values;
}

std::vector<std::pair<std::size_t, std::size_t>> UnknownPlaceholders(TTextId id,
                                                                     std::string_view text)
{
    const TSection known = sectionOf(id);
    std::vector<std::pair<std::size_t, std::size_t>> unknown;
    for (std::size_t at = text.find('%'); at != std::string_view::npos;) {
        std::size_t next = at + 1;
        const auto isKnownHere = [&](const TDeclaredPlaceholder &declared) {
            return text.substr(at).starts_with(declared.Placeholder.Word);
        };
        if (const auto found = std::find_if(known.begin(), known.end(), isKnownHere);
            found != known.end()) {
            next = at + found->Placeholder.Word.size();
        } else if (const std::size_t end = wordEnd(text, at); end != 0) {
            unknown.emplace_back(at, end);
            next = end - 1; // the closing sign may open the next word
        }
        at = text.find('%', next);
    }
    return unknown;
}
