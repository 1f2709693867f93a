// Runs of the real brimora-report binary, and files in a folder of their own for it to read.
#pragma once

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <optional>
#include <string>

struct ProgramRun {
    int exitCode = -1; // -1 when the program did not end normally
    std::string out;
    std::string err;
};

// This build's brimora-report, or the command in BRIMORA_REPORT_COMMAND (its words separated by
// "|"), such as a cross-built brimora-report in its emulator; under the locale lcAll where one
// is given.
inline ProgramRun runReport(const QStringList &arguments,
                            const std::optional<QString> &lcAll = std::nullopt)
{
    const QString command = qEnvironmentVariable("BRIMORA_REPORT_COMMAND");
    QStringList words =
        command.isEmpty() ? QStringList{QStringLiteral(BRIMORA_REPORT_BINARY)} : command.split('|');
    const QString program = words.takeFirst();
    QProcess process;
    if (lcAll) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), *lcAll);
        environment.insert(QStringLiteral("LANG"), *lcAll);
        process.setProcessEnvironment(environment);
    }
    process.start(program, words + arguments);
    process.waitForFinished(10000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// Files in a folder of their own, removed with it.
class ScratchFolder
{
public:
    QString Write(const QString &name, const std::string &bytes) const
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    QString Path(const QString &name) const { return folder.filePath(name); }

private:
    QTemporaryDir folder;
};
