// Reading a team table's cells: volumes, sexes, forms of address, loyalty.
#include "TeamValues.h"

#include "BonusRules.h"
#include "NumberRules.h"
#include "RussianLetters.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace {

// The text without blanks: spaces, no-break spaces and narrow no-break spaces.
std::string withoutBlanks(std::string_view text)
{
    std::string result;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == ' ' || text[at] == '\t')
            continue;
        // The two bytes of a no-break space go together: this skips one and the loop's own step
        // the other. Both sequences begin with a UTF-8 lead byte, so they cannot match in the
        // middle of another character.
        if (text.substr(at).starts_with("\xC2\xA0")) {
            at += 1;
            continue;
        }
        if (text.substr(at).starts_with("\xE2\x80\xAF")) {
            at += 2;
            continue;
        }
        result += text[at];
    }
    return result;
}

// NAN is handed in as the fallback, so a cell that is no number stays distinct from one that says
// 0.
bool readsAsNumber(std::string_view text, const TFormatSettings &format)
{
    return !std::isnan(ParseNumber(text, NAN, format));
}

// A word of a cell compared as typed in any case, without blanks, quotation marks and points.
std::string wordKey(std::string_view cell)
{
    std::string key;
    for (const char c : LowerCase(withoutBlanks(TrimControls(cell))))
        if (c != '.' && c != '"' && c != '\'')
            key += c;
    // These quotation marks take two bytes each in UTF-8, so the loop over single chars above
    // cannot drop them. With blanks gone as well, «на Вы» becomes "навы" and "Жен." becomes "жен".
    for (const std::string_view quote : {"«", "»"})
        for (auto at = key.find(quote); at != std::string::npos; at = key.find(quote))
            key.erase(at, quote.size());
    return key;
}

// The whole key must equal a listed word; a longer or shorter form does not match.
template <std::size_t N>
bool oneOf(const std::string &key, const std::array<std::string_view, N> &words)
{
    return std::find(words.begin(), words.end(), key) != words.end();
}

} // namespace

std::optional<std::string> VolumeOfCell(std::string_view cell, const TFormatSettings &format)
{
    std::string text = withoutBlanks(TrimControls(cell));
    if (text.empty())
        return std::nullopt;
    // The format's own reading comes first, so a comma is reinterpreted only in text that it
    // rejects.
    if (readsAsNumber(text, format))
        return text;
    const auto comma = text.find(',');
    // The comma must be followed by one or two bytes and by no further comma or point. "1 250,5"
    // arrives as "1250,5" and becomes "1250.5"; "1,500" has three after the comma and stays
    // refused. Whether those bytes are digits is left to the second readsAsNumber.
    const bool decimalComma = format.DecimalSeparator != "," && comma != std::string::npos &&
                              text.find_first_of(",.", comma + 1) == std::string::npos &&
                              text.size() - comma - 1 >= 1 && text.size() - comma - 1 <= 2;
    if (decimalComma) {
        text[comma] = '.';
        if (readsAsNumber(text, format))
            return text;
    }
    return std::nullopt;
}

std::optional<bool> SexOfCell(std::string_view cell)
{
    const std::string key = wordKey(cell);
    static constexpr std::array<std::string_view, 8> female{"ж", "жен",    "женский", "женщина",
                                                            "f", "female", "w",       "woman"};
    static constexpr std::array<std::string_view, 7> male{"м", "муж",  "мужской", "мужчина",
                                                          "m", "male", "man"};
    if (oneOf(key, female))
        return true;
    if (oneOf(key, male))
        return false;
    return std::nullopt;
}

std::optional<bool> InformalOfCell(std::string_view cell)
{
    const std::string key = wordKey(cell);
    static constexpr std::array<std::string_view, 3> informal{"ты", "наты", "informal"};
    static constexpr std::array<std::string_view, 3> formal{"вы", "навы", "formal"};
    if (oneOf(key, informal))
        return true;
    if (oneOf(key, formal))
        return false;
    return std::nullopt;
}

std::optional<int> LoyaltyOfCell(std::string_view cell, const TFormatSettings &format)
{
    std::string text = withoutBlanks(TrimControls(cell));
    const bool percent = text.ends_with('%');
    if (percent)
        text.pop_back();
    const double value = ParseNumber(text, NAN, format);
    // NaN is tested first, then negative and fractional values are refused, so the code below sees
    // whole numbers from 0 up.
    if (std::isnan(value) || value < 0 || value != std::floor(value))
        return std::nullopt;
    if (percent) {
        // A percentage must match a tier exactly: "7%" gives nothing. The sign decides the
        // meaning, as "10%" names a tier while "10" counts periods.
        for (int tier = 1; tier <= LoyaltyTierCount; ++tier)
            if (value == LoyaltyPercentOf(tier))
                return tier;
        return std::nullopt;
    }
    // Zero has to leave here: in the formula below, -1 / 3 truncates to 0 and would yield tier 1.
    if (value == 0)
        return 0;
    // A count of periods: the last tier holds every count beyond the others'.
    if (value > PeriodsPerLoyaltyTier * (LoyaltyTierCount - 1))
        return LoyaltyTierCount;
    // With three periods to a tier, 3 gives 2 / 3 + 1 = 1 and 4 gives 3 / 3 + 1 = 2. The check
    // above keeps the value small enough for int.
    return int(value - 1) / PeriodsPerLoyaltyTier + 1;
}

bool HasLetter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        // The cast matters: isalpha is undefined for negative values, which a plain char may hold.
        return static_cast<unsigned char>(c) >= 0x80 ||
               std::isalpha(static_cast<unsigned char>(c)) != 0;
    });
}
