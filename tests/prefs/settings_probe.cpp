// A stand-in for another running copy of the program: loads or saves the money settings.
//   settings_probe load                      prints Currency, UE and GFT, one per line
//   settings_probe save CURRENCY UE GFT [PAUSE_MS SLOW_MS]
//                                            loads, then saves these as if typed ("=" keeps the
//                                            text loaded); on failure prints
//                                            the error, exits 1. PAUSE_MS holds the save between
//                                            finding an abandoned lock and clearing it, SLOW_MS
//                                            with the lock taken before the file is replaced.
//   settings_probe churn TAG [PAUSE_MS]      saves TAG-1, TAG-2, ... in all three until killed,
//                                            printing "saving" once the first save is stored
#include "MoneySettings.h"

#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void printLine(const QString &text)
{
    std::fputs(text.toUtf8().append('\n').constData(), stdout);
}

int load()
{
    const TMoneySettings settings = TMoneySettingsStore().Load();
    printLine(settings[CurrencyKey]);
    printLine(settings[UnitPriceKey]);
    printLine(settings[GiftPriceKey]);
    return 0;
}

int save(const TMoneySettings &settings, int pauseMs = 0, int slowMs = 0)
{
    TStoreHooks hooks;
    if (pauseMs > 0)
        hooks.BeforeStaleLockRemoved = [pauseMs] { QThread::msleep(pauseMs); };
    if (slowMs > 0)
        hooks.BeforeReplacing = [slowMs] { QThread::msleep(slowMs); };
    TMoneySettingsStore store(hooks);
    const TMoneySettings loaded = store.Load();
    const auto typed = [](const QString &text, const QString &shown) {
        return text == QLatin1String("=") ? shown : text;
    };
    const TMoneySettings fields{typed(settings[CurrencyKey], loaded[CurrencyKey]),
                                typed(settings[UnitPriceKey], loaded[UnitPriceKey]),
                                typed(settings[GiftPriceKey], loaded[GiftPriceKey])};
    if (const std::optional<TStoreFailure> failure =
            store.Save(fields, TMoneySettingsStore::TWait::Patiently)) {
        printLine(failure->Error);
        return 1;
    }
    return 0;
}

int churn(const QString &tag, int pauseMs)
{
    TMoneySettingsStore store;
    store.Load();
    for (int n = 1;; ++n) {
        const QString text = tag + u'-' + QString::number(n);
        if (const std::optional<TStoreFailure> failure =
                store.Save({text, text, text}, TMoneySettingsStore::TWait::Patiently)) {
            std::fputs(failure->Error.toUtf8().append('\n').constData(), stderr);
            return 1;
        }
        if (n == 1) {
            printLine(QStringLiteral("saving"));
            std::fflush(stdout);
        }
        QThread::msleep(pauseMs);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    const auto argument = [argv](int i) { return QString::fromUtf8(argv[i]); };
    if (argc == 2 && std::strcmp(argv[1], "load") == 0)
        return load();
    if (argc == 5 && std::strcmp(argv[1], "save") == 0)
        return save({argument(2), argument(3), argument(4)});
    if (argc == 7 && std::strcmp(argv[1], "save") == 0)
        return save({argument(2), argument(3), argument(4)}, std::atoi(argv[5]),
                    std::atoi(argv[6]));
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "churn") == 0)
        return churn(argument(2), argc == 4 ? std::atoi(argv[3]) : 0);
    std::fputs("usage: settings_probe load | save CURRENCY UE GFT [PAUSE_MS SLOW_MS] | churn TAG "
               "[PAUSE_MS]\n",
               stderr);
    return 2;
}
