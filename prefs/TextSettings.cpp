// The edited message texts read from and written to the section "Texts" of the preferences store.
#include "TextSettings.h"

#include "ReportTexts.h"
#include "TextsFile.h"

namespace {

const QString section = QStringLiteral("Texts");

// The text as the texts page names it, e.g. "Приветствие на «ты»".
QString captionOf(const QString &name)
{
    const std::optional<TTextId> id = TextByName(name.toStdString());
    if (!id)
        return name;
    const std::string_view caption = TextCaption(*id);
    return QString::fromUtf8(caption.data(), qsizetype(caption.size()));
}

} // namespace

bool TTextSettingsStore::TooLong(QStringView text)
{
    // A character takes at least one UTF-16 unit: a text no longer than the limit is not counted.
    if (text.size() <= qsizetype(MaxTextCharacters))
        return false;
    const QByteArray utf8 = text.toUtf8();
    return TextTooLong(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

TStoredTexts TTextSettingsStore::Load(const QStringList &names)
{
    const std::unique_ptr<TPreferences> store = OpenPreferences(hooks);
    knownStamp = store->Stamp(); // before reading: a change while reading is read again later
    TStoredTexts stored;
    for (const QString &name : names) {
        if (!store->Holds(section, name))
            continue;
        const std::optional<QString> text = store->Text(section, name);
        if (!text) {
            stored.Notices << QStringLiteral("%1: сохранённое значение не является текстом; оно "
                                             "оставлено в настройках как есть, используется "
                                             "исходный текст.")
                                  .arg(captionOf(name));
            stored.Unreadable << name;
        } else if (TooLong(*text)) {
            stored.Notices << QStringLiteral("%1: сохранённый текст длиннее %2 знаков; он "
                                             "оставлен в настройках как есть, используется "
                                             "исходный.")
                                  .arg(captionOf(name),
                                       QString::fromStdString(MaxTextCharactersText()));
            stored.Unreadable << name;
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
    std::optional<TStoreFailure> failure = store->Commit(true, false);
    if (!failure)
        knownStamp = store->KnownAfterCommit(knownStamp);
    return failure;
}

bool TTextSettingsStore::ChangedSinceLastLook() const
{
    const std::optional<TStoreStamp> stamp = OpenPreferences(hooks)->Stamp();
    return !stamp || stamp != knownStamp;
}
