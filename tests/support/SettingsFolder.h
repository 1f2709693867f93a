// A settings folder of the test's own, the settings file as it is on disk, and what tells one
// version of a file from another; shared by the store tests and the window tests.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <optional>
#include <ostream>

#include <sys/stat.h>

// XDG_CONFIG_HOME names a fresh temporary folder while this lives, so the settings start from
// nothing and never reach the user's own. The configuration folder inside it does not exist yet,
// as on a new account.
class TemporarySettingsFolder
{
public:
    TemporarySettingsFolder() : config(root.filePath(QStringLiteral("config")))
    {
        if (qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
            savedVariable = qgetenv("XDG_CONFIG_HOME");
        UseConfigFolder(config);
    }

    ~TemporarySettingsFolder()
    {
        if (savedVariable)
            qputenv("XDG_CONFIG_HOME", *savedVariable);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    TemporarySettingsFolder(const TemporarySettingsFolder &) = delete;
    TemporarySettingsFolder &operator=(const TemporarySettingsFolder &) = delete;

    QString RootPath() const { return root.path(); }
    QString ConfigPath() const { return config; }
    QString FilePath() const
    {
        return config + QStringLiteral("/" BRIMORA_APPLICATION_PATH ".conf");
    }

    // Points XDG_CONFIG_HOME at another folder, for this process and the programs it starts.
    void UseConfigFolder(const QString &folder)
    {
        config = folder;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
    }

    // The settings file's bytes on disk, never through QSettings; nothing when there is no file.
    std::optional<QByteArray> FileText() const
    {
        QFile file(FilePath());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }

    // Replaces the settings file the way a person's editor, an older run or another program would.
    void WriteFileText(const QByteArray &text) const
    {
        QDir().mkpath(config);
        QFile file(FilePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(text) != text.size())
            qFatal("cannot write %s", qPrintable(FilePath()));
    }

private:
    QTemporaryDir root;
    QString config;
    std::optional<QByteArray> savedVariable;
};

// What identifies a version of a file or folder: replacing the file, writing it, or adding and
// removing entries in a folder changes it.
struct FileStamp {
    unsigned long long inode = 0;
    long long seconds = 0;
    long nanoseconds = 0;

    static FileStamp Of(const QString &path)
    {
        struct stat status {
        };
        if (::stat(QFile::encodeName(path).constData(), &status) != 0)
            return {};
        return {status.st_ino, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
    }

    QString Text() const
    {
        return QStringLiteral("inode %1, modified %2.%3")
            .arg(inode)
            .arg(seconds)
            .arg(nanoseconds, 9, 10, QLatin1Char('0'));
    }

    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

// How a stamp reads in a failed check: Qt Test asks toString, GoogleTest operator<<.
inline char *toString(const FileStamp &stamp)
{
    return qstrdup(stamp.Text().toUtf8().constData());
}

inline std::ostream &operator<<(std::ostream &out, const FileStamp &stamp)
{
    return out << stamp.Text().toStdString();
}
