// The native command-line report for many argument lists in one run, as the reference the
// WebAssembly build is compared with: thousands of program starts would take minutes.
// Reads from standard input, per case: a count, then each argument as size and bytes; writes
// per case the exit code, then standard output and standard error as size and bytes. Every
// number is a 32-bit little-endian integer.
#include "CommandLine.h"
#include "ProcessIo.h"
#include "RegionalFormat.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

std::optional<std::uint32_t> readNumber()
{
    unsigned char bytes[4];
    if (std::fread(bytes, 1, 4, stdin) != 4)
        return std::nullopt;
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t(bytes[3]) << 24;
}

std::optional<std::vector<std::string>> readCase()
{
    const auto count = readNumber();
    if (!count)
        return std::nullopt;
    std::vector<std::string> arguments;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto size = readNumber();
        std::string argument(size.value_or(0), '\0');
        if (!size || std::fread(argument.data(), 1, *size, stdin) != *size)
            return std::nullopt;
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

void writeNumber(std::uint32_t value)
{
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
        static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    std::fwrite(bytes, 1, 4, stdout);
}

void writeText(const std::string &text)
{
    writeNumber(std::uint32_t(text.size()));
    std::fwrite(text.data(), 1, text.size(), stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    const QCoreApplication application(argc, argv); // as brimora-report starts
    while (const auto arguments = readCase()) {
        const CommandResult result = RunCommandLine(*arguments, NamedRegionalFormat, ReadFileStart);
        writeNumber(std::uint32_t(result.exitCode));
        writeText(result.out);
        writeText(result.err);
    }
    std::fflush(stdout);
    return 0;
}
