// The team's corrections kept in the settings store, so next month's table needs none of them
// again: per partner, what the user set by hand (sex, form of address, phone, Telegram name, the
// name the message greets by).
#pragma once

#include "BusyGrace.h"
#include "Preferences.h"
#include "TeamCorrections.h"

#include <QString>
#include <QStringList>

#include <array>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <utility>

enum class TCorrectionField { Sex, Address, Phone, Telegram, Greeting };

// Under the section "Team" (on Windows the registry key "Team"), one value per partner and
// field, named by the partner's key and the field: "иванова анна петровна.Sex=ж",
// "...Address=на Вы", "...Phone", "...Telegram", "...Greeting" hold the texts as set. Only
// the fields the user set are stored, and a save writes only those edited since this copy last
// loaded or stored them, so two copies editing different partners or fields keep both; of two
// edits of one field the later save is kept. A name is matched in any case and spacing.
// "DefaultAddress=на Вы" (or "на ты") holds the team's form of address, for the partners whose
// table and corrections say none; it follows the same rules.
class TTeamCorrectionsStore
{
public:
    using TWait = TSaveWait;

    explicit TTeamCorrectionsStore(TStoreHooks hooks = {},
                                   std::chrono::milliseconds busyGrace = std::chrono::seconds(3))
        : hooks(std::move(hooks)), busy(busyGrace)
    {
    }

    // Reads the corrections of these partners (their names as a table has them) from the store,
    // and takes up what it holds now for every partner read before; edits not saved yet stay.
    void Load(const QStringList &fullNames);

    // The corrections of the partners loaded or edited, for ApplyCorrections.
    TTeamCorrections Corrections() const;
    // The partner's corrections; none for a partner neither loaded nor edited.
    TPartnerCorrection Find(const QString &fullName) const;

    // Sets a field of the partner by hand, for the next save. A name of blanks and marks only
    // gets nothing.
    void SetFemale(const QString &fullName, bool female);
    void SetInformal(const QString &fullName, bool informal);
    void SetText(const QString &fullName, TCorrectionField field, const QString &text);
    // Back to what the table and the name tell: the next save removes the stored value.
    void Clear(const QString &fullName, TCorrectionField field);

    // The team's form of address as the user chose it; none where she never did.
    std::optional<bool> DefaultInformal() const;
    void SetDefaultInformal(bool informal);

    // Takes up what other copies stored for the partners known here, each field that has no edit
    // waiting here. True when any correction changed. Looks at nothing but the store's stamp
    // while no one wrote it.
    bool TakeUp();

    // Stores the fields edited since they were loaded or last stored, all in one write, nothing
    // when none was. On failure returns why (in Russian for the user); nothing counts as stored
    // then and the next save tries again. A store holding no settings file gives
    // TKind::NotSettings each time, without being read again, until ReplaceUnreadableFile.
    [[nodiscard]] std::optional<TStoreFailure> Save(TWait wait = TWait::No);

    // The user's word that a store holding no settings file may be replaced.
    void ReplaceUnreadableFile() { replaceUnreadable = true; }

private:
    // A field as stored when this copy last looked (`known`) and as the user has it now.
    struct Slot {
        std::optional<QString> known;
        std::optional<QString> shown;
        bool Edited() const { return shown != known; }
    };
    using TSlots = std::array<Slot, 5>;

    static TPartnerCorrection correctionOf(const TSlots &fields);
    TSlots *slotsOf(const QString &fullName);
    void set(const QString &fullName, TCorrectionField field, std::optional<QString> text);
    bool takeUp(const TPreferences &store);
    static bool takeUp(const TPreferences &store, const QString &ident, Slot &slot);
    static bool write(TPreferences &store, const QString &ident, const Slot &slot);

    const TStoreHooks hooks;
    TBusyGrace busy;
    std::map<std::string, TSlots> partners; // by PartnerKey
    Slot defaultAddress;
    std::optional<TStoreStamp> knownStamp;
    std::optional<TStoreStamp> unreadableStamp;
    std::optional<TStoreFailure> unreadable;
    bool replaceUnreadable = false;
};
