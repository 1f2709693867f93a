// The edited message texts read from and written to the section "Texts" of the preferences store.
#include "TextSettings.h"

#include "TextsFile.h"

namespace {

const QString section = QStringLiteral("Texts");

} // namespace

bool TTextSettingsStore::TooLong(QStringView text)
{
    constexpr auto limit = qsizetype(MaxTextCharacters);
    return text.size() > limit && text.toUcs4().size() > limit;
}

TStoredTexts TTextSettingsStore::Load(const QStringList &names)
{
    const std::unique_ptr<TPreferences> store = OpenPreferences(hooks);
    TStoredTexts stored;
    for (const QString &name : names) {
        if (!store->Holds(section, name))
            continue;
        const std::optional<QString> text = store->Text(section, name);
        if (!text) {
            stored.Notices << QStringLiteral(
                                  "Сохранённый текст %1 не является текстом; он оставлен "
                                  "в настройках как есть, используется встроенный.")
                                  .arg(name);
        } else if (TooLong(*text)) {
            stored.Notices << QStringLiteral("Сохранённый текст %1 длиннее 100 000 символов; он "
                                             "оставлен в настройках как есть, используется "
                                             "встроенный.")
                                  .arg(name);
        } else {
            stored.Texts.emplace(name, *text);
        }
    }
    return stored;
}

std::optional<TStoreFailure>
TTextSettingsStore::Save(const std::map<QString, std::optional<QString>> &changes)
{
    if (changes.empty())
        return std::nullopt;
    const std::unique_ptr<TPreferences> store = OpenPreferences(hooks);
    for (const auto &[name, text] : changes) {
        if (text)
            store->WriteString(section, name, *text);
        else if (store->Holds(section, name))
            store->Remove(section, name);
    }
    return store->Commit(true, false);
}
