// brimora-report: the bonus message on standard output, for scripts.
#include "CommandLine.h"
#include "IncomeReport.h"
#include "ProcessIo.h"
#include "RegionalFormat.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>
#include <string>

namespace {

int usageError(const std::string &reason)
{
    const std::string text = "brimora-report: " + reason + "\n\n" + UsageText();
    WriteBytes(stderr, text);
    return 2;
}

void writeOut(const std::string &text)
{
    WriteBytes(stdout, text);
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
    case CommandLine::Action::Help: writeOut(UsageText()); return 0;
    case CommandLine::Action::Version: writeOut("brimora-report " BRIMORA_VERSION "\n"); return 0;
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
    writeOut(BuildReport(command.inputs, format));
    return 0;
}
