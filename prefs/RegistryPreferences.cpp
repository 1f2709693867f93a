// The preferences store on Windows: the registry key HKEY_CURRENT_USER\Software\<application
// path>, each section ("General", "Texts") a subkey and each text a REG_SZ value, line breaks
// inside. Values of other names are never touched.
#include "Preferences.h"

#include <QSettings>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace {

const QString applicationKey =
    QStringLiteral("HKEY_CURRENT_USER\\Software\\" BRIMORA_APPLICATION_PATH);

class TRegistryPreferences final : public TPreferences
{
public:
    QString Location() const override { return applicationKey; }

    // Looking at three registry values is as cheap as any stamp would be.
    std::optional<TStoreStamp> Stamp() const override { return std::nullopt; }

    // The registry always holds registry keys and values.
    bool ReadsAsSettings() const override { return true; }

    std::optional<QString> Text(const QString &Section, const QString &Ident) const override
    {
        // REG_SZ and REG_EXPAND_SZ come back as text; a number or binary data does not.
        const QVariant value = settings.value(Section + u'/' + Ident);
        if (value.typeId() != QMetaType::QString)
            return std::nullopt;
        return value.toString();
    }

    bool Holds(const QString &Section, const QString &Ident) const override
    {
        return settings.contains(Section + u'/' + Ident);
    }

    void WriteString(const QString &Section, const QString &Ident, const QString &Value) override
    {
        pending.push_back({Section, Ident, Value});
    }

    void Remove(const QString &Section, const QString &Ident) override
    {
        pending.push_back({Section, Ident, std::nullopt});
    }

    // The registry has no lock to wait for and never holds something else than settings.
    std::optional<TStoreFailure> Commit(bool, bool) override
    {
        if (pending.empty())
            return std::nullopt;
        const Write first = pending.front();
        const bool sectionExisted = settings.childGroups().contains(first.section);
        for (const Write &write : pending) {
            if (write.value)
                settings.setValue(write.section + u'/' + write.ident, *write.value);
            else
                settings.remove(write.section + u'/' + write.ident);
        }
        pending.clear();
        settings.sync();
        if (settings.status() == QSettings::NoError)
            return std::nullopt;
        return TStoreFailure{sectionExisted
                                 ? QStringLiteral("Failed to set data for '%1'").arg(first.ident)
                                 : QStringLiteral("Failed to create key %1").arg(first.section),
                             applicationKey + u'\\' + first.section,
                             QStringLiteral("нет прав на запись в этот раздел реестра")};
    }

private:
    struct Write {
        QString section;
        QString ident;
        std::optional<QString> value;
    };

    QSettings settings{applicationKey, QSettings::NativeFormat};
    std::vector<Write> pending;
};

} // namespace

std::unique_ptr<TPreferences> OpenPreferences(const TStoreHooks &)
{
    return std::make_unique<TRegistryPreferences>();
}
