// Loading and saving the money settings of the settings page (currency, unit and gift price, as
// the shared table lists them).
#pragma once

#include "BusyGrace.h"
#include "MoneySettingRows.h"
#include "Preferences.h"

#include <QString>

#include <array>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

inline constexpr std::size_t MoneySettingCount = MoneySettingRows.size();

// The raw texts of the settings fields, in the order of MoneySettingRows, stored under the
// section "General" by their rows' keys ("Currency", "UE", "GFT"). Nothing is trimmed or checked
// here; the report reads them as it needs.
struct TMoneySettings {
    // The defaults.
    TMoneySettings();
    // The texts in the rows' order; any not given keep their defaults.
    TMoneySettings(std::initializer_list<QString> texts);
    // Every text, in the rows' order.
    explicit TMoneySettings(std::array<QString, MoneySettingCount> texts) : Texts(std::move(texts))
    {
    }

    // The text stored under `key`, one of the rows' keys.
    QString &operator[](std::string_view key);
    const QString &operator[](std::string_view key) const;

    std::array<QString, MoneySettingCount> Texts;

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
    // Which settings, in the rows' order, the last Load found stored as something other than text
    // (a number in the registry, binary data in the file): the user is told, and the value stays.
    std::array<bool, MoneySettingCount> StoredAsNoText() const { return noText; }

    // The texts the fields show for what Load gave; they count as stored. A field that cannot show
    // a stored value as it is (no text, cut short) thus leaves it alone until it is edited.
    void TakeAsStored(const TMoneySettings &shown);

    // Takes up what another copy stored: each value the store holds as text and this copy has no
    // edit of (its field shows what this copy loaded or last stored) goes to `show` with its place
    // in the rows, which puts it in its field and returns what the field then shows; that counts
    // as stored. A value edited here keeps its field until the next save stores it; one gone from
    // the store is written back by that save, as before.
    using TShow = std::function<QString(std::size_t setting, const QString &stored)>;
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
    std::array<QString, MoneySettingCount> known;
    std::array<bool, MoneySettingCount> held{};
    std::array<bool, MoneySettingCount> noText{};
    std::optional<TStoreStamp> knownStamp;
    // The stamp of a store found to hold no settings file, and what the user was told about it.
    std::optional<TStoreStamp> unreadableStamp;
    std::optional<TStoreFailure> unreadable;
    bool replaceUnreadable = false;
};
