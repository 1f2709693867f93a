// Fuzz target: any 8-byte pattern as a double; the text is short, non-empty and only number
// characters.
#include "NumberRules.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
const TFormatSettings russian{",", "\u00A0"};

// Digits, the two symbols, a minus sign and the exponent letter only.
bool onlyNumberCharacters(std::string text)
{
    for (const std::string &symbol : {russian.DecimalSeparator, russian.ThousandSeparator})
        for (auto at = text.find(symbol); at != std::string::npos; at = text.find(symbol))
            text.erase(at, symbol.size());
    return text.find_first_not_of("0123456789-E") == std::string::npos;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size != sizeof(double))
        return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    const std::string text = FormatAmount(value, russian);
    if (text.empty() || text.size() > 40)
        std::abort();
    if (text != "INF" && text != "-INF" && text != "NAN" && !onlyNumberCharacters(text))
        std::abort();
    return 0;
}
