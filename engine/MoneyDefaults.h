// The money settings a new user starts with: Russian roubles at 42 per unit and per gift bonus.
#pragma once

#include <string_view>

inline constexpr std::string_view DefaultCurrencyText = "руб";
inline constexpr std::string_view DefaultUnitPriceText = "42";
inline constexpr std::string_view DefaultGiftPriceText = "42";
