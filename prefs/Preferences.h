// The per-user preferences store: texts kept verbatim under a section and a name.
#pragma once

#include <QString>

#include <memory>
#include <optional>

// Why a save did not reach the store, in the words the user is shown.
struct TStoreFailure {
    QString Error;    // "Failed to set data for 'UE'", or "Failed to create key General"
    QString Location; // the settings file, or the registry key
    QString Reason;   // the system's reason, e.g. "No space left on device"

    friend bool operator==(const TStoreFailure &, const TStoreFailure &) = default;
};

// What changes whenever the store is written, replaced or removed; cheap to take.
struct TStoreStamp {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = -1;
    long long modifiedNs = 0;
    long long changedNs = 0;

    friend bool operator==(const TStoreStamp &, const TStoreStamp &) = default;
};

// One look at the store, opened by OpenPreferences for a single load or save and freed right after.
// On Windows it is the registry key HKEY_CURRENT_USER\Software\<application path>; elsewhere the
// INI file <application path>.conf in the user's configuration folder ($XDG_CONFIG_HOME, by default
// ~/.config), where the section "General" is the file's [General]. Each platform's backing lives
// in a file of its own.
//
// Writes are collected and then stored together by Commit, so a save replaces the file once, whole.
class TPreferences
{
public:
    TPreferences() = default;
    TPreferences(const TPreferences &) = delete;
    TPreferences &operator=(const TPreferences &) = delete;
    virtual ~TPreferences() = default;

    // Where the store is, as the user is shown it.
    virtual QString Location() const = 0;

    // Nothing where the store has no cheap stamp; then every save looks at the values themselves.
    virtual std::optional<TStoreStamp> Stamp() const = 0;

    // The stored text; Default when nothing is stored under this name, what is stored is no text,
    // or the store cannot be read.
    virtual QString ReadString(const QString &Section, const QString &Ident,
                               const QString &Default) const = 0;

    // Whether the store holds a value under this name, text or not.
    virtual bool Holds(const QString &Section, const QString &Ident) const = 0;

    // Collects Value for the next Commit.
    virtual void WriteString(const QString &Section, const QString &Ident,
                             const QString &Value) = 0;

    // Stores the collected values in one write and forgets them. Nothing when all went well,
    // otherwise why not; then none of them is stored. A store locked by another program is
    // waited for up to a second when patient, otherwise tried once.
    [[nodiscard]] virtual std::optional<TStoreFailure> Commit(bool patient) = 0;
};

// Opens the store for the current user; the caller owns it.
[[nodiscard]] std::unique_ptr<TPreferences> OpenPreferences();
