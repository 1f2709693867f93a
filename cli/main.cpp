// brimora-report: the bonus message on standard output, for scripts.
#include "CommandLine.h"
#include "IncomeReport.h"
#include "RegionalFormat.h"

#include <QCoreApplication>
#include <QLocale>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

int usageError(const std::string &reason)
{
    const std::string text = "brimora-report: " + reason + "\n\n" + UsageText();
    std::fwrite(text.data(), 1, text.size(), stderr);
    return 2;
}

// A script must not take a lost report for a written one: a full disk, /dev/full or a closed
// standard output ends the program with 1 and says so.
int writeOut(const std::string &text)
{
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY); // the report's CR LF must pass unchanged
#endif
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
        return 0;
    const std::string reason = errno != 0 ? std::strerror(errno) : "ошибка вывода";
    const std::string message = "brimora-report: не удалось вывести текст: " + reason + "\n";
    std::fwrite(message.data(), 1, message.size(), stderr);
    return 1;
}

// A name Qt knows no language for would silently give the C format.
bool knownLocale(const QLocale &locale, const QString &name)
{
    return locale.language() != QLocale::C || name == QLatin1String("C") ||
           name == QLatin1String("POSIX");
}

} // namespace

int main(int argc, char *argv[])
{
    // Sets the C library's locale from the environment, as the window does; the
    // engine's output must not depend on it.
    QCoreApplication application(argc, argv);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const CommandLine command = ParseCommandLine(arguments);

    switch (command.action) {
    case CommandLine::Action::Error: return usageError(command.error);
    case CommandLine::Action::Help: return writeOut(UsageText());
    case CommandLine::Action::Version: return writeOut("brimora-report " BRIMORA_VERSION "\n");
    case CommandLine::Action::Report: break;
    }

    QLocale locale = QLocale::system();
    if (command.localeName) {
        const QString name = QString::fromStdString(*command.localeName);
        locale = QLocale(name);
        if (!knownLocale(locale, name))
            return usageError("неизвестный региональный формат «" + *command.localeName + "»");
    }
    const TFormatSettings format = RegionalFormat(locale);
    return writeOut(BuildReport(command.inputs, format));
}
