// The three money settings read from and written to the preferences store in a fixed order.
#include "MoneySettings.h"

#include "Preferences.h"

namespace {

const QString section = QStringLiteral("General");
const QString currencyIdent = QStringLiteral("Currency");
const QString unitPriceIdent = QStringLiteral("UE");
const QString giftPriceIdent = QStringLiteral("GFT");

} // namespace

TMoneySettings LoadMoneySettings()
{
    const TMoneySettings defaults;
    const std::unique_ptr<TPreferences> store = OpenPreferences();
    return {store->ReadString(section, currencyIdent, defaults.Currency),
            store->ReadString(section, unitPriceIdent, defaults.UE),
            store->ReadString(section, giftPriceIdent, defaults.GFT)};
}

std::optional<QString> SaveMoneySettings(const TMoneySettings &settings)
{
    const std::unique_ptr<TPreferences> store = OpenPreferences();
    store->WriteString(section, currencyIdent, settings.Currency);
    store->WriteString(section, unitPriceIdent, settings.UE);
    store->WriteString(section, giftPriceIdent, settings.GFT);
    return store->Commit();
}
