// The preferences store on Windows: the registry key HKEY_CURRENT_USER\Software\<application
// path>, with the section "General" as its subkey and each text a REG_SZ value.
#include "Preferences.h"

#include <QSettings>
#include <QVariant>

#include <utility>
#include <vector>

#include <windows.h>

namespace {

const QString applicationKey =
    QStringLiteral("HKEY_CURRENT_USER\\Software\\" BRIMORA_APPLICATION_PATH);

class TRegistryPreferences final : public TPreferences
{
public:
    QString Location() const override { return applicationKey; }

    // Looking at three registry values is as cheap as any stamp would be.
    std::optional<TStoreStamp> Stamp() const override { return std::nullopt; }

    QString ReadString(const QString &Section, const QString &Ident,
                       const QString &Default) const override
    {
        // REG_SZ and REG_EXPAND_SZ come back as text; a number or binary data does not.
        const QVariant value = settings.value(Section + u'/' + Ident);
        return value.typeId() == QMetaType::QString ? value.toString() : Default;
    }

    bool Holds(const QString &Section, const QString &Ident) const override
    {
        return settings.contains(Section + u'/' + Ident);
    }

    void WriteString(const QString &Section, const QString &Ident, const QString &Value) override
    {
        pending.push_back({Section, Ident, Value});
    }

    std::optional<TStoreFailure> Commit(bool) override
    {
        if (pending.empty())
            return std::nullopt;
        const Write first = pending.front();
        const bool sectionExisted = settings.childGroups().contains(first.section);
        for (const Write &write : pending)
            settings.setValue(write.section + u'/' + write.ident, write.value);
        pending.clear();
        settings.sync();
        if (settings.status() == QSettings::NoError)
            return std::nullopt;
        return TStoreFailure{
            sectionExisted ? QStringLiteral("Failed to set data for '%1'").arg(first.ident)
                           : QStringLiteral("Failed to create key %1").arg(first.section),
            applicationKey + u'\\' + first.section, qt_error_string(ERROR_ACCESS_DENIED)};
    }

private:
    struct Write {
        QString section;
        QString ident;
        QString value;
    };

    QSettings settings{applicationKey, QSettings::NativeFormat};
    std::vector<Write> pending;
};

} // namespace

std::unique_ptr<TPreferences> OpenPreferences()
{
    return std::make_unique<TRegistryPreferences>();
}
