// Reads the user's regional number symbols for the engine at start-up.
#pragma once

#include "FormatSettings.h"

#include <QLocale>
#include <QString>

#include <optional>
#include <string>

// The first character of the locale's decimal point and digit-grouping symbol;
// "." and "," where a symbol cannot be had.
TFormatSettings RegionalFormat(const QLocale &locale = QLocale::system());

// The same from the two symbols as a platform reports them. An empty decimal point falls back
// to "."; an empty grouping symbol, which a user may set on some systems, means no grouping.
TFormatSettings RegionalFormat(const QString &decimalPoint, const QString &groupSeparator);

// The format of a locale name as brimora-report takes it, or the system's for no name; nothing
// for a name Qt knows no language for, which would otherwise silently give the C format.
std::optional<TFormatSettings> NamedRegionalFormat(const std::optional<std::string> &localeName);
