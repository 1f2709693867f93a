// What a save of the money settings costs: with nothing changed, as the window saves ten times a
// second while idle, and with a changed value, which replaces the settings file.
#include "MoneySettings.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

// A throw-away configuration folder for the store, on the disk that holds the user's own
// (the cache folder) rather than on a memory file system, so a write costs what it costs there.
class SettingsFolder : public benchmark::Fixture
{
public:
    void SetUp(const benchmark::State &) override
    {
        const QString parent =
            QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        QDir().mkpath(parent);
        folder = std::make_unique<QTemporaryDir>(parent + QStringLiteral("/brimora-bench-XXXXXX"));
        if (qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
            savedVariable = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", folder->path().toUtf8());
        store = std::make_unique<TMoneySettingsStore>();
        store->Load();
        if (store->Save(first))
            qFatal("cannot save into %s", qPrintable(folder->path()));
    }

    void TearDown(const benchmark::State &) override
    {
        if (savedVariable)
            qputenv("XDG_CONFIG_HOME", *savedVariable);
        else
            qunsetenv("XDG_CONFIG_HOME");
        store.reset();
        folder.reset();
    }

protected:
    // One running copy's view of the store, as the window keeps it.
    std::unique_ptr<TMoneySettingsStore> store;
    const TMoneySettings first{QStringLiteral("руб"), QStringLiteral("1,5"), QStringLiteral("42")};
    const TMoneySettings second{QStringLiteral("руб"), QStringLiteral("1,6"), QStringLiteral("42")};

private:
    std::unique_ptr<QTemporaryDir> folder;
    std::optional<QByteArray> savedVariable;
};

BENCHMARK_F(SettingsFolder, SaveUnchanged)(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(store->Save(first));
    state.SetLabel("nothing written, nothing read");
}

BENCHMARK_F(SettingsFolder, SaveChanged)(benchmark::State &state)
{
    bool even = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->Save(even ? first : second));
        even = !even;
    }
    state.SetLabel("one value changed: the file is replaced");
}

BENCHMARK_F(SettingsFolder, Load)(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(TMoneySettingsStore().Load());
}

} // namespace
