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
    // A stream without a file (a program started with its output closed) has no descriptor.
    return {.outputOpen = _get_osfhandle(_fileno(stdout)) >= 0};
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

std::string WriteFailureReason(int error)
{
    switch (error) {
    case ENOSPC: return "на устройстве не осталось места";
    case EPIPE: return "читающая программа закрыла канал";
    case EBADF: return "стандартный вывод закрыт";
    case EIO: return "ошибка ввода-вывода";
    case 0: return "ошибка вывода";
    default: return "ошибка вывода (код " + std::to_string(error) + ")";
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
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return {FileReading::Problem::NoAccess, {}};
    // At most one byte beyond the limit: a device that never ends must not hold the program.
    std::string bytes(limit + 1, '\0');
    stream.read(bytes.data(), std::streamsize(bytes.size()));
    if (stream.bad())
        return {FileReading::Problem::Unreadable, {}};
    bytes.resize(std::size_t(stream.gcount()));
    return {FileReading::Problem::None, std::move(bytes)};
}
