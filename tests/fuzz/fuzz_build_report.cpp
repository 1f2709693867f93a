// Fuzz target: report inputs split from the data; no placeholder is left and UTF-8 stays valid.
#include "IncomeReport.h"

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

bool holdsPlaceholder(const std::string &text)
{
    static const std::regex placeholder("%(PV[0-9]+|GB|GBS|GBC|BLP|BL1|CUR)%");
    return std::regex_search(text, placeholder);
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
    const std::string report = BuildReport(in, russian);
    if (report.empty())
        std::abort();
    // Only what the user typed into the name or the currency may show a placeholder word.
    if (!holdsPlaceholder(in.PartnerName + in.CurrencyText) && holdsPlaceholder(report))
        std::abort();
    bool inputsValid = true;
    for (const auto &field : f)
        inputsValid = inputsValid && validUtf8(field);
    if (inputsValid && !validUtf8(report))
        std::abort();
    return 0;
}
