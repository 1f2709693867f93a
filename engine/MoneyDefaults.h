// The money settings a new user starts with: Russian roubles at 42 per unit and per gift bonus.
#pragma once

#include <string_view>

inline constexpr std::string_view DefaultCurrencyText = "руб";
inline constexpr std::string_view DefaultUnitPriceText = "42";
inline constexpr std::string_view DefaultGiftPriceText = DefaultUnitPriceText;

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
