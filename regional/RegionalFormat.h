// Reads the user's regional number symbols for the engine at start-up.
#pragma once

#include "FormatSettings.h"

#include <QLocale>

// The first character of the locale's decimal point and digit-grouping symbol;
// "." and "," where a symbol cannot be had.
TFormatSettings RegionalFormat(const QLocale &locale = QLocale::system());
