// The message texts the user changed, under the section "Texts" by their names.
#pragma once

#include "Preferences.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>

struct TStoredTexts {
    std::map<QString, QString> Texts; // name ("sGreetYou") -> the stored text, verbatim
    QStringList Notices;    // Russian, one per stored value that was ignored (too long, not text)
    QStringList Unreadable; // the names of those values, left in the store as they are
};

// Only texts that differ from the built-in ones are stored, each verbatim with its CR LF line
// ends: in the settings file as QSettings writes them (line ends as "\r\n" escapes), in the
// registry as REG_SZ values with the line ends inside.
class TTextSettingsStore
{
public:
    // Longer than a message text may be, counted in characters as the engine and the texts file
    // count them (a pair of surrogates is one). A stored text this long is ignored: no message is
    // that long, so it is damage.
    static bool TooLong(QStringView text);

    explicit TTextSettingsStore(TStoreHooks hooks = {}) : hooks(std::move(hooks)) {}

    // The texts stored under these names; a value too long or not text is
    // left out with a notice, and left in the store untouched.
    TStoredTexts Load(const QStringList &names);
    // Stores each given text under its name, or removes the value where the optional is empty; only
    // these names are touched, in one write, another copy's edits of other names kept. Nothing on
    // success. Another copy saving at that moment is waited for up to two seconds.
    [[nodiscard]] std::optional<TStoreFailure>
    Save(const std::map<QString, std::optional<QString>> &changes);

    // False while the store holds nothing new since the last Load and this copy's own saves
    // since, so a copy does not read its own saves back; true where the store has no stamp.
    bool ChangedSinceLastLook() const;

private:
    const TStoreHooks hooks;
    std::optional<TStoreStamp> knownStamp;
};
