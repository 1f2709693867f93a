// Reads the user's regional number symbols for the engine at start-up.
#pragma once

#include "FormatSettings.h"

#include <QLocale>
#include <QString>

// The first character of the locale's decimal point and digit-grouping symbol;
// "." and "," where a symbol cannot be had.
TFormatSettings RegionalFormat(const QLocale &locale = QLocale::system());

// The same from the two symbols as a platform reports them. An empty decimal point falls back
// to "."; an empty grouping symbol, which a user may set on some systems, means no grouping.
TFormatSettings RegionalFormat(const QString &decimalPoint, const QString &groupSeparator);
