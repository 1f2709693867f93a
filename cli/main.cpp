// brimora-report: the bonus message on standard output, for scripts.
#include "CommandLine.h"
#include "RegionalFormat.h"

#include <QCoreApplication>
#include <QLocale>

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

// A name Qt knows no language for would silently give the C format.
bool knownLocale(const QLocale &locale, const QString &name)
{
    return locale.language() != QLocale::C || name == QLatin1String("C") ||
           name == QLatin1String("POSIX");
}

std::optional<TFormatSettings> qtFormat(const std::optional<std::string> &localeName)
{
    if (!localeName)
        return RegionalFormat(QLocale::system());
    const QString name = QString::fromStdString(*localeName);
    const QLocale locale(name);
    if (!knownLocale(locale, name))
        return std::nullopt;
    return RegionalFormat(locale);
}

} // namespace

int main(int argc, char *argv[])
{
    // Sets the C library's locale from the environment, as the window does; the
    // engine's output must not depend on it.
    QCoreApplication application(argc, argv);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const CommandResult result = RunCommandLine(arguments, qtFormat);
    write(stdout, result.out);
    write(stderr, result.err);
    return result.exitCode;
}
