// What the window program says, in place of Qt's abort, when it cannot open a window at all.
#pragma once

#include <QString>

#include <optional>

// The problem, named for the user, when the environment leaves Qt no display to open a window on:
// neither DISPLAY nor WAYLAND_DISPLAY for the platform chosen. Nothing when there may be one.
std::optional<QString> MissingDisplay(int argc, char *argv[]);

// While this lives, a failure of Qt to open its platform (a display it cannot reach, a platform
// plugin missing) ends the program with exit code 1 and a short Russian message on standard error,
// instead of Qt's abort and core dump.
class TStartupFailureReport
{
public:
    TStartupFailureReport();
    ~TStartupFailureReport();
    TStartupFailureReport(const TStartupFailureReport &) = delete;
    TStartupFailureReport &operator=(const TStartupFailureReport &) = delete;
};

// Writes "brimora-income: " and the message to standard error.
void ReportStartupFailure(const QString &problem);
