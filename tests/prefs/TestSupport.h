// What the store tests share: a throw-away configuration folder, the store file as it is on disk,
// and runs of the settings probe standing in for another copy of the program.
#pragma once

#include "MoneySettings.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <ostream>

// A fresh temporary folder that XDG_CONFIG_HOME names while this lives. The configuration folder
// inside it does not exist yet, as on a new account.
class StoreFolder
{
public:
    StoreFolder();
    ~StoreFolder();
    StoreFolder(const StoreFolder &) = delete;
    StoreFolder &operator=(const StoreFolder &) = delete;

    QString rootPath() const { return root.path(); }
    QString configPath() const { return config; }
    QString filePath() const;

    // Points XDG_CONFIG_HOME at another folder, for this process and the probes it starts.
    void useConfigFolder(const QString &folder);

    // The store file's bytes on disk, never through QSettings; nothing when there is no file.
    std::optional<QByteArray> fileText() const;
    // Replaces the store file the way a person's editor or another program would.
    void writeFileText(const QByteArray &text) const;

private:
    QTemporaryDir root;
    QString config;
    std::optional<QByteArray> savedVariable;
};

// What identifies a version of a file or folder: replacing the file or adding and removing
// entries in a folder changes it.
struct FileStamp {
    unsigned long long inode = 0;
    long long seconds = 0;
    long nanoseconds = 0;
    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};
FileStamp StampOf(const QString &path);
std::ostream &operator<<(std::ostream &out, const FileStamp &stamp);

struct ProbeRun {
    int exitCode = -1;
    QString out;
};

// Runs the probe to its end with XDG_CONFIG_HOME set to configFolder.
ProbeRun RunProbe(const QStringList &arguments, const QString &configFolder,
                  const QString &program = QStringLiteral(SETTINGS_PROBE));

// Starts the probe and returns at once; the process ends with its owner.
void StartProbe(QProcess &process, const QStringList &arguments, const QString &configFolder,
                const QString &program = QStringLiteral(SETTINGS_PROBE));

// The three texts as another copy of the program loads them.
TMoneySettings LoadedByAnotherCopy(const QString &configFolder,
                                   const QString &program = QStringLiteral(SETTINGS_PROBE));

std::ostream &operator<<(std::ostream &out, const TMoneySettings &settings);
// Test messages show texts and file bytes as text.
void PrintTo(const QByteArray &bytes, std::ostream *out);
void PrintTo(const QString &text, std::ostream *out);
