// What the store tests share beyond the settings folder: runs of the settings probe standing in
// for another copy of the program, and how texts and settings read in a failed check.
#pragma once

#include "MoneySettings.h"
#include "SettingsFolder.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <ostream>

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
