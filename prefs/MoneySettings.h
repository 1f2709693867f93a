// Loading and saving the three money settings of the settings page: currency, unit and gift price.
#pragma once

#include "MoneyDefaults.h"
#include "Preferences.h"

#include <QString>

#include <array>
#include <optional>

// The raw texts of the settings fields, stored under the section "General" as "Currency", "UE"
// and "GFT". Nothing is trimmed or checked here; the report reads them as it needs.
struct TMoneySettings {
    QString Currency = QString::fromUtf8(DefaultCurrencyText);
    QString UE = QString::fromUtf8(DefaultUnitPriceText);
    QString GFT = QString::fromUtf8(DefaultGiftPriceText);

    friend bool operator==(const TMoneySettings &, const TMoneySettings &) = default;
};

// The store as one running copy of the program sees it. It remembers what this copy loaded or last
// stored, so a save writes a text only when its field changed since, or when the store no longer
// holds that value (file or section removed, first start). An idle save looks at nothing but the
// store's stamp, two copies showing different texts leave each other's alone, and a value the
// fields cannot show as it is stored stays as it is until its field is edited.
class TMoneySettingsStore
{
public:
    // The stored texts; each one missing, or stored as something other than text, gets its default.
    TMoneySettings Load();

    // The texts the fields show for what Load gave; they count as stored. A field that cannot show
    // a stored value as it is (no text, cut short) thus leaves it alone until it is edited.
    void TakeAsStored(const TMoneySettings &shown);

    // Stores the texts that changed or went missing, all in one write, nothing when none did. On
    // failure returns why; nothing counts as stored then, and the next save tries again.
    [[nodiscard]] std::optional<TStoreFailure> Save(const TMoneySettings &fields);

private:
    std::array<QString, 3> known;
    std::array<bool, 3> held{};
    std::optional<TStoreStamp> knownStamp;
    bool lastSaveFailed = false;
};
