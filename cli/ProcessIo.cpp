// The program's arguments as UTF-8, its output as raw bytes and its files, on every platform.
#include "ProcessIo.h"

#ifdef _WIN32
// windows.h first: shellapi.h builds on its definitions.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#else
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#ifdef _WIN32

namespace {

std::string utf8(const wchar_t *text)
{
    const int size =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return "\xFF"; // an unpaired surrogate: refused like invalid UTF-8 elsewhere
    std::string result(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, result.data(), size, nullptr,
                        nullptr);
    result.pop_back(); // the terminating zero
    return result;
}

} // namespace

std::vector<std::string> Utf8Arguments(int, char *[])
{
    int count = 0;
    wchar_t **const wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide && i < count; ++i)
        arguments.push_back(utf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

StandardStreams GuardStandardStreams()
{
    // A program started without standard output has no handle for it.
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    return {.outputOpen = output != nullptr && output != INVALID_HANDLE_VALUE};
}

bool WriteBytes(std::FILE *stream, std::string_view bytes)
{
    _setmode(_fileno(stream), _O_BINARY);
    return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() &&
           std::fflush(stream) == 0;
}

#else

std::vector<std::string> Utf8Arguments(int argc, char *argv[])
{
    return {argv + 1, argv + argc};
}

StandardStreams GuardStandardStreams()
{
    StandardStreams streams;
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(descriptor, F_GETFD) != -1)
            continue;
        if (descriptor == STDOUT_FILENO)
            streams.outputOpen = false;
        // The lowest free descriptor: this one.
        open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    }
    std::signal(SIGPIPE, SIG_IGN);
    return streams;
}

bool WriteBytes(std::FILE *stream, std::string_view bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() &&
           std::fflush(stream) == 0;
}

#endif

OutputProblem OutputProblemOf(int error)
{
    switch (error) {
    case ENOSPC: return OutputProblem::NoSpace;
    case EPIPE: return OutputProblem::ReaderGone;
    case EBADF: return OutputProblem::Closed;
    case EIO: return OutputProblem::InputOutput;
    default: return OutputProblem::Other;
    }
}

FileReading ReadFileStart(const std::string &path, std::size_t limit)
{
    const std::filesystem::path file(std::u8string(path.begin(), path.end()));
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return {FileReading::Problem::Missing, {}};
    if (error)
        return {error == std::errc::permission_denied ? FileReading::Problem::NoAccess
                                                      : FileReading::Problem::Unreadable,
                {}};
    if (std::filesystem::is_directory(status))
        return {FileReading::Problem::Folder, {}};
    // Checked before opening: opening a pipe for reading waits for a writer, maybe for ever.
    if (!std::filesystem::is_regular_file(status))
        return {FileReading::Problem::NotAFile, {}};
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return {FileReading::Problem::NoAccess, {}};
    // At most one byte beyond the limit, so a larger file shows without being read whole.
    std::string bytes(limit + 1, '\0');
    stream.read(bytes.data(), std::streamsize(bytes.size()));
    if (stream.bad())
        return {FileReading::Problem::Unreadable, {}};
    bytes.resize(std::size_t(stream.gcount()));
    return {FileReading::Problem::None, std::move(bytes)};
}
