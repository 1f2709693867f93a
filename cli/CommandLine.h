// Reads the command-line report's arguments into report inputs.
#pragma once

#include "IncomeReport.h"

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    enum class Action { Report, Help, Version, Error };
    Action action = Action::Report;
    ReportInputs inputs;
    std::optional<std::string> localeName; // the environment's format when absent
    std::string error;                     // the reason, for Action::Error
};

CommandLine ParseCommandLine(const std::vector<std::string> &arguments);

std::string UsageText();
