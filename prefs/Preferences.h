// The per-user preferences store: texts kept verbatim under a section and a name.
#pragma once

#include <QSettings>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// One look at the store, opened by OpenPreferences for a single load or save and freed right after.
// On Windows it is the registry key HKEY_CURRENT_USER\Software\<application path>; elsewhere the
// INI file <application path>.conf in the user's configuration folder ($XDG_CONFIG_HOME, by default
// ~/.config), where the section "General" is the file's [General].
//
// Writes are collected and then stored together by Commit, so a save replaces the file once, whole,
// and only when a value really changed.
class TPreferences
{
public:
    TPreferences();
    TPreferences(const TPreferences &) = delete;
    TPreferences &operator=(const TPreferences &) = delete;

    // The stored text; Default when nothing is stored under this name or what is stored is no text.
    QString ReadString(const QString &Section, const QString &Ident, const QString &Default) const;

    // Collects Value for the next Commit, unless the store already holds exactly this text.
    void WriteString(const QString &Section, const QString &Ident, const QString &Value);

    // Stores the collected values in one write and forgets them. Nothing when all went well,
    // otherwise the error to show the user ("Failed to set data for 'UE'", or "Failed to create key
    // General" when the section did not exist yet); then the value named and those collected after
    // it are not stored, and the next save tries again. Collected values that are never committed
    // are dropped when the store is freed.
    [[nodiscard]] std::optional<QString> Commit();

private:
    struct PendingWrite {
        QString Section;
        QString Ident;
        QString Value;
    };

    std::optional<QString> storedText(const QString &Section, const QString &Ident) const;
    bool hasSection(const QString &Section) const;
    QString failureText(const PendingWrite &write) const;
    bool storedEverything() const;

    QSettings settings;
    // False when opening met an error: the settings object may then show values that never reached
    // the disk, so nothing it shows is taken as stored.
    const bool storeReadCleanly;
    std::vector<PendingWrite> pending;
};

// Opens the store for the current user; the caller owns it.
[[nodiscard]] std::unique_ptr<TPreferences> OpenPreferences();
