// The report texts as this window uses them, loaded from and stored in the preferences store.
#include "MessageTexts.h"

#include "StoreWatch.h"
#include "TextSettings.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

QString nameOf(TTextId id)
{
    // The view carries its own length and need not end in a zero byte, so the size goes along with
    // the pointer.
    const std::string_view name = TextName(id);
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

} // namespace

TMessageTexts::TMessageTexts(QObject *parent)
    : QObject(parent), texts(BuiltInReportTexts()), store(std::make_unique<TTextSettingsStore>())
{
}

// Defined here, where the store's full type is known; the header only declares it, and the
// unique_ptr needs it whole to delete it.
TMessageTexts::~TMessageTexts() = default;

QStringList TMessageTexts::names()
{
    QStringList names;
    for (const TTextId id : AllTextIds())
        names << nameOf(id);
    return names;
}

// Writes the texts directly instead of through set(), so nothing loaded counts as unsaved or
// edited here and no Changed is emitted. Names that match no text are skipped.
QStringList TMessageTexts::Load()
{
    const TStoredTexts stored = store->Load(names());
    for (const auto &[name, text] : stored.Texts) {
        if (const std::optional<TTextId> id = TextByName(name.toStdString()))
            texts[*id] = text.toStdString();
    }
    for (const QString &name : stored.Unreadable) {
        if (const std::optional<TTextId> id = TextByName(name.toStdString()))
            unreadable[std::size_t(*id)] = true;
    }
    return stored.Notices;
}

QString TMessageTexts::Text(TTextId id) const
{
    return QString::fromStdString(texts[id]);
}

// Compares contents, not history: a text typed back to the built-in wording counts as unedited,
// and Save then removes its stored value.
bool TMessageTexts::Edited(TTextId id) const
{
    return texts[id] != BuiltInReportTexts()[id];
}

int TMessageTexts::EditedCount() const
{
    const std::array<TTextId, ReportTextCount> ids = AllTextIds();
    return int(std::count_if(ids.begin(), ids.end(), [this](TTextId id) { return Edited(id); }));
}

int TMessageTexts::ToReturnCount() const
{
    const std::array<TTextId, ReportTextCount> ids = AllTextIds();
    return int(std::count_if(ids.begin(), ids.end(), [this](TTextId id) {
        return Edited(id) || unreadable[std::size_t(id)];
    }));
}

void TMessageTexts::ReturnAll()
{
    // A text that already equals the built-in one would be skipped by set(), leaving its unusable
    // stored value in place. Marking it unsaved here makes Save remove that value. Edited texts
    // get their Changed from SetTexts below, so each is announced once.
    for (const TTextId id : AllTextIds()) {
        if (!std::exchange(unreadable[std::size_t(id)], false))
            continue;
        unsaved[std::size_t(id)] = true;
        if (!Edited(id))
            emit Changed(id);
    }
    SetTexts(BuiltInReportTexts());
}

void TMessageTexts::SetText(TTextId id, const QString &text)
{
    set(id, text.toStdString());
}

void TMessageTexts::SetTexts(const TReportTexts &newTexts)
{
    for (const TTextId id : AllTextIds())
        set(id, newTexts[id]);
}

void TMessageTexts::set(TTextId id, std::string text)
{
    if (texts[id] == text)
        return;
    // Text and flags are all updated before the signal, so a slot that asks for ToReturnCount sees
    // the new state.
    texts[id] = std::move(text);
    unsaved[std::size_t(id)] = true;
    unreadable[std::size_t(id)] = false;
    editedHere[std::size_t(id)] = true;
    emit Changed(id);
}

std::optional<TStoreFailure> TMessageTexts::Save()
{
    std::map<QString, std::optional<QString>> changes;
    for (const TTextId id : AllTextIds()) {
        if (!unsaved[std::size_t(id)])
            continue;
        changes[nameOf(id)] = Edited(id) ? std::optional(Text(id)) : std::nullopt;
    }
    if (changes.empty())
        return std::nullopt;
    std::optional<TStoreFailure> failure = store->Save(changes);
    // After a failure the flags stay, so the next Save sends the same changes again. editedHere
    // outlives a success, which lets TakeUpStored tell when a saved edit is replaced.
    if (!failure)
        unsaved.fill(false);
    return failure;
}

// A store that cannot be read says nothing of what other copies stored, and no text changes; one
// that only this copy wrote since it last looked is not read again.
// What cannot be used is left out, as at start: the built-in text takes its place.
void TMessageTexts::TakeUpStored()
{
    if (!store->ChangedSinceLastLook() || !StoreReadable())
        return;
    const TStoredTexts loaded = store->Load(names());
    // Starting from the built-in texts means a name absent from the store, such as one another
    // copy returned, goes back to its built-in text.
    TReportTexts stored = BuiltInReportTexts();
    for (const auto &[name, text] : loaded.Texts) {
        if (const std::optional<TTextId> id = TextByName(name.toStdString()))
            stored[*id] = text.toStdString();
    }
    for (const TTextId id : AllTextIds()) {
        const auto index = std::size_t(id);
        if (unsaved[index])
            continue;
        unreadable[index] = loaded.Unreadable.contains(nameOf(id));
        if (texts[id] == stored[id])
            continue;
        // Assigned directly because set() would mark the text unsaved and edited here, and the
        // next Save would write it back.
        texts[id] = stored[id];
        emit Changed(id);
        if (editedHere[index]) {
            // Cleared so that further replacements stay silent until the text is edited here
            // again.
            editedHere[index] = false;
            emit ReplacedByAnotherCopy(id);
        }
    }
}
