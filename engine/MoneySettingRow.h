// What the program knows of each money setting beyond its key and default: the report input it
// fills, and the command line's option for it. The rows themselves, MoneySettingRows, are
// written by the build from the shared table into MoneySettingRows.h.
#pragma once

#include "IncomeReport.h"

#include <array>
#include <string>
#include <string_view>

struct TMoneySettingRow {
    std::string_view Key;     // stored under this name, in the section "General"
    std::string_view Default; // what a new user starts with
    std::string ReportInputs::*Input;
    std::string_view Option;     // the command line's option
    std::string_view OptionHelp; // its line of help; %1 stands for the default
};
