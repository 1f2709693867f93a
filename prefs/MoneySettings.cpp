// The money settings read from and written to the preferences store in the shared table's
// order, written only when changed or gone.
#include "MoneySettings.h"

#include <algorithm>
#include <stdexcept>

namespace {

const QString section = QStringLiteral("General");

QString fromView(std::string_view text)
{
    // The length is passed along because a string_view need not end in a null.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The keys from the shared table, under which the page stores the same settings.
const std::array<QString, MoneySettingCount> idents = [] {
    std::array<QString, MoneySettingCount> keys;
    std::transform(MoneySettingRows.begin(), MoneySettingRows.end(), keys.begin(),
                   [](const TMoneySettingRow &row) { return fromView(row.Key); });
    return keys;
}();

std::size_t placeOf(std::string_view key)
{
    // The position found here is also the index into Texts, idents, known, held and noText, so all
    // of them must stay in the order of MoneySettingRows.
    const auto row = std::find_if(MoneySettingRows.begin(), MoneySettingRows.end(),
                                  [key](const TMoneySettingRow &each) { return each.Key == key; });
    // An unknown key throws, since the end position would index past the last text.
    if (row == MoneySettingRows.end())
        throw std::invalid_argument("no money setting is stored under this key");
    return std::size_t(row - MoneySettingRows.begin());
}

} // namespace

TMoneySettings::TMoneySettings()
{
    std::transform(MoneySettingRows.begin(), MoneySettingRows.end(), Texts.begin(),
                   [](const TMoneySettingRow &row) { return fromView(row.Default); });
}

TMoneySettings::TMoneySettings(std::initializer_list<QString> texts) : TMoneySettings()
{
    // The delegated constructor has already filled in the defaults, so a shorter list leaves the
    // later ones standing; texts beyond the number of rows are dropped.
    std::copy_n(texts.begin(), std::min(texts.size(), Texts.size()), Texts.begin());
}

QString &TMoneySettings::operator[](std::string_view key)
{
    return Texts[placeOf(key)];
}

const QString &TMoneySettings::operator[](std::string_view key) const
{
    return Texts[placeOf(key)];
}

TMoneySettings TMoneySettingsStore::Load()
{
    const std::unique_ptr<TPreferences> store = OpenPreferences(hooks);
    const std::array<QString, MoneySettingCount> defaults = TMoneySettings().Texts;
    for (std::size_t i = 0; i < idents.size(); ++i) {
        const std::optional<QString> text = store->Text(section, idents[i]);
        // A missing value and one that is no text both become the default here; held tells them
        // apart. Save writes the missing one even if its field is unchanged, and leaves the other
        // until its field is edited.
        known[i] = text.value_or(defaults[i]);
        held[i] = store->Holds(section, idents[i]);
        noText[i] = held[i] && !text;
    }
    knownStamp = store->Stamp();
    return TMoneySettings(known);
}

void TMoneySettingsStore::TakeAsStored(const TMoneySettings &shown)
{
    // held stays as it was, so a value missing from the store is still written by the next Save.
    known = shown.Texts;
}

void TMoneySettingsStore::TakeUp(const TMoneySettings &fields, const TShow &show)
{
    const std::unique_ptr<TPreferences> store = OpenPreferences(hooks);
    const std::optional<TStoreStamp> stamp = store->Stamp();
    // A store without stamps never returns here, so its values are compared on each call.
    if (stamp && stamp == knownStamp)
        return;
    const std::array<QString, MoneySettingCount> &texts = fields.Texts;
    for (std::size_t i = 0; i < idents.size(); ++i) {
        // Refreshed for edited fields too: once knownStamp takes this stamp, Save relies on held
        // without asking the store again.
        held[i] = store->Holds(section, idents[i]);
        if (texts[i] != known[i])
            continue;
        const std::optional<QString> stored = store->Text(section, idents[i]);
        if (stored && *stored != known[i])
            known[i] = show(i, *stored);
    }
    knownStamp = stamp;
}

std::optional<TStoreFailure> TMoneySettingsStore::Save(const TMoneySettings &fields, TWait wait)
{
    const std::unique_ptr<TPreferences> store = OpenPreferences(hooks);
    const std::optional<TStoreStamp> stamp = store->Stamp();
    // A file that is no settings file is not read again ten times a second while it stays.
    if (unreadable && stamp && stamp == unreadableStamp && !replaceUnreadable)
        return unreadable;
    unreadable.reset();
    // Only a store changed by someone else is read: has it lost any of the values?
    if (!stamp || stamp != knownStamp) {
        for (std::size_t i = 0; i < idents.size(); ++i)
            held[i] = store->Holds(section, idents[i]);
    }
    const std::array<QString, MoneySettingCount> &texts = fields.Texts;
    bool anyWritten = false;
    for (std::size_t i = 0; i < idents.size(); ++i) {
        // A lost value is written even when its field is unchanged.
        if (!held[i] || texts[i] != known[i]) {
            store->WriteString(section, idents[i], texts[i]);
            anyWritten = true;
        }
    }
    if (!anyWritten) {
        knownStamp = stamp;
        busy.End();
        return std::nullopt;
    }
    const std::optional<TStoreFailure> failure =
        store->Commit(wait == TWait::Patiently, replaceUnreadable);
    if (failure && busy.Defers(*failure, wait)) {
        // Nothing counts as stored: the next save writes the same texts.
        knownStamp.reset();
        return std::nullopt;
    }
    busy.End();
    if (failure) {
        // Without a known stamp, the next Save asks the store again which values it holds.
        knownStamp.reset();
        if (failure->Kind == TStoreFailure::TKind::NotSettings) {
            unreadable = failure;
            unreadableStamp = stamp;
        }
        return failure;
    }
    // The permission lasts until a commit succeeds, so a failed one does not use it up.
    replaceUnreadable = false;
    known = texts;
    // Each value was either held already or has just been written.
    held.fill(true);
    // If this copy knew stamp A and the commit found B, the result is empty, and the next TakeUp
    // reads the other copy's values.
    knownStamp = store->KnownAfterCommit(knownStamp);
    return std::nullopt;
}
