// The shared pieces of the store tests: the temporary folder, file stamps and probe runs.
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include <sys/stat.h>

StoreFolder::StoreFolder() : config(root.filePath(QStringLiteral("config")))
{
    if (qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
        savedVariable = qgetenv("XDG_CONFIG_HOME");
    useConfigFolder(config);
}

StoreFolder::~StoreFolder()
{
    if (savedVariable)
        qputenv("XDG_CONFIG_HOME", *savedVariable);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

QString StoreFolder::filePath() const
{
    return config + QStringLiteral("/" BRIMORA_APPLICATION_PATH ".conf");
}

void StoreFolder::useConfigFolder(const QString &folder)
{
    config = folder;
    qputenv("XDG_CONFIG_HOME", folder.toUtf8());
}

std::optional<QByteArray> StoreFolder::fileText() const
{
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void StoreFolder::writeFileText(const QByteArray &text) const
{
    QDir().mkpath(config);
    QFile file(filePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(filePath()));
}

FileStamp StampOf(const QString &path)
{
    struct stat status {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {status.st_ino, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

std::ostream &operator<<(std::ostream &out, const FileStamp &stamp)
{
    return out << "inode " << stamp.inode << ", modified " << stamp.seconds << '.'
               << stamp.nanoseconds;
}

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
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput())};
}

TMoneySettings LoadedByAnotherCopy(const QString &configFolder, const QString &program)
{
    const ProbeRun run = RunProbe({QStringLiteral("load")}, configFolder, program);
    const QStringList lines = run.out.split(u'\n');
    if (run.exitCode != 0 || lines.size() != 4)
        return {QStringLiteral("<probe failed>"), run.out, QString()};
    return {lines[0], lines[1], lines[2]};
}

std::ostream &operator<<(std::ostream &out, const TMoneySettings &settings)
{
    return out << '{' << '"' << settings.Currency.toStdString() << "\", \""
               << settings.UE.toStdString() << "\", \"" << settings.GFT.toStdString() << "\"}";
}

void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << '"' << bytes.toStdString() << '"';
}

void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
