// The shared pieces of the store tests: probe runs and how values read in a failed check.
#include "TestSupport.h"

#include <QProcessEnvironment>

// Runs a probe program as a child process and turns its exit code and printed lines into values
// that tests can compare. RunProbe uses StartProbe to set the environment and launch, and
// LoadedByAnotherCopy uses RunProbe and reads the output back as settings. The printing functions
// put settings, bytes and texts in quotes for failed checks.
void StartProbe(QProcess &process, const QStringList &arguments, const QString &configFolder,
                const QString &program)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    process.waitForStarted(10000);
}

ProbeRun RunProbe(const QStringList &arguments, const QString &configFolder, const QString &program)
{
    QProcess process;
    StartProbe(process, arguments, configFolder, program);
    process.waitForFinished(10000);
    // A crashed probe gives -1, which no exit code of a finished process on Unix equals.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput())};
}

TMoneySettings LoadedByAnotherCopy(const QString &configFolder, const QString &program)
{
    const ProbeRun run = RunProbe({QStringLiteral("load")}, configFolder, program);
    const QStringList lines = run.out.split(u'\n');
    // Three values each ended by a line break split into four parts, the last empty: "a\n1\n2\n"
    // gives "a", "1", "2" and "".
    if (run.exitCode != 0 || lines.size() != 4)
        return {QStringLiteral("<probe failed>"), run.out, QString()};
    return {lines[0], lines[1], lines[2]};
}

std::ostream &operator<<(std::ostream &out, const TMoneySettings &settings)
{
    return out << '{' << '"' << settings[CurrencyKey].toStdString() << "\", \""
               << settings[UnitPriceKey].toStdString() << "\", \""
               << settings[GiftPriceKey].toStdString() << "\"}";
}

void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << '"' << bytes.toStdString() << '"';
}

void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
