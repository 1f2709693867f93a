// What every back end of the store shares: the changes collected for the next commit.
#include "Preferences.h"

#include <utility>

void TPreferences::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
    pending.push_back({Section, Ident, Value});
}

void TPreferences::Remove(const QString &Section, const QString &Ident)
{
    pending.push_back({Section, Ident, std::nullopt});
}

std::vector<TPreferences::TChange> TPreferences::TakePending()
{
    return std::exchange(pending, {});
}
