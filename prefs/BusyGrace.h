// A store locked by another copy that is saving is normal for a moment: the edits stay due and
// the next save takes them, and only a lock that outlasts the grace is told.
#pragma once

#include "Preferences.h"

#include <chrono>
#include <optional>

// How a save meets a store that another copy is saving to at that moment.
enum class TSaveWait {
    // Tried once, so the window never waits: the edits stay due and go with a later save; only
    // a store still locked after the grace is told as a failure.
    No,
    // Waited for up to two seconds, as for the last save before closing; still locked then is a
    // failure.
    Patiently,
};

class TBusyGrace
{
public:
    explicit TBusyGrace(std::chrono::milliseconds grace) : grace(grace) {}

    // True for another copy's lock met by a save that does not wait, within the grace since the
    // first of a run of such failures.
    bool Defers(const TStoreFailure &failure, TSaveWait wait)
    {
        if (failure.Kind != TStoreFailure::TKind::Busy || wait == TSaveWait::Patiently)
            return false;
        const auto now = std::chrono::steady_clock::now();
        if (!since)
            since = now;
        return now - *since < grace;
    }

    // A save got through or failed for good: the next lock starts a new grace.
    void End() { since.reset(); }

private:
    const std::chrono::milliseconds grace;
    std::optional<std::chrono::steady_clock::time_point> since;
};
