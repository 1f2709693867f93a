// brimora-report: the bonus message on standard output, for scripts.
#include "CommandLine.h"
#include "ProcessIo.h"
#include "RegionalFormat.h"

#include <QCoreApplication>

#include <cerrno>
#include <string>

namespace {

// A script must not take a lost report for a written one: a full disk, /dev/full, a closed
// standard output or a reader that has gone ends the program with 1 and says so.
int writeOut(const StandardStreams &streams, const std::string &text, int exitCode)
{
    if (text.empty())
        return exitCode;
    errno = 0;
    if (streams.outputOpen && WriteBytes(stdout, text))
        return exitCode;
    const std::string reason =
        streams.outputOpen ? WriteFailureReason(errno) : WriteFailureReason(EBADF);
    WriteBytes(stderr, "brimora-report: не удалось вывести текст: " + reason + "\n");
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    const StandardStreams streams = GuardStandardStreams();
    // Sets the C library's locale from the environment, as the window does; the
    // engine's output must not depend on it.
    QCoreApplication application(argc, argv);
    const CommandResult result =
        RunCommandLine(Utf8Arguments(argc, argv), NamedRegionalFormat, ReadFileStart);
    const int exitCode = writeOut(streams, result.out, result.exitCode);
    WriteBytes(stderr, result.err);
    return exitCode;
}
