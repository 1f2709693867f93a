// The regional number symbols the engine reads and writes numbers with.
#pragma once

#include <string>

// Both symbols are single characters held as UTF-8; an empty ThousandSeparator
// means the regional format groups no digits. Start-up reads them once from the user's
// regional format and hands them to every call that reads or writes a number.
struct TFormatSettings {
    std::string DecimalSeparator = ".";
    std::string ThousandSeparator = ",";
};
