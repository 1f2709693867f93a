// Loading and saving the three money settings of the settings page: currency, unit and gift price.
#pragma once

#include "BusyGrace.h"
#include "MoneyDefaults.h"
#include "Preferences.h"

#include <QString>

#include <array>
#include <chrono>
#include <functional>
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
    using TWait = TSaveWait;

    explicit TMoneySettingsStore(TStoreHooks hooks = {},
                                 std::chrono::milliseconds busyGrace = std::chrono::seconds(3))
        : hooks(std::move(hooks)), busy(busyGrace)
    {
    }

    // The stored texts; each one missing, or stored as something other than text, gets its default.
    TMoneySettings Load();
    // Which of Currency, UE and GFT the last Load found stored as something other than text (a
    // number in the registry, binary data in the file): the user is told, and the value stays.
    std::array<bool, 3> StoredAsNoText() const { return noText; }

    // The texts the fields show for what Load gave; they count as stored. A field that cannot show
    // a stored value as it is (no text, cut short) thus leaves it alone until it is edited.
    void TakeAsStored(const TMoneySettings &shown);

    // Takes up what another copy stored: each value the store holds as text and this copy has no
    // edit of (its field shows what this copy loaded or last stored) goes to `show`, which puts it
    // in its field and returns what the field then shows; that counts as stored. A value edited
    // here keeps its field until the next save stores it; one gone from the store is written
    // back by that save, as before.
    using TShow = std::function<QString(QString TMoneySettings::*value, const QString &stored)>;
    void TakeUp(const TMoneySettings &fields, const TShow &show);

    // Stores the texts that changed or went missing, all in one write, nothing when none did. On
    // failure returns why; nothing counts as stored then, and the next save tries again. A store
    // that holds no settings file gives TKind::NotSettings each time, without being read again,
    // until ReplaceUnreadableFile.
    [[nodiscard]] std::optional<TStoreFailure> Save(const TMoneySettings &fields,
                                                    TWait wait = TWait::No);

    // The user's word that a store holding no settings file may be replaced: the next save
    // writes a new settings file in its place.
    void ReplaceUnreadableFile() { replaceUnreadable = true; }

private:
    const TStoreHooks hooks;
    TBusyGrace busy;
    std::array<QString, 3> known;
    std::array<bool, 3> held{};
    std::array<bool, 3> noText{};
    std::optional<TStoreStamp> knownStamp;
    // The stamp of a store found to hold no settings file, and what the user was told about it.
    std::optional<TStoreStamp> unreadableStamp;
    std::optional<TStoreFailure> unreadable;
    bool replaceUnreadable = false;
};
