// Loading and saving the three money settings of the settings page: currency, unit and gift price.
#pragma once

#include "MoneyDefaults.h"

#include <QString>

#include <optional>

// The raw texts of the settings fields, stored under the section "General" as "Currency", "UE"
// and "GFT". Nothing is trimmed or checked here; the report reads them as it needs.
struct TMoneySettings {
    QString Currency = QString::fromUtf8(DefaultCurrencyText);
    QString UE = QString::fromUtf8(DefaultUnitPriceText);
    QString GFT = QString::fromUtf8(DefaultGiftPriceText);

    friend bool operator==(const TMoneySettings &, const TMoneySettings &) = default;
};

// The stored texts; each one missing, or stored as something other than text, gets its default.
TMoneySettings LoadMoneySettings();

// Stores the texts that differ from what the store holds, all in one write, and nothing at all
// when none differs. On failure returns the error to show, e.g. "Failed to set data for 'UE'";
// the next save tries again.
[[nodiscard]] std::optional<QString> SaveMoneySettings(const TMoneySettings &settings);
