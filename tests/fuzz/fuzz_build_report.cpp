// Fuzz target: report inputs and one edited text split from the data; no placeholder is left
// that no input put there, and UTF-8 stays valid.
#include "IncomeReport.h"
#include "ReportTexts.h"

#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace {
const TFormatSettings russian{",", "\u00A0"};

std::vector<std::string> fields(const uint8_t *data, size_t size)
{
    std::vector<std::string> out(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && out.size() < 6)
            out.emplace_back();
        else
            out.back() += char(data[i]);
    }
    out.resize(6);
    return out;
}

bool validUtf8(const std::string &text)
{
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80         ? 1
                              : (lead >> 5) == 6  ? 2
                              : (lead >> 4) == 14 ? 3
                              : (lead >> 3) == 30 ? 4
                                                  : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2)
                return false;
        i += length;
    }
    return true;
}

const std::regex &placeholderWord()
{
    static const std::regex placeholder("%(PV[0-9]+|GB|GBS|GBC|BLP|BL1|CUR)%");
    return placeholder;
}

bool holdsPlaceholder(const std::string &text)
{
    return std::regex_search(text, placeholderWord());
}

// Whether the text's own signs and letters form a placeholder word once a word of it is filled
// with nothing (an empty currency or name): "%%CUR%CUR%" shows "%CUR%" then.
bool joinsIntoPlaceholder(const std::string &text)
{
    return holdsPlaceholder(std::regex_replace(text, placeholderWord(), ""));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    auto f = fields(data + 3, size - 3);
    ReportInputs in;
    in.Informal = data[0] & 1;
    in.Female = data[0] & 2;
    in.LoyaltyIndex = int(int8_t(data[1])) % 6;
    in.PvText = f[0];
    in.PartnerName = f[1];
    in.CurrencyText = f[2];
    in.UnitPriceText = f[3];
    in.GiftPriceText = f[4];
    // The third byte picks the text the last field replaces; beyond the sixteen, none.
    const bool edited = data[2] % (ReportTextCount + 1) < ReportTextCount;
    const TTextId id = TTextId(data[2] % (ReportTextCount + 1) % ReportTextCount);
    TReportTexts texts = BuiltInReportTexts();
    if (edited)
        texts[id] = f[5];
    const std::string report = BuildReport(in, texts, russian);
    if (!edited && report.empty())
        std::abort();
    // Only what the user typed into the name, the currency or a text may show a placeholder
    // word: one its section does not know, or one made of the loyalty percentage's own sign.
    // A name ending in "%PV" before an edited greeting starting with "1%" shows "%PV1%" too; so
    // does a text whose own signs meet around a word filled with nothing, or with a name or
    // currency that holds the sign.
    const bool greetingEdited = id == TTextId::GreetYou || id == TTextId::GreetThou;
    const bool valueHoldsSign = (in.PartnerName + in.CurrencyText).find('%') != std::string::npos;
    const bool editedMayShowOne =
        edited &&
        (!UnknownPlaceholders(id, f[5]).empty() || f[5].find("%BLP%") != std::string::npos ||
         joinsIntoPlaceholder(f[5]) || (valueHoldsSign && holdsPlaceholder(f[5])) ||
         (greetingEdited && valueHoldsSign));
    if (!holdsPlaceholder(in.PartnerName + in.CurrencyText) && !editedMayShowOne &&
        holdsPlaceholder(report))
        std::abort();
    bool inputsValid = true;
    for (const auto &field : f)
        inputsValid = inputsValid && validUtf8(field);
    if (inputsValid && !validUtf8(report))
        std::abort();
    return 0;
}
