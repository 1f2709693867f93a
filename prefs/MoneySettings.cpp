// The three money settings read from and written to the preferences store in a fixed order,
// written only when changed or gone.
#include "MoneySettings.h"

namespace {

const QString section = QStringLiteral("General");
// The keys from the shared table, under which the page stores the same settings.
const std::array<QString, 3> idents{QString::fromUtf8(CurrencyKey), QString::fromUtf8(UnitPriceKey),
                                    QString::fromUtf8(GiftPriceKey)};
constexpr std::array<QString TMoneySettings::*, 3> members{
    &TMoneySettings::Currency, &TMoneySettings::UE, &TMoneySettings::GFT};

std::array<QString, 3> textsOf(const TMoneySettings &settings)
{
    return {settings.Currency, settings.UE, settings.GFT};
}

} // namespace

TMoneySettings TMoneySettingsStore::Load()
{
    const std::unique_ptr<TPreferences> store = OpenPreferences(hooks);
    const std::array<QString, 3> defaults = textsOf(TMoneySettings());
    for (std::size_t i = 0; i < idents.size(); ++i) {
        const std::optional<QString> text = store->Text(section, idents[i]);
        known[i] = text.value_or(defaults[i]);
        held[i] = store->Holds(section, idents[i]);
        noText[i] = held[i] && !text;
    }
    knownStamp = store->Stamp();
    return {known[0], known[1], known[2]};
}

void TMoneySettingsStore::TakeAsStored(const TMoneySettings &shown)
{
    known = textsOf(shown);
}

void TMoneySettingsStore::TakeUp(const TMoneySettings &fields, const TShow &show)
{
    const std::unique_ptr<TPreferences> store = OpenPreferences(hooks);
    const std::optional<TStoreStamp> stamp = store->Stamp();
    if (stamp && stamp == knownStamp)
        return;
    const std::array<QString, 3> texts = textsOf(fields);
    for (std::size_t i = 0; i < idents.size(); ++i) {
        held[i] = store->Holds(section, idents[i]);
        if (texts[i] != known[i])
            continue;
        const std::optional<QString> stored = store->Text(section, idents[i]);
        if (stored && *stored != known[i])
            known[i] = show(members[i], *stored);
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
    const std::array<QString, 3> texts = textsOf(fields);
    bool anyWritten = false;
    for (std::size_t i = 0; i < idents.size(); ++i) {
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
        knownStamp.reset();
        if (failure->Kind == TStoreFailure::TKind::NotSettings) {
            unreadable = failure;
            unreadableStamp = stamp;
        }
        return failure;
    }
    replaceUnreadable = false;
    known = texts;
    held.fill(true);
    knownStamp = store->KnownAfterCommit(knownStamp);
    return std::nullopt;
}
