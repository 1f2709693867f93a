// The three money settings read from and written to the preferences store in a fixed order,
// written only when changed or gone.
#include "MoneySettings.h"

namespace {

const QString section = QStringLiteral("General");
const std::array<QString, 3> idents{QStringLiteral("Currency"), QStringLiteral("UE"),
                                    QStringLiteral("GFT")};

std::array<QString, 3> textsOf(const TMoneySettings &settings)
{
    return {settings.Currency, settings.UE, settings.GFT};
}

} // namespace

TMoneySettings TMoneySettingsStore::Load()
{
    const std::unique_ptr<TPreferences> store = OpenPreferences();
    const std::array<QString, 3> defaults = textsOf(TMoneySettings());
    for (std::size_t i = 0; i < idents.size(); ++i) {
        known[i] = store->ReadString(section, idents[i], defaults[i]);
        held[i] = store->Holds(section, idents[i]);
    }
    knownStamp = store->Stamp();
    return {known[0], known[1], known[2]};
}

void TMoneySettingsStore::TakeAsStored(const TMoneySettings &shown)
{
    known = textsOf(shown);
}

std::optional<TStoreFailure> TMoneySettingsStore::Save(const TMoneySettings &fields)
{
    const std::unique_ptr<TPreferences> store = OpenPreferences();
    const std::optional<TStoreStamp> stamp = store->Stamp();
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
        return std::nullopt;
    }
    // While saves fail, a locked store is tried once per save, so the window never stalls.
    const std::optional<TStoreFailure> failure = store->Commit(!lastSaveFailed);
    lastSaveFailed = failure.has_value();
    if (failure) {
        knownStamp.reset();
        return failure;
    }
    known = texts;
    held.fill(true);
    knownStamp = store->Stamp();
    return std::nullopt;
}
