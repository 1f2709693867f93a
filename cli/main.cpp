// brimora-report: the bonus message on standard output, for scripts.
#include "CommandLine.h"
#include "IncomeReport.h"
#include "ProcessIo.h"
#include "RegionalFormat.h"

#include <QCoreApplication>
#include <QLocale>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

int usageError(const std::string &reason)
{
    const std::string text = "brimora-report: " + reason + "\n\n" + UsageText();
    WriteBytes(stderr, text);
    return 2;
}

// A script must not take a lost report for a written one: a full disk, /dev/full or a closed
// standard output ends the program with 1 and says so.
int writeOut(const std::string &text)
{
    errno = 0;
    if (WriteBytes(stdout, text))
        return 0;
    const std::string reason = errno != 0 ? std::strerror(errno) : "ошибка вывода";
    const std::string message = "brimora-report: не удалось вывести текст: " + reason + "\n";
    WriteBytes(stderr, message);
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
    const auto arguments = Utf8Arguments(argc, argv);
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
