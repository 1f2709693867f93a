// The lock beside the settings file that keeps copies of the program, and QSettings in other
// programs, from replacing the file at once.
#pragma once

#include "Preferences.h"

#include <QString>

#include <chrono>

// The file <settings file>.lock as QLockFile writes it (process id, program, host), held with
// flock() for as long as it is taken. A lock is cleared as abandoned only while nobody holds its
// flock() and when its holder has ended, or it is empty or older than a few seconds; a copy
// clears it while holding its flock() and after checking that the path still names that very
// file, so a lock just taken by a live copy is never removed in its place.
class TSettingsLock
{
public:
    enum class TResult { Taken, Busy, Failed };

    TSettingsLock(QString path, const TStoreHooks &hooks);
    ~TSettingsLock();
    TSettingsLock(const TSettingsLock &) = delete;
    TSettingsLock &operator=(const TSettingsLock &) = delete;

    // Tries to take the lock, again and again for as long as patience allows.
    TResult Take(std::chrono::milliseconds patience);
    // Why the lock could not be taken, in Russian.
    QString Reason() const { return reason; }
    // What the user can do about it, in Russian.
    QString Advice() const { return advice; }

private:
    enum class TTry { Taken, Again, Busy, Failed };
    TTry tryOnce();
    TTry create();
    TTry clearIfAbandoned();
    TTry fail(const QString &why, const QString &whatToDo);
    TTry fail(int error);

    const QString path;
    const QByteArray name;
    const TStoreHooks &hooks;
    int descriptor = -1;
    QString reason;
    QString advice;
};
