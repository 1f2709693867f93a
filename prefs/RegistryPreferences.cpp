// The preferences store on Windows: the registry key HKEY_CURRENT_USER\Software\<application
// path>, each section ("General", "Texts") a subkey and each text a REG_SZ value holding the text
// as it is, line breaks inside. A save sets or deletes only the values it writes: values of other
// names or types, and other keys, stay as they are. The Windows API is used directly: QSettings
// stores a text beginning with "@" with a mark of its own, reads such a text of another program
// as something else, and deletes the subkey of a removed value's name along with the value.
#include "Preferences.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <windows.h>

namespace {

const QString applicationPath = QStringLiteral("Software\\" BRIMORA_APPLICATION_PATH);
const QString applicationKey = QStringLiteral("HKEY_CURRENT_USER\\") + applicationPath;

const wchar_t *wide(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

QString sectionPath(const QString &section)
{
    return applicationPath + u'\\' + section;
}

// What the registry answered, in the words the user is shown.
QString registryReason(LSTATUS error)
{
    switch (error) {
    case ERROR_ACCESS_DENIED: return QStringLiteral("нет прав на запись в этот раздел реестра");
    case ERROR_KEY_DELETED: return QStringLiteral("раздел реестра удалён");
    case ERROR_CHILD_MUST_BE_VOLATILE:
        return QStringLiteral("раздел реестра, который не сохраняется, не может содержать "
                              "сохраняемый раздел");
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return QStringLiteral("не хватает памяти");
    case ERROR_NO_SYSTEM_RESOURCES: return QStringLiteral("не хватает системных ресурсов");
    case ERROR_REGISTRY_IO_FAILED:
    case ERROR_REGISTRY_CORRUPT:
    case ERROR_CANTWRITE: return QStringLiteral("ошибка записи в реестр");
    case ERROR_DISK_FULL: return QStringLiteral("на диске не осталось места");
    default: return QStringLiteral("системная ошибка %1").arg(error);
    }
}

// What the user can do about it, as a sentence.
QString registryAdvice(LSTATUS error)
{
    switch (error) {
    case ERROR_ACCESS_DENIED:
        return QStringLiteral("В редакторе реестра разрешите своей учётной записи полный доступ к "
                              "разделу %1.")
            .arg(applicationKey);
    case ERROR_KEY_DELETED:
    case ERROR_CHILD_MUST_BE_VOLATILE:
        return QStringLiteral("Удалите раздел %1 в редакторе реестра: программа создаст его "
                              "заново.")
            .arg(applicationKey);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
    case ERROR_NO_SYSTEM_RESOURCES: return QStringLiteral("Закройте ненужные программы.");
    case ERROR_DISK_FULL: return QStringLiteral("Освободите место на системном диске.");
    default: return QStringLiteral("Проверьте системный диск и перезапустите Windows.");
    }
}

// An open registry key, closed with its owner.
class TKey
{
public:
    TKey() = default;
    ~TKey()
    {
        if (handle)
            RegCloseKey(handle);
    }
    TKey(const TKey &) = delete;
    TKey &operator=(const TKey &) = delete;

    HKEY handle = nullptr;
};

class TRegistryPreferences final : public TPreferences
{
public:
    QString Location() const override { return applicationKey; }

    // Looking at three registry values is as cheap as any stamp would be.
    std::optional<TStoreStamp> Stamp() const override { return std::nullopt; }
    TCommitted Committed() const override { return {}; }

    // The registry always holds registry keys and values.
    bool ReadsAsSettings() const override { return true; }

    // REG_SZ and REG_EXPAND_SZ (unexpanded) are text, up to their first null; a number, binary
    // data or a list is not.
    std::optional<QString> Text(const QString &Section, const QString &Ident) const override
    {
        constexpr DWORD textTypes = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
        std::vector<wchar_t> data;
        for (;;) {
            DWORD size = DWORD(data.size() * sizeof(wchar_t));
            const LSTATUS status =
                RegGetValueW(HKEY_CURRENT_USER, wide(sectionPath(Section)), wide(Ident), textTypes,
                             nullptr, data.empty() ? nullptr : data.data(), &size);
            if (status == ERROR_SUCCESS && !data.empty())
                return QString::fromWCharArray(data.data());
            if (status != ERROR_SUCCESS && status != ERROR_MORE_DATA)
                return std::nullopt;
            // The size first, or the value grew meanwhile.
            data.assign(size / sizeof(wchar_t) + 1, L'\0');
        }
    }

    bool Holds(const QString &Section, const QString &Ident) const override
    {
        return RegGetValueW(HKEY_CURRENT_USER, wide(sectionPath(Section)), wide(Ident), RRF_RT_ANY,
                            nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    }

    // The registry has no lock to wait for and never holds something else than settings. It has
    // no writing of several values at once either: after a failure, the values before it are
    // written, and the next save writes them all again.
    std::optional<TStoreFailure> Commit(bool, bool) override
    {
        const std::vector<TChange> writes = TakePending();
        std::map<QString, std::unique_ptr<TKey>> keys;
        for (const TChange &write : writes) {
            auto &key = keys[write.Section];
            if (!key) {
                key = std::make_unique<TKey>();
                const bool setsAny =
                    std::any_of(writes.begin(), writes.end(), [&](const TChange &w) {
                        return w.Section == write.Section && w.Text;
                    });
                const LSTATUS opened = openSection(write.Section, setsAny, *key);
                if (opened != ERROR_SUCCESS && !(opened == ERROR_FILE_NOT_FOUND && !setsAny))
                    return failure(QStringLiteral("Failed to create key %1").arg(write.Section),
                                   write.Section, opened);
            }
            if (!key->handle)
                continue; // no such section: nothing to remove
            const LSTATUS status = write.Text ? setText(*key, write.Ident, *write.Text)
                                              : RegDeleteValueW(key->handle, wide(write.Ident));
            if (status != ERROR_SUCCESS && !(status == ERROR_FILE_NOT_FOUND && !write.Text))
                return failure(QStringLiteral("Failed to set data for '%1'").arg(write.Ident),
                               write.Section, status);
        }
        return std::nullopt;
    }

private:
    // Opens the section's key to set or delete values; creates it only for a value to set.
    static LSTATUS openSection(const QString &section, bool create, TKey &key)
    {
        constexpr REGSAM access = KEY_QUERY_VALUE | KEY_SET_VALUE;
        if (!create)
            return RegOpenKeyExW(HKEY_CURRENT_USER, wide(sectionPath(section)), 0, access,
                                 &key.handle);
        return RegCreateKeyExW(HKEY_CURRENT_USER, wide(sectionPath(section)), 0, nullptr,
                               REG_OPTION_NON_VOLATILE, access, nullptr, &key.handle, nullptr);
    }

    // A REG_SZ of the text as it is, with its terminating null.
    static LSTATUS setText(const TKey &key, const QString &ident, const QString &text)
    {
        return RegSetValueExW(key.handle, wide(ident), 0, REG_SZ,
                              reinterpret_cast<const BYTE *>(text.utf16()),
                              DWORD((text.size() + 1) * sizeof(char16_t)));
    }

    static TStoreFailure failure(const QString &error, const QString &section, LSTATUS status)
    {
        return TStoreFailure{error, applicationKey + u'\\' + section, registryReason(status),
                             registryAdvice(status)};
    }
};

} // namespace

std::unique_ptr<TPreferences> OpenPreferences(const TStoreHooks &)
{
    return std::make_unique<TRegistryPreferences>();
}
