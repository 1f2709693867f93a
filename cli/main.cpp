// brimora-report: the bonus message on standard output, for scripts.
#include "CommandLine.h"
#include "RegionalFormat.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

void write(std::FILE *stream, const std::string &text)
{
#ifdef _WIN32
    _setmode(_fileno(stream), _O_BINARY); // the report's CR LF must pass unchanged
#endif
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

} // namespace

int main(int argc, char *argv[])
{
    // Sets the C library's locale from the environment, as the window does; the
    // engine's output must not depend on it.
    QCoreApplication application(argc, argv);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const CommandResult result = RunCommandLine(arguments, NamedRegionalFormat);
    write(stdout, result.out);
    write(stderr, result.err);
    return result.exitCode;
}
