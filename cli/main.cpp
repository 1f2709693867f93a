// brimora-report: the bonus message on standard output, for scripts.
#include "CommandLine.h"
#include "ProcessIo.h"
#include "RegionalFormat.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// A script must not take a lost report for a written one: a full disk, /dev/full or a closed
// standard output ends the program with 1 and says so.
int writeOut(const std::string &text, int exitCode)
{
    errno = 0;
    if (WriteBytes(stdout, text))
        return exitCode;
    const std::string reason = errno != 0 ? std::strerror(errno) : "ошибка вывода";
    WriteBytes(stderr, "brimora-report: не удалось вывести текст: " + reason + "\n");
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Sets the C library's locale from the environment, as the window does; the
    // engine's output must not depend on it.
    QCoreApplication application(argc, argv);
    const CommandResult result = RunCommandLine(Utf8Arguments(argc, argv), NamedRegionalFormat);
    const int exitCode = writeOut(result.out, result.exitCode);
    WriteBytes(stderr, result.err);
    return exitCode;
}
