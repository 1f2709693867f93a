// The regional number symbols the engine reads and writes numbers with.
#pragma once

#include <string>

// Both symbols are single characters held as UTF-8; an empty ThousandSeparator
// means the regional format groups no digits.
struct TFormatSettings {
    std::string DecimalSeparator = ".";
    std::string ThousandSeparator = ",";
};

// The process-wide record: start-up sets it once, before any window exists, and
// everything afterwards only reads it.
void SetFormatSettings(TFormatSettings settings);
const TFormatSettings &FormatSettings();
