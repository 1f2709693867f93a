// Reads the command-line report's arguments into report inputs.
#pragma once

#include "FileProblem.h"
#include "IncomeReport.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    enum class Action { Report, PrintTexts, Help, Version, Error };
    Action action = Action::Report;
    ReportInputs inputs;
    std::optional<std::string> localeName;   // the environment's format when absent
    std::optional<std::string> textsPath;    // the built-in texts when absent
    std::optional<std::string> teamPath;     // a team table: a message for each of its partners
    std::optional<std::string> outputFormat; // with teamPath: text, csv or json
    std::string error;                       // the reason, for Action::Error
};

CommandLine ParseCommandLine(const std::vector<std::string> &arguments);

std::string UsageText();

// What one run of the command-line report prints and returns.
struct CommandResult {
    int exitCode = 0;
    std::string out; // for standard output
    std::string err; // for standard error
};

// The regional format for a locale name, or the environment's for no name; nothing for a name
// the platform knows no language for.
using FormatLookup =
    std::function<std::optional<TFormatSettings>(const std::optional<std::string> &localeName)>;

// Why the report could not be written to standard output.
enum class OutputProblem { NoSpace, ReaderGone, Closed, InputOutput, Other };

// The line for standard error when the output failed; code is the system's error number, shown
// for a problem without a name of its own.
std::string OutputFailureMessage(OutputProblem problem, int code);

// What reading a named file gave: its first bytes, or why there are none.
struct FileReading {
    enum class Problem { None, Missing, NoAccess, Folder, NotAFile, Unreadable };
    Problem problem = Problem::None;
    std::string bytes; // at most the limit asked for and one byte more, so a larger file shows
};

// The file at a UTF-8 path, read up to limit + 1 bytes; anything but a regular file (a pipe
// might never be written to, a device never end) is not read at all.
using FileReader = std::function<FileReading(const std::string &path, std::size_t limit)>;

// Why the file at path could not be read, in the engine's wording for its kind.
std::string FileReadingProblemText(FileReading::Problem problem, TFileKind kind,
                                   const std::string &path);

// The whole command-line report apart from where the regional formats and files come from, so
// that every build of it answers with the same bytes and exit codes.
CommandResult RunCommandLine(const std::vector<std::string> &arguments,
                             const FormatLookup &formatFor, const FileReader &readFile);
