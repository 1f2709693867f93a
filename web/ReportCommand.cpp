// brimora-report for node: the native program's options, messages and exit codes over the
// WebAssembly engine; the regional formats come from the JavaScript side.
#include "CommandLine.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

namespace {

using emscripten::val;

val bytesOf(const std::string &text)
{
    const auto *const data = reinterpret_cast<const unsigned char *>(text.data());
    // A copy, so the bytes outlive the engine's memory.
    return val::global("Uint8Array").new_(emscripten::typed_memory_view(text.size(), data));
}

// Arguments arrive as byte arrays: text that is no UTF-8 must reach the check unchanged.
std::vector<std::string> argumentsOf(const val &list)
{
    std::vector<std::string> arguments;
    const auto count = list["length"].as<unsigned>();
    for (unsigned i = 0; i < count; ++i)
        arguments.push_back(list[i].as<std::string>());
    return arguments;
}

FileReading::Problem problemNamed(const std::string &name)
{
    if (name == "missing")
        return FileReading::Problem::Missing;
    if (name == "noAccess")
        return FileReading::Problem::NoAccess;
    if (name == "folder")
        return FileReading::Problem::Folder;
    if (name == "notAFile")
        return FileReading::Problem::NotAFile;
    if (name == "unreadable")
        return FileReading::Problem::Unreadable;
    return FileReading::Problem::None;
}

// formatFor(name or undefined) answers {decimal, group}, or null for an unknown name;
// readFile(path, limit) answers {problem, bytes}: problem "none", "missing", "noAccess",
// "folder", "notAFile" or "unreadable", and the file's first bytes (at most limit + 1) as a
// Uint8Array.
val runCommandLine(const val &argumentList, const val &formatFor, const val &readFile)
{
    const FormatLookup lookup =
        [&formatFor](const std::optional<std::string> &name) -> std::optional<TFormatSettings> {
        const val symbols = formatFor(name ? val(*name) : val::undefined());
        if (symbols.isNull() || symbols.isUndefined())
            return std::nullopt;
        return TFormatSettings{symbols["decimal"].as<std::string>(),
                               symbols["group"].as<std::string>()};
    };
    const FileReader reader = [&readFile](const std::string &path, std::size_t limit) {
        const val file = readFile(path, double(limit));
        return FileReading{problemNamed(file["problem"].as<std::string>()),
                           file["bytes"].as<std::string>()};
    };
    const CommandResult result = RunCommandLine(argumentsOf(argumentList), lookup, reader);
    val answer = val::object();
    answer.set("exitCode", result.exitCode);
    answer.set("out", bytesOf(result.out));
    answer.set("err", bytesOf(result.err));
    return answer;
}

// The message for a failed write, from node's error code ("EPIPE") and number.
val outputFailureMessage(const std::string &code, int number)
{
    const OutputProblem problem = code == "ENOSPC"  ? OutputProblem::NoSpace
                                  : code == "EPIPE" ? OutputProblem::ReaderGone
                                  : code == "EBADF" ? OutputProblem::Closed
                                  : code == "EIO"   ? OutputProblem::InputOutput
                                                    : OutputProblem::Other;
    return bytesOf(OutputFailureMessage(problem, number));
}

} // namespace

EMSCRIPTEN_BINDINGS(brimora_report)
{
    emscripten::function("runCommandLine", &runCommandLine);
    emscripten::function("outputFailureMessage", &outputFailureMessage);
}
