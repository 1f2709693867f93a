// The store against what a user's configuration folder may really hold: values the fields cannot
// show, things at the settings path that are no regular file, a lock that never goes, links,
// another owner, and a folder the user may not write.
#include "MoneySettings.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Puts awkward files, folders and links where the settings store reads and writes, then checks
// what a save returns and what is left on disk. Most tests build a temporary folder, load a store,
// edit the unit price and save, comparing file text, stamps or inodes from before and after. Cases
// that need other rights switch the effective user through AsNobody or run the probe under
// setpriv. This default-constructed value holds the texts expected when nothing usable can be
// loaded.
const TMoneySettings defaults;

// A copy of the program whose fields show what it loaded, as the window does.
TMoneySettingsStore loadedStore(TMoneySettings &shown)
{
    // The order matters: the texts are loaded, shown, then handed back as the stored state, so a
    // later save with unchanged texts has no edit to write.
    TMoneySettingsStore store;
    shown = store.Load();
    store.TakeAsStored(shown);
    return store;
}

// Uses lstat, so for a link the result describes the link itself and not what it leads to.
struct stat statusOf(const QString &path)
{
    // Zeroed first, because the result of lstat is not checked: a missing path gives all zeros
    // rather than leftover memory.
    struct stat status {
    };
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

// Root may write anywhere: while this lives, files are reached as the user nobody.
class AsNobody
{
public:
    // The group changes first, since after giving up user 0 the process may no longer switch its
    // group.
    AsNobody() { ok = ::setegid(65534) == 0 && ::seteuid(65534) == 0; }
    ~AsNobody()
    {
        // The reverse order: user 0 comes back first and brings the right to restore the group.
        // Carrying on as nobody would run later tests with the wrong rights, so a failure ends the
        // process.
        if (::seteuid(0) != 0 || ::setegid(0) != 0)
            std::abort();
    }
    // A copy would switch the identity back a second time, perhaps while another object still
    // relies on it.
    AsNobody(const AsNobody &) = delete;
    AsNobody &operator=(const AsNobody &) = delete;
    // This initializer runs before the constructor body, so the value that remains is the outcome
    // of the two calls there.
    bool ok = false;
};

// Whole files are compared byte for byte, so a lost comment, a changed line end or a re-encoded
// value in a field nobody edited fails the test.
TEST(HostilePaths, ValuesTheFieldsCannotShowStayByteForByteUntilEdited)
{
    struct Case {
        const char *what;
        QByteArray before;
        QByteArray after;      // once UE is edited to "7"
        QByteArray settled;    // after the first save, when it differs from before
        QString shownCurrency; // what the currency field shows
    };
    const QByteArray longText(40000, 'x');
    // In the last row the edit turns "UE = 2 ; price" into "UE=7; price": the spacing around the
    // sign goes, the comment stays. The missing GFT gets its default 42 after the last key of
    // [General], before the blank line and with the file's own \r\n. In the row before it, three
    // invalid bytes show as three U+FFFD.
    const Case cases[] = {
        {"40 000 characters", "[General]\nCurrency=" + longText + "\nGFT=1\nUE=2\n",
         "[General]\nCurrency=" + longText + "\nGFT=1\nUE=7\n", QByteArray(), QString(longText)},
        {"binary data and a rectangle",
         "[General]\nCurrency=@ByteArray(\\0\\x1)\nGFT=@Rect(1 2 3 4)\nUE=2\n",
         "[General]\nCurrency=@ByteArray(\\0\\x1)\nGFT=@Rect(1 2 3 4)\nUE=7\n", QByteArray(),
         defaults[CurrencyKey]},
        {"bytes that are no UTF-8", "[General]\nCurrency=\xff\xfe\x80\nGFT=\xc3\nUE=2\n",
         "[General]\nCurrency=\xff\xfe\x80\nGFT=\xc3\nUE=7\n", QByteArray(),
         QStringLiteral("\ufffd\ufffd\ufffd")},
        {"comments, order and line ends of a person",
         "; mine\r\n[General]\r\nUE = 2 ; price\r\nCurrency=руб\r\n\r\n[Other]\r\nx=1\r\n",
         "; mine\r\n[General]\r\nUE=7; price\r\nCurrency=руб\r\nGFT=42\r\n\r\n[Other]\r\nx=1\r\n",
         "; mine\r\n[General]\r\nUE = 2 ; "
         "price\r\nCurrency=руб\r\nGFT=42\r\n\r\n[Other]\r\nx=1\r\n",
         QStringLiteral("руб")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TemporarySettingsFolder folder;
        folder.WriteFileText(c.before);
        TMoneySettings shown;
        TMoneySettingsStore store = loadedStore(shown);
        EXPECT_EQ(shown[CurrencyKey], c.shownCurrency);
        // The person's file lacks GFT, so the first save adds it and touches nothing else.
        ASSERT_EQ(store.Save(shown), std::nullopt);
        // The substitute text makes a vanished file show up as a plain mismatch below.
        const QByteArray settled = folder.FileText().value_or("<no file>");
        const FileStamp stamp = FileStamp::Of(folder.FilePath());
        // Equal bytes would not be enough here: the stamp must stay equal over twenty saves, so a
        // save without an edit may not rewrite the file.
        for (int update = 0; update < 20; ++update)
            ASSERT_EQ(store.Save(shown), std::nullopt);
        EXPECT_EQ(FileStamp::Of(folder.FilePath()), stamp);
        // A null settled means the first save had nothing to add, so the file must equal what the
        // test wrote.
        EXPECT_EQ(settled, c.settled.isNull() ? c.before : c.settled);

        shown[UnitPriceKey] = QStringLiteral("7");
        ASSERT_EQ(store.Save(shown), std::nullopt);
        EXPECT_EQ(folder.FileText(), c.after);
    }
}

// Opening a FIFO for reading would wait for a writer forever; a folder or a device is no file.
TEST(HostilePaths, WhatIsNoRegularFileGivesTheDefaultsAndFailsTheSave)
{
    // Each make receives the settings path itself, whose parent folder already exists, and puts
    // something there that is no regular file.
    struct Case {
        const char *what;
        std::function<void(const QString &)> make;
    };
    const Case cases[] = {
        {"FIFO", [](const QString &path) { ::mkfifo(QFile::encodeName(path).constData(), 0600); }},
        {"folder", [](const QString &path) { QDir().mkpath(path); }},
        {"link to a device", [](const QString &path) { QFile::link("/dev/zero", path); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TemporarySettingsFolder folder;
        QDir().mkpath(folder.ConfigPath());
        c.make(folder.FilePath());
        // Taken without following links, so the device row records the link and not /dev/zero.
        const struct stat before = statusOf(folder.FilePath());

        QElapsedTimer clock;
        clock.start();
        // Loading and saving run in child processes that RunProbe waits for at most ten seconds
        // each, so a blocked open fails the test instead of hanging it.
        EXPECT_EQ(LoadedByAnotherCopy(folder.ConfigPath()), defaults);
        const ProbeRun save = RunProbe({"save", "€", "1", "2"}, folder.ConfigPath());
        // One limit covers both runs, the load and the save.
        EXPECT_LT(clock.elapsed(), 5000) << "a load or save waited";
        EXPECT_EQ(save.exitCode, 1);
        EXPECT_EQ(save.out, "Failed to create key General\n");

        const struct stat after = statusOf(folder.FilePath());
        // The same inode and mode show that the failed save neither replaced the thing at the path
        // nor changed its permissions.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
    }
}

// A folder at the lock's path keeps a lock file from being created there. The same store then
// saves three times: once waiting for the lock, once failing quickly, and once after the folder is
// gone.
TEST(HostilePaths, ALockThatCannotBeTakenFailsTheSaveWithinASecond)
{
    TemporarySettingsFolder folder;
    const QByteArray stored = "[General]\nCurrency=руб\nGFT=42\nUE=42\n";
    folder.WriteFileText(stored);
    const QString lock = folder.FilePath() + QStringLiteral(".lock");
    ASSERT_TRUE(QDir().mkpath(lock));
    TMoneySettings shown;
    TMoneySettingsStore store = loadedStore(shown);
    shown[UnitPriceKey] = QStringLiteral("5");

    QElapsedTimer clock;
    clock.start();
    const std::optional<TStoreFailure> first = store.Save(shown);
    EXPECT_LE(clock.elapsed(), 1500);
    ASSERT_TRUE(first.has_value());
    // Only the unit price differs from the stored texts, so its key UE is the one named.
    EXPECT_EQ(first->Error, "Failed to set data for 'UE'");
    EXPECT_EQ(first->Reason,
              QStringLiteral("на месте файла блокировки %1 находится папка").arg(lock));
    clock.restart();
    EXPECT_TRUE(store.Save(shown).has_value());
    EXPECT_LE(clock.elapsed(), 300) << "while saves fail, the lock is not waited for again";
    EXPECT_EQ(folder.FileText(), stored);

    ASSERT_TRUE(QDir(lock).removeRecursively());
    // The failed saves did not count the edit as stored: the same store, given the same texts, now
    // writes UE=5.
    EXPECT_EQ(store.Save(shown), std::nullopt);
    EXPECT_EQ(folder.FileText(), "[General]\nCurrency=руб\nGFT=42\nUE=5\n");
}

// Each lasting cause of failed saves a user's folder may hold: every save fails with its error,
// the settings file and a Russian reason, and writes nothing; once the cause is gone, the next
// save stores the edit, and a file a link leads to is never written.
TEST(HostilePaths, ALastingFaultFailsEverySaveWithItsReasonUntilItIsLifted)
{
    using Change = std::function<void(TemporarySettingsFolder &)>;
    // A row holds a way to cause the fault and a way to undo it, with the failure expected in
    // between and the file text expected after.
    struct Case {
        const char *what;
        Change set;
        Change lift;
        QString error;
        QString reason; // with "{file}" for the settings file, "{root}" for the test's folder
        QString advice; // the same
        QByteArray afterwards;
        bool asNobody = false;
    };
    const QString notAFile = QStringLiteral("Переименуйте или удалите то, что стоит на месте "
                                            "файла настроек: программа создаст его заново.");
    const QByteArray stored = "[General]\nCurrency=руб\nGFT=42\nUE=42\n";
    // One result fits every row. Where a settings file existed, UE goes from 42 to 5; where none
    // could be read, the defaults руб and 42 are written along with the edited 5.
    const QByteArray storedAfterwards = "[General]\nCurrency=руб\nGFT=42\nUE=5\n";
    // Rows that call this have a readable settings file, so their error names the key UE. The
    // others expect the error about creating General.
    const Change storeFirst = [&](TemporarySettingsFolder &f) { f.WriteFileText(stored); };
    // The first call removes a FIFO or a link, leaving the link's target alone; the second removes
    // a folder. The call that does not fit the case has no effect.
    const Change removePath = [](TemporarySettingsFolder &f) {
        QFile::remove(f.FilePath());
        QDir(f.FilePath()).removeRecursively();
    };
    const Case cases[] = {
        {"configuration folder below a plain file",
         [](TemporarySettingsFolder &f) {
             // Opening for writing creates an empty file, and the temporary object closes it at
             // the end of the statement.
             QFile(f.RootPath() + "/blocker").open(QIODevice::WriteOnly);
             // The new configuration path runs through that plain file, so the folder cannot be
             // created until the file is removed.
             f.UseConfigFolder(f.RootPath() + "/blocker/config");
         },
         [](TemporarySettingsFolder &f) { QFile::remove(f.RootPath() + "/blocker"); },
         "Failed to create key General", "часть пути — файл, а не папка",
         "Переименуйте или удалите файл, который стоит на пути к папке настроек.",
         storedAfterwards},
        {"settings path is a folder",
         [](TemporarySettingsFolder &f) { QDir().mkpath(f.FilePath()); }, removePath,
         "Failed to create key General", "это не обычный файл", notAFile, storedAfterwards},
        {"settings path is a FIFO",
         [](TemporarySettingsFolder &f) {
             QDir().mkpath(f.ConfigPath());
             ::mkfifo(QFile::encodeName(f.FilePath()).constData(), 0600);
         },
         removePath, "Failed to create key General", "это не обычный файл", notAFile,
         storedAfterwards},
        {"lock that never goes",
         [&](TemporarySettingsFolder &f) {
             storeFirst(f);
             QDir().mkpath(f.FilePath() + ".lock");
         },
         [](TemporarySettingsFolder &f) { QDir(f.FilePath() + ".lock").removeRecursively(); },
         "Failed to set data for 'UE'", "на месте файла блокировки {file}.lock находится папка",
         "Удалите или переименуйте {file}.lock.", storedAfterwards},
        {"link to a file that is no settings file",
         [](TemporarySettingsFolder &f) {
             QDir().mkpath(f.ConfigPath());
             // The link leads to a copy in the test's folder, so a save that wrote through it
             // would not touch the system's file.
             QFile::copy("/etc/passwd", f.RootPath() + "/passwd");
             QFile::link(f.RootPath() + "/passwd", f.FilePath());
         },
         removePath, "Failed to create key General",
         "ссылка ведёт к файлу {root}/passwd, а это не файл настроек",
         "Удалите ссылку {file} или направьте её на файл настроек.", storedAfterwards},
        {"folder the user may not write",
         [&](TemporarySettingsFolder &f) {
             // Written while still root. The 0755 on the root folder then lets nobody pass through
             // it, so what stops the save is the configuration folder.
             storeFirst(f);
             ::chmod(QFile::encodeName(f.RootPath()).constData(), 0755);
         },
         [](TemporarySettingsFolder &f) {
             ::chmod(QFile::encodeName(f.ConfigPath()).constData(), 0777);
         },
         "Failed to set data for 'UE'", "нет прав на запись",
         "Разрешите своей учётной записи запись в папку настроек и в файл настроек.",
         storedAfterwards, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Uses continue and not GTEST_SKIP, which would leave the test and drop the remaining
        // rows.
        if (c.asNobody && ::geteuid() != 0) {
            std::cout << "skipped \"" << c.what << "\": needs root to try it as the user nobody\n";
            continue;
        }
        TemporarySettingsFolder folder;
        c.set(folder);
        QFile passwd(folder.RootPath() + QStringLiteral("/passwd"));
        // Only the link row creates this copy. Elsewhere the open fails, the bytes stay empty and
        // the comparison at the end of the loop is skipped.
        const QByteArray linkTarget = passwd.open(QIODevice::ReadOnly) ? passwd.readAll() : "";
        // Stamps only: opening a FIFO to read it would wait for a writer.
        const FileStamp before = FileStamp::Of(folder.FilePath());
        // Declared after folder and so destroyed before it: when a failed ASSERT leaves the test
        // early, root's identity is back before the folder object goes.
        std::optional<AsNobody> nobody;
        if (c.asNobody) {
            nobody.emplace();
            ASSERT_TRUE(nobody->ok);
        }

        TMoneySettings shown;
        TMoneySettingsStore store = loadedStore(shown);
        shown[UnitPriceKey] = QStringLiteral("5");
        // Repeated on one store, since a later save must report the fault in full too and not take
        // the edit as already stored.
        for (int save = 0; save < 3; ++save) {
            const std::optional<TStoreFailure> failure = store.Save(shown);
            ASSERT_TRUE(failure.has_value());
            EXPECT_EQ(failure->Error, c.error);
            EXPECT_EQ(failure->Location, folder.FilePath());
            // Takes its text by value because replace changes the string in place, while the rows
            // are const. "{file}.lock" becomes the settings path followed by ".lock".
            const auto filledIn = [&](QString text) {
                return text.replace("{file}", folder.FilePath())
                    .replace("{root}", folder.RootPath());
            };
            EXPECT_EQ(failure->Reason, filledIn(c.reason));
            EXPECT_EQ(failure->Advice, filledIn(c.advice));
        }
        EXPECT_EQ(FileStamp::Of(folder.FilePath()), before);

        // Root's rights must return before the lift, as nobody may not change the mode of a folder
        // that root owns.
        nobody.reset();
        c.lift(folder);
        EXPECT_EQ(store.Save(shown), std::nullopt);
        EXPECT_EQ(folder.FileText(), c.afterwards);
        if (!linkTarget.isEmpty()) {
            // A new handle opened by name: the earlier one has already been read to its end and
            // would give nothing more.
            QFile target(passwd.fileName());
            ASSERT_TRUE(target.open(QIODevice::ReadOnly));
            EXPECT_EQ(target.readAll(), linkTarget);
        }
    }
}

// A person's dotfiles may be links into a repository of their own.
TEST(HostilePaths, ALinkIsWrittenThroughOnlyToASettingsFile)
{
    // A targetAfterwards of nullopt means no file may exist at the target, and an error of nullopt
    // means the save must succeed.
    struct Case {
        const char *what;
        QByteArray target; // empty: the link leads nowhere
        std::optional<QByteArray> targetAfterwards;
        std::optional<QString> error;
    };
    QFile passwd(QStringLiteral("/etc/passwd"));
    // The system's file is only read here; its bytes go into a target inside the temporary folder.
    ASSERT_TRUE(passwd.open(QIODevice::ReadOnly));
    const QByteArray foreign = passwd.readAll();
    const Case cases[] = {
        {"settings file", "[General]\nCurrency=руб\nGFT=42\nUE=42\n",
         "[General]\nCurrency=руб\nGFT=42\nUE=5\n", std::nullopt},
        {"copy of /etc/passwd", foreign, foreign, "Failed to create key General"},
        {"environment file", "PATH=/usr/bin\nEDITOR=vim\n", "PATH=/usr/bin\nEDITOR=vim\n",
         "Failed to create key General"},
        {"nothing", QByteArray(), std::nullopt, "Failed to create key General"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TemporarySettingsFolder folder;
        QDir().mkpath(folder.ConfigPath());
        const QString target = folder.RootPath() + QStringLiteral("/dotfiles/brimora.conf");
        QDir().mkpath(folder.RootPath() + QStringLiteral("/dotfiles"));
        // Tests for null and not for empty: a target with zero bytes would still be created, while
        // the null row leaves the link dangling.
        if (!c.target.isNull()) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.target);
        }
        // A link may be made to a path that does not exist, which the last row depends on.
        ASSERT_TRUE(QFile::link(target, folder.FilePath()));
        const FileStamp before = FileStamp::Of(target);

        TMoneySettings shown;
        TMoneySettingsStore store = loadedStore(shown);
        shown[UnitPriceKey] = QStringLiteral("5");
        const std::optional<TStoreFailure> failure = store.Save(shown);
        EXPECT_EQ(failure ? std::optional(failure->Error) : std::nullopt, c.error);

        // Renaming a new file onto the settings path would turn the link into a regular file and
        // cut the person's repository off from later edits.
        EXPECT_TRUE(QFileInfo(folder.FilePath()).isSymLink()) << "the link was replaced";
        QFile file(target);
        // A missing target fails to open and gives nullopt, so the last row also checks that the
        // save created no file there.
        EXPECT_EQ(file.open(QIODevice::ReadOnly) ? std::optional(file.readAll()) : std::nullopt,
                  c.targetAfterwards);
        // True for the two refused files only: their stamps must match as well, which rules out a
        // rewrite with the same bytes. The dangling row has nullopt, which equals no byte array.
        if (c.targetAfterwards == c.target) {
            EXPECT_EQ(FileStamp::Of(target), before);
        }
    }
}

// The owner and group stay where the system allows it; a user may not give a file to a group
// of which they are no member, so a file "sudo chown user file" left in root's group, or one of
// another owner in the user's own folder, becomes the user's own, as an editor writes it, and
// keeps its permissions rather than never being saved.
TEST(HostilePaths, AReplacedFileKeepsItsOwnerAndPermissionsWhereTheSystemAllows)
{
    if (::geteuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty())
        GTEST_SKIP() << "needs root and setpriv to hand files to other users";
    struct Case {
        const char *what;
        uid_t owner;
        gid_t group;
        mode_t mode;
        bool savedByNobody;
        uid_t ownerAfter;
        gid_t groupAfter;
    };
    // Root can hand the new file back to user 65534. Nobody, without group 0, cannot keep that
    // group in the second row, nor root's ownership in the third, so both end as 65534 with their
    // modes unchanged.
    const Case cases[] = {
        {"another user's file saved by root", 65534, 65534, 0640, false, 65534, 65534},
        {"the user's file in root's group", 65534, 0, 0640, true, 65534, 65534},
        {"root's file in the user's folder", 0, 0, 0666, true, 65534, 65534},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TemporarySettingsFolder folder;
        folder.WriteFileText("[General]\nCurrency=руб\nGFT=42\nUE=42\n");
        const QByteArray path = QFile::encodeName(folder.FilePath());
        // Lets other users pass through the root folder to reach the configuration folder.
        ASSERT_EQ(::chmod(QFile::encodeName(folder.RootPath()).constData(), 0755), 0);
        // Replacing a file needs write access to its folder, so the folder goes to nobody whoever
        // owns the file.
        ASSERT_EQ(::chown(QFile::encodeName(folder.ConfigPath()).constData(), 65534, 65534), 0);
        ASSERT_EQ(::chown(path.constData(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(path.constData(), c.mode), 0);
        const struct stat before = statusOf(folder.FilePath());

        if (c.savedByNobody) {
            // Only the child process changes its user; the test stays root for the checks below.
            // Clearing the groups keeps root's supplementary groups from granting access. The "="
            // arguments leave currency and gift price as stored, so only UE changes.
            const ProbeRun save = RunProbe({"--reuid=nobody", "--regid=nogroup", "--clear-groups",
                                            QStringLiteral(SETTINGS_PROBE), "save", "=", "5", "="},
                                           folder.ConfigPath(), QStringLiteral("setpriv"));
            EXPECT_EQ(save.out, "");
            ASSERT_EQ(save.exitCode, 0);
        } else {
            TMoneySettings shown;
            TMoneySettingsStore store = loadedStore(shown);
            shown[UnitPriceKey] = QStringLiteral("5");
            ASSERT_EQ(store.Save(shown), std::nullopt);
        }
        EXPECT_EQ(folder.FileText(), "[General]\nCurrency=руб\nGFT=42\nUE=5\n");
        const struct stat after = statusOf(folder.FilePath());
        // A different inode proves that a new file took the old one's place, without which the
        // owner and mode checks would say nothing about replacing.
        EXPECT_NE(after.st_ino, before.st_ino) << "the file was not replaced";
        EXPECT_EQ(after.st_uid, c.ownerAfter);
        EXPECT_EQ(after.st_gid, c.groupAfter);
        // The mask drops the file type bits: 0100640 & 07777 is 0640.
        EXPECT_EQ(after.st_mode & 07777, c.mode);
    }
}

// Root may write anywhere, so a folder the user may not write is tried as the user nobody.
TEST(HostilePaths, AFolderTheUserMayNotWriteFailsEverySaveWithItsReason)
{
    // Without root the switch to another user fails, and without setpriv there is nothing to make
    // it with.
    if (::geteuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty())
        GTEST_SKIP() << "needs root and setpriv to run the store as an unprivileged user";
    struct Case {
        QByteArray stored;
        QString error;
    };
    // With no file the save fails at creating General. With one, "€" differs from the stored руб,
    // so Currency is the key named. The line break belongs to the probe's printed output.
    const Case cases[] = {
        {QByteArray(), "Failed to create key General\n"},
        {"[General]\nCurrency=руб\nGFT=42\nUE=42\n", "Failed to set data for 'Currency'\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.error.toStdString());
        TemporarySettingsFolder folder;
        QDir().mkpath(folder.ConfigPath());
        // Null means no settings file is written, so the stamp taken below is that of a missing
        // file.
        if (!c.stored.isNull())
            folder.WriteFileText(c.stored);
        ::chmod(QFile::encodeName(folder.RootPath()).constData(), 0755);
        const FileStamp before = FileStamp::Of(folder.FilePath());

        // The configuration folder was made by root and not handed over, so nobody can read the
        // settings but cannot create a file beside them.
        const ProbeRun save = RunProbe({"--reuid=nobody", "--regid=nogroup", "--clear-groups",
                                        QStringLiteral(SETTINGS_PROBE), "save", "€", "1", "2"},
                                       folder.ConfigPath(), QStringLiteral("setpriv"));
        EXPECT_EQ(save.exitCode, 1);
        EXPECT_EQ(save.out, c.error);
        // Equal stamps show that an existing file was left alone and, in the first row, that none
        // appeared.
        EXPECT_EQ(FileStamp::Of(folder.FilePath()), before);
    }
}

} // namespace
