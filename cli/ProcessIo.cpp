// The program's arguments as UTF-8 and its output as raw bytes, on every platform.
#include "ProcessIo.h"

#ifdef _WIN32
// windows.h first: shellapi.h builds on its definitions.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#endif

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

bool WriteBytes(std::FILE *stream, std::string_view bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() &&
           std::fflush(stream) == 0;
}

#endif
