// Reading typed numbers and writing amounts the way the report shows them.
#pragma once

#include "FormatSettings.h"

#include <string>
#include <string_view>

// The text without the blanks and control characters (U+0020 and below) at
// either end; a no-break space stays.
std::string_view TrimControls(std::string_view text);

// The value of an edit field's text, or `fallback` when the text is no number.
// A point is taken in place of the decimal symbol, so "12.5" reads on a Russian
// format too.
double ParseNumber(std::string_view text, double fallback, const TFormatSettings &format);

// At most two decimals, at most twelve significant digits, no trailing zero
// decimals, digits grouped; exponent form from 10^12 on.
std::string FormatAmount(double value, const TFormatSettings &format);
