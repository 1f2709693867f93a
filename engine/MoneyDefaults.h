// The money settings a new user starts with: their texts come from the shared table
// (shared/Settings.json, as SharedSettings.h), which the window and the page take them from too.
#pragma once

#include "SharedSettings.h"

#include <string_view>

namespace MoneyDefaultsDetail {
constexpr double wholeNumber(std::string_view digits)
{
    double value = 0;
    for (const char digit : digits)
        value = value * 10 + (digit - '0');
    return value;
}
} // namespace MoneyDefaultsDetail

// The price a report counts with where a price field holds no number: the default price.
inline constexpr double DefaultPrice = MoneyDefaultsDetail::wholeNumber(DefaultUnitPriceText);
