// The store seen from outside: where the file lives, and that it stays whole while copies of the
// program save at once or are killed in the middle of a save.
#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <random>

namespace {

// A whole file holding one complete triple: the probe saves the same text in all three values.
const QRegularExpression
    wholeTriple(QStringLiteral(R"(^\[General\]\nCurrency=(\S+)\nGFT=\1\nUE=\1\n$)"));

QString tripleIn(const TemporarySettingsFolder &folder)
{
    const QRegularExpressionMatch match =
        wholeTriple.match(QString::fromUtf8(folder.FileText().value_or("<no file>")));
    return match.hasMatch() ? match.captured(1) : QString();
}

TEST(OtherCopies, TheStoreIsAPlainFileInTheUserConfigFolder)
{
    TemporarySettingsFolder folder;
    ASSERT_EQ(RunProbe({"save", "руб", "1,5", "2"}, folder.ConfigPath()).exitCode, 0);
    EXPECT_EQ(folder.FileText(), "[General]\nCurrency=руб\nGFT=2\nUE=\"1,5\"\n");
    EXPECT_EQ(
        QDir(folder.ConfigPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral(BRIMORA_APPLICATION_PATH ".conf")});

    const QString renamed = folder.RootPath() + QStringLiteral("/renamed-calculator");
    ASSERT_TRUE(QFile::copy(QStringLiteral(SETTINGS_PROBE), renamed));
    EXPECT_EQ(LoadedByAnotherCopy(folder.ConfigPath(), renamed),
              (TMoneySettings{"руб", "1,5", "2"}))
        << "renaming the program does not move its settings";
}

TEST(OtherCopies, ACopyKilledWhileSavingLeavesAWholeFile)
{
    TemporarySettingsFolder folder;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pauseMs(0, 40);
    for (int run = 1; run <= 30; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        QProcess copy;
        StartProbe(copy, {"churn", QString::number(run)}, folder.ConfigPath());
        ASSERT_TRUE(copy.waitForReadyRead(10000)) << "the copy could not save";
        QThread::msleep(pauseMs(random));
        copy.kill();
        copy.waitForFinished();

        const QString triple = tripleIn(folder);
        ASSERT_TRUE(triple.startsWith(QString::number(run) + u'-'))
            << folder.FileText().value_or("<no file>").data();
        EXPECT_EQ(LoadedByAnotherCopy(folder.ConfigPath()),
                  (TMoneySettings{triple, triple, triple}));
    }
    // Lock and temporary files left by the kills show that kills landed inside a write.
    std::cout
        << "files beside the store after 30 kills: "
        << QDir(folder.ConfigPath()).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString()
        << '\n';
    ASSERT_EQ(RunProbe({"save", "a", "b", "c"}, folder.ConfigPath()).exitCode, 0);
    EXPECT_EQ(QDir(folder.ConfigPath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral(BRIMORA_APPLICATION_PATH ".conf")})
        << "the next save clears what killed copies left";
}

// Three copies edit one value each at once. One finds a lock left by a killed copy and is held
// between checking it and clearing it; one holds the lock three times as long as a copy of old
// took for a sign of death. Nobody's lock is taken while held, and every edit lands.
TEST(OtherCopies, EveryEditLandsWhenALockIsClearedAndASaveIsSlow)
{
    TemporarySettingsFolder folder;
    folder.WriteFileText("[General]\nCurrency=руб\nGFT=42\nUE=42\n");
    QProcess ended;
    StartProbe(ended, {"load"}, folder.ConfigPath());
    ended.waitForFinished();
    QFile abandoned(folder.FilePath() + QStringLiteral(".lock"));
    ASSERT_TRUE(abandoned.open(QIODevice::WriteOnly));
    abandoned.write(QByteArray::number(ended.processId() ? ended.processId() : 999999) + "\n\n" +
                    QSysInfo::machineHostName().toUtf8() + '\n');
    abandoned.close();
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const QString n = QString::number(round);
        std::array<QProcess, 3> copies;
        StartProbe(copies[0], {"save", "=", "u" + n, "=", "400", "0"}, folder.ConfigPath());
        QThread::msleep(50);
        StartProbe(copies[1], {"save", "=", "=", "g" + n, "0", "300"}, folder.ConfigPath());
        StartProbe(copies[2], {"save", "c" + n, "=", "=", "400", "300"}, folder.ConfigPath());
        for (QProcess &copy : copies) {
            ASSERT_TRUE(copy.waitForFinished(10000));
            EXPECT_EQ(copy.exitCode(), 0) << copy.readAllStandardOutput().toStdString();
        }
        EXPECT_EQ(LoadedByAnotherCopy(folder.ConfigPath()),
                  (TMoneySettings{"c" + n, "u" + n, "g" + n}));
        // Next an empty lock, as a copy killed between creating it and writing into it leaves.
        if (round % 2 == 1) {
            ASSERT_TRUE(abandoned.open(QIODevice::WriteOnly));
            abandoned.setFileTime(QDateTime::currentDateTime().addSecs(-10),
                                  QFileDevice::FileModificationTime);
            abandoned.close();
        }
    }
}

TEST(OtherCopies, AnEmptyLockLeftByAKilledCopyDoesNotHoldUpTheNextSave)
{
    TemporarySettingsFolder folder;
    ASSERT_EQ(RunProbe({"save", "a", "b", "c"}, folder.ConfigPath()).exitCode, 0);
    // What a copy killed between creating the lock and writing its process id into it leaves.
    ASSERT_TRUE(QFile(folder.FilePath() + QStringLiteral(".lock")).open(QIODevice::WriteOnly));

    QProcess copy;
    StartProbe(copy, {"save", "d", "e", "f"}, folder.ConfigPath());
    EXPECT_TRUE(copy.waitForFinished(5000)) << "the save waited for the abandoned lock";
    EXPECT_EQ(LoadedByAnotherCopy(folder.ConfigPath()), (TMoneySettings{"d", "e", "f"}));
}

TEST(OtherCopies, CopiesSavingAtOnceKeepTheFileWhole)
{
    TemporarySettingsFolder folder;
    // Each copy pauses between saves, as a running program does; otherwise they would queue for
    // the file's lock most of the time.
    std::array<QProcess, 3> copies;
    const std::array<QString, 3> tags{"a", "b", "c"};
    for (std::size_t i = 0; i < copies.size(); ++i) {
        StartProbe(copies[i], {"churn", tags[i], "5"}, folder.ConfigPath());
        ASSERT_TRUE(copies[i].waitForReadyRead(20000)) << "copy " << i << " could not save";
    }

    QElapsedTimer clock;
    clock.start();
    int reads = 0;
    for (; clock.elapsed() < 500; ++reads)
        ASSERT_FALSE(tripleIn(folder).isEmpty())
            << "read " << reads << ": " << folder.FileText().value_or("<no file>").data();
    for (QProcess &copy : copies) {
        EXPECT_EQ(copy.state(), QProcess::Running) << "a copy gave up saving";
        copy.kill();
        copy.waitForFinished();
    }

    const QString triple = tripleIn(folder);
    ASSERT_FALSE(triple.isEmpty());
    EXPECT_EQ(LoadedByAnotherCopy(folder.ConfigPath()), (TMoneySettings{triple, triple, triple}));
}

} // namespace
