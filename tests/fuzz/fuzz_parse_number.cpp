// Fuzz target: any bytes as typed text, any fallback; the result is the fallback or reads back.
#include "NumberRules.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {
const TFormatSettings formats[] = {{",", "\u00A0"}, {".", ","}, {",", "."}};
// Written without grouping, so the text reads back.
const TFormatSettings plain{",", ""};

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 9)
        return 0;
    double fallback;
    std::memcpy(&fallback, data, sizeof fallback);
    const TFormatSettings &format = formats[data[8] % 3];
    const std::string_view text(reinterpret_cast<const char *>(data + 9), size - 9);

    const double value = ParseNumber(text, fallback, format);
    if (sameBits(value, fallback) || std::isinf(value))
        return 0;
    if (std::isnan(value))
        std::abort(); // no text reads as NaN
    const double again = ParseNumber(FormatAmount(value, plain), NAN, plain);
    if (std::isnan(again))
        std::abort(); // what the report writes must read back
    const double tolerance = 0.005 + std::fabs(value) * 1e-11;
    if (!(std::fabs(again - value) <= tolerance))
        std::abort();
    return 0;
}
