// The team's corrections read from and written to the section "Team" of the preferences store.
#include "TeamCorrectionsStore.h"

#include "TeamValues.h"

namespace {

const QString section = QStringLiteral("Team");
// No partner's value is named without a dot, so the team's own cannot meet one.
const QString defaultAddressIdent = QStringLiteral("DefaultAddress");
constexpr std::array<const char *, 5> fieldNames{"Sex", "Address", "Phone", "Telegram", "Greeting"};

QString addressWord(bool informal)
{
    return informal ? QStringLiteral("на ты") : QStringLiteral("на Вы");
}

QString identOf(const std::string &partnerKey, std::size_t field)
{
    return QString::fromStdString(partnerKey) + u'.' + QLatin1String(fieldNames[field]);
}

std::size_t indexOf(TCorrectionField field)
{
    return std::size_t(field);
}

std::optional<std::string> textOf(const std::optional<QString> &text)
{
    return text ? std::optional(text->toStdString()) : std::nullopt;
}

// A stored sex or form of address as the table's cells are read, so a hand-edited "жен" or "ты"
// counts too; a text that says neither is no correction.
template <typename Read> std::optional<bool> choiceOf(const std::optional<QString> &text, Read read)
{
    return text ? read(text->toStdString()) : std::nullopt;
}

} // namespace

TTeamCorrectionsStore::TSlots *TTeamCorrectionsStore::slotsOf(const QString &fullName)
{
    const std::string key = PartnerKey(fullName.toStdString());
    if (key.empty())
        return nullptr;
    if (const auto found = partners.find(key); found != partners.end())
        return &found->second;
    // A partner edited before she was loaded: what the store holds is what the edit changes.
    TSlots &fields = partners[key];
    const std::unique_ptr<TPreferences> store = OpenPreferences(hooks);
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i].known = fields[i].shown = store->Text(section, identOf(key, i));
    return &fields;
}

void TTeamCorrectionsStore::Load(const QStringList &fullNames)
{
    for (const QString &name : fullNames) {
        const std::string key = PartnerKey(name.toStdString());
        if (!key.empty())
            partners.try_emplace(key);
    }
    const std::unique_ptr<TPreferences> store = OpenPreferences(hooks);
    takeUp(*store);
}

bool TTeamCorrectionsStore::takeUp(const TPreferences &store)
{
    // Taken before the store is read: a save by another copy meanwhile is read at the next look.
    knownStamp = store.Stamp();
    // Something that is no settings file reads as empty; it takes nothing away.
    if (!store.ReadsAsSettings())
        return false;
    bool changed = takeUp(store, defaultAddressIdent, defaultAddress);
    for (auto &[key, fields] : partners) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            changed = takeUp(store, identOf(key, i), fields[i]) || changed;
    }
    return changed;
}

// What the store holds now is shown unless the user's edit of it waits to be saved.
bool TTeamCorrectionsStore::takeUp(const TPreferences &store, const QString &ident, Slot &slot)
{
    const std::optional<QString> stored = store.Text(section, ident);
    const bool changed = !slot.Edited() && slot.shown != stored;
    if (changed)
        slot.shown = stored;
    slot.known = stored;
    return changed;
}

bool TTeamCorrectionsStore::TakeUp()
{
    const std::unique_ptr<TPreferences> store = OpenPreferences(hooks);
    const std::optional<TStoreStamp> stamp = store->Stamp();
    if (stamp && stamp == knownStamp)
        return false;
    return takeUp(*store);
}

TPartnerCorrection TTeamCorrectionsStore::correctionOf(const TSlots &fields)
{
    TPartnerCorrection correction;
    correction.Female = choiceOf(fields[indexOf(TCorrectionField::Sex)].shown, SexOfCell);
    correction.Informal =
        choiceOf(fields[indexOf(TCorrectionField::Address)].shown, InformalOfCell);
    correction.Phone = textOf(fields[indexOf(TCorrectionField::Phone)].shown);
    correction.Telegram = textOf(fields[indexOf(TCorrectionField::Telegram)].shown);
    correction.Greeting = textOf(fields[indexOf(TCorrectionField::Greeting)].shown);
    return correction;
}

TTeamCorrections TTeamCorrectionsStore::Corrections() const
{
    TTeamCorrections corrections;
    for (const auto &[key, fields] : partners) {
        TPartnerCorrection correction = correctionOf(fields);
        if (!correction.Empty())
            corrections.emplace(key, std::move(correction));
    }
    return corrections;
}

TPartnerCorrection TTeamCorrectionsStore::Find(const QString &fullName) const
{
    const auto found = partners.find(PartnerKey(fullName.toStdString()));
    return found == partners.end() ? TPartnerCorrection() : correctionOf(found->second);
}

void TTeamCorrectionsStore::set(const QString &fullName, TCorrectionField field,
                                std::optional<QString> text)
{
    if (TSlots *const fields = slotsOf(fullName))
        (*fields)[indexOf(field)].shown = std::move(text);
}

void TTeamCorrectionsStore::SetFemale(const QString &fullName, bool female)
{
    set(fullName, TCorrectionField::Sex, female ? QStringLiteral("ж") : QStringLiteral("м"));
}

void TTeamCorrectionsStore::SetInformal(const QString &fullName, bool informal)
{
    set(fullName, TCorrectionField::Address, addressWord(informal));
}

void TTeamCorrectionsStore::SetText(const QString &fullName, TCorrectionField field,
                                    const QString &text)
{
    set(fullName, field, text);
}

void TTeamCorrectionsStore::Clear(const QString &fullName, TCorrectionField field)
{
    set(fullName, field, std::nullopt);
}

std::optional<bool> TTeamCorrectionsStore::DefaultInformal() const
{
    return choiceOf(defaultAddress.shown, InformalOfCell);
}

void TTeamCorrectionsStore::SetDefaultInformal(bool informal)
{
    defaultAddress.shown = addressWord(informal);
}

// Writes the slot's value, or removes the one stored for a cleared slot; true when it did either.
bool TTeamCorrectionsStore::write(TPreferences &store, const QString &ident, const Slot &slot)
{
    if (!slot.Edited())
        return false;
    if (slot.shown) {
        store.WriteString(section, ident, *slot.shown);
        return true;
    }
    if (!store.Holds(section, ident))
        return false;
    store.Remove(section, ident);
    return true;
}

std::optional<TStoreFailure> TTeamCorrectionsStore::Save(TWait wait)
{
    const std::unique_ptr<TPreferences> store = OpenPreferences(hooks);
    const std::optional<TStoreStamp> stamp = store->Stamp();
    // A file that is no settings file is not read again at every save while it stays.
    if (unreadable && stamp && stamp == unreadableStamp && !replaceUnreadable)
        return unreadable;
    unreadable.reset();
    bool anyWritten = write(*store, defaultAddressIdent, defaultAddress);
    for (auto &[key, fields] : partners) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            anyWritten = write(*store, identOf(key, i), fields[i]) || anyWritten;
    }
    if (anyWritten) {
        const std::optional<TStoreFailure> failure =
            store->Commit(wait == TWait::Patiently, replaceUnreadable);
        if (failure && busy.Defers(*failure, wait))
            return std::nullopt; // the edits stay due for the next save
        if (failure) {
            busy.End();
            knownStamp.reset();
            if (failure->Kind == TStoreFailure::TKind::NotSettings) {
                unreadable = failure;
                unreadableStamp = stamp;
            }
            return failure;
        }
    }
    busy.End();
    replaceUnreadable = false;
    defaultAddress.known = defaultAddress.shown;
    for (auto &[key, fields] : partners) {
        for (Slot &slot : fields)
            slot.known = slot.shown;
    }
    if (anyWritten)
        knownStamp = store->KnownAfterCommit(knownStamp);
    else if (stamp != knownStamp)
        knownStamp.reset();
    return std::nullopt;
}
