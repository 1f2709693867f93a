// The per-user preferences store: texts kept verbatim under a section and a name.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Why a save did not reach the store, in the words the user is shown.
struct TStoreFailure {
    enum class TKind {
        WriteFailed, // the system refused the write
        Busy,        // another copy of the program held the store's lock all the while
        NotSettings, // the store holds something that is no settings file; it is kept until the
                     // user says it may be replaced
    };

    // Which write failed first, for tests and logs, never shown: "Failed to set data for 'UE'",
    // or "Failed to create key General".
    QString Error;
    QString Location; // the settings file, or the registry key
    QString Reason;   // why, in Russian, e.g. "на диске не осталось места"
    QString Advice; // what the user can do about it, in Russian, e.g. "Освободите место на диске."
    TKind Kind = TKind::WriteFailed;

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

// Pauses a test puts into a save, to hold it where another copy could slip in. The program
// leaves them empty.
struct TStoreHooks {
    // A lock found abandoned, checked, and about to be cleared.
    std::function<void()> BeforeStaleLockRemoved;
    // The lock taken and the file read, before the new file replaces it.
    std::function<void()> BeforeReplacing;
};

// One look at the store, opened by OpenPreferences for a single load or save and freed right after.
// On Windows it is the registry key HKEY_CURRENT_USER\Software\<application path>, each section a
// subkey; elsewhere the INI file <application path>.conf in the user's configuration folder
// ($XDG_CONFIG_HOME, by default ~/.config), each section a [section] of the file. Each platform's
// backing lives in a file of its own.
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

    // The stamps the last successful Commit found and left, both taken while no other copy could
    // write: taken after the commit, the stamp might already be another copy's. Nothing where the
    // store has no stamp or nothing was committed.
    struct TCommitted {
        std::optional<TStoreStamp> Found;
        std::optional<TStoreStamp> Left;
    };
    virtual TCommitted Committed() const = 0;
    // The stamp a copy that last looked at the store at `known` may take as known after the last
    // Commit: what the commit left where no other copy wrote before it; else nothing, since the
    // store then holds another copy's values still to be taken up.
    std::optional<TStoreStamp> KnownAfterCommit(const std::optional<TStoreStamp> &known) const
    {
        const TCommitted committed = Committed();
        return committed.Found == known ? committed.Left : std::nullopt;
    }

    // False when the store holds something that is no settings file at all; it then reads as
    // empty and is not written until a commit may replace it.
    virtual bool ReadsAsSettings() const = 0;

    // The stored text; nothing when nothing is stored under this name, what is stored is no text,
    // or the store cannot be read.
    virtual std::optional<QString> Text(const QString &Section, const QString &Ident) const = 0;

    // The stored text, or Default where Text gives nothing.
    QString ReadString(const QString &Section, const QString &Ident, const QString &Default) const
    {
        return Text(Section, Ident).value_or(Default);
    }

    // Whether the store holds a value under this name, text or not.
    virtual bool Holds(const QString &Section, const QString &Ident) const = 0;

    // Collects Value for the next Commit.
    void WriteString(const QString &Section, const QString &Ident, const QString &Value);
    // Collects the removal of the value for the next Commit.
    void Remove(const QString &Section, const QString &Ident);

    // Stores the collected changes in one write and forgets them. Nothing when all went well,
    // otherwise why not; then none of them is stored. A store locked by another copy is waited
    // for up to two seconds when patient, otherwise tried once (TKind::Busy). Something that is
    // no settings file is replaced only with replaceUnreadable (TKind::NotSettings otherwise).
    [[nodiscard]] virtual std::optional<TStoreFailure> Commit(bool patient,
                                                              bool replaceUnreadable) = 0;

protected:
    // A change collected for the next Commit: a text to store, or nothing to remove the value.
    struct TChange {
        QString Section;
        QString Ident;
        std::optional<QString> Text;
    };
    // The changes collected since the last Commit, in the order they were made.
    const std::vector<TChange> &Pending() const { return pending; }
    // The collected changes, for a Commit to store; forgotten here, stored or not.
    std::vector<TChange> TakePending();

private:
    std::vector<TChange> pending;
};

// Opens the store for the current user; the caller owns it.
[[nodiscard]] std::unique_ptr<TPreferences> OpenPreferences(const TStoreHooks &hooks = {});
