// The preferences store on Linux and other POSIX systems: an INI file in the user's configuration
// folder, read and replaced only when it is a regular file, guarded by a lock that is waited for
// a bounded time, written through a link only to a settings file, keeping owner and permissions,
// and never replacing what is no settings file unless the user said so.
#include "IniText.h"
#include "Preferences.h"
#include "SettingsLock.h"
#include "SystemReason.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString settingsPath()
{
    // A company part ("Company\Product") becomes a folder, as in ~/.config/Company/Product.conf.
    QString fileName = QStringLiteral(BRIMORA_APPLICATION_PATH ".conf");
    fileName.replace(u'\\', u'/');
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
           fileName;
}

// The file descriptor of an open file, closed on every path.
class TOpenFile
{
public:
    explicit TOpenFile(int descriptor) : descriptor(descriptor) {}
    ~TOpenFile()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    TOpenFile(const TOpenFile &) = delete;
    TOpenFile &operator=(const TOpenFile &) = delete;
    int Descriptor() const { return descriptor; }

private:
    const int descriptor;
};

// What is at the settings path: nothing, a regular file's bytes, or something that is not read.
struct TFileContents {
    enum class Kind { Missing, Read, Refused } kind = Kind::Missing;
    QByteArray bytes;
    struct stat status {
    };
    QString reason;
    QString advice;
};

TFileContents refused(const QString &reason, const QString &advice)
{
    TFileContents contents;
    contents.kind = TFileContents::Kind::Refused;
    contents.reason = reason;
    contents.advice = advice;
    return contents;
}

TFileContents refused(int error)
{
    return refused(SystemReason(error), SystemAdvice(error));
}

TFileContents notARegularFile()
{
    return refused(QStringLiteral("это не обычный файл"),
                   QStringLiteral("Переименуйте или удалите то, что стоит на месте файла "
                                  "настроек: программа создаст его заново."));
}

// Opening a FIFO or a device could wait forever or have side effects, so only a regular file is
// opened, without waiting, and checked again once open.
TFileContents readRegularFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    TFileContents contents;
    if (::stat(name.constData(), &contents.status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return contents;
        return refused(errno);
    }
    if (!S_ISREG(contents.status.st_mode))
        return notARegularFile();
    const TOpenFile file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Descriptor() < 0)
        return refused(errno);
    if (::fstat(file.Descriptor(), &contents.status) != 0 || !S_ISREG(contents.status.st_mode))
        return notARegularFile();
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.Descriptor(), buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return refused(errno);
        contents.bytes.append(buffer, got);
    }
    contents.kind = TFileContents::Kind::Read;
    return contents;
}

// The temporary files of saves: "<file name>.XXXXXX", as QSaveFile names them too.
QRegularExpression temporaryNames(const QString &fileName)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(fileName) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
}

// What a copy killed in the middle of a save left beside the file. Called with the lock held,
// so no other save is writing one of them now.
void removeLeftTemporaryFiles(const QString &target)
{
    const QFileInfo file(target);
    const QRegularExpression pattern = temporaryNames(file.fileName());
    const QDir folder = file.absoluteDir();
    for (const QFileInfo &entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!entry.isSymLink() && entry.isFile() && entry.ownerId() == ::geteuid() &&
            pattern.match(entry.fileName()).hasMatch())
            QFile::remove(entry.filePath());
    }
}

// Writes the bytes to a new file beside the target and renames it over the target, so the
// target is either the old file or the new one, whole.
class TReplacement
{
public:
    explicit TReplacement(const QString &target)
        : name(QFile::encodeName(target) + ".XXXXXX"),
          descriptor(::mkostemp(name.data(), O_CLOEXEC))
    {
        if (descriptor < 0)
            error = errno;
    }
    ~TReplacement()
    {
        if (descriptor >= 0)
            ::close(descriptor);
        if (!renamed)
            ::unlink(name.constData());
    }
    TReplacement(const TReplacement &) = delete;
    TReplacement &operator=(const TReplacement &) = delete;

    // The old file's owner and permissions, or those of a new file where there was none.
    bool TakeOver(const std::optional<struct stat> &old)
    {
        if (!ok())
            return false;
        if (!old) {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            return check(::fchmod(descriptor, 0666 & ~mask) == 0);
        }
        if (!keepOwner(*old))
            return false;
        return check(::fchmod(descriptor, old->st_mode & 07777) == 0);
    }

    bool Write(const QByteArray &bytes)
    {
        qsizetype done = 0;
        while (ok() && done < bytes.size()) {
            const ssize_t wrote =
                ::write(descriptor, bytes.constData() + done, size_t(bytes.size() - done));
            if (wrote < 0 && errno == EINTR)
                continue;
            if (!check(wrote > 0))
                return false;
            done += wrote;
        }
        return ok();
    }

    bool Commit(const QString &target)
    {
        if (!ok() || !check(::fsync(descriptor) == 0))
            return false;
        const int closing = descriptor;
        descriptor = -1;
        if (!check(::close(closing) == 0))
            return false;
        renamed = check(::rename(name.constData(), QFile::encodeName(target).constData()) == 0);
        return renamed;
    }

    int Error() const { return error; }

private:
    // A run as root must not hand the user's file over to root. A user may give a file only to a
    // group of their own, so a file of a foreign owner or group (what "sudo chown user file"
    // leaves) keeps what the system allows and otherwise becomes the user's own, as editors
    // write it, rather than never being saved.
    bool keepOwner(const struct stat &old)
    {
        if (old.st_uid == ::geteuid() && old.st_gid == ::getegid())
            return true;
        if (::fchown(descriptor, old.st_uid, old.st_gid) == 0)
            return true;
        if (errno != EPERM)
            return check(false);
        if (old.st_gid != ::getegid() && ::fchown(descriptor, uid_t(-1), old.st_gid) != 0 &&
            errno != EPERM)
            return check(false);
        return true;
    }

    bool ok() const { return error == 0; }
    bool check(bool done)
    {
        if (!done && ok())
            error = errno == 0 ? EIO : errno;
        return done;
    }

    QByteArray name;
    int descriptor;
    int error = 0;
    bool renamed = false;
};

class TIniFilePreferences final : public TPreferences
{
public:
    explicit TIniFilePreferences(const TStoreHooks &hooks) : hooks(hooks) {}

    QString Location() const override { return path; }

    std::optional<TStoreStamp> Stamp() const override
    {
        struct stat status {
        };
        if (::stat(QFile::encodeName(path).constData(), &status) != 0)
            return TStoreStamp{};
        return TStoreStamp{status.st_dev, status.st_ino, status.st_size,
                           status.st_mtim.tv_sec * 1000000000LL + status.st_mtim.tv_nsec,
                           status.st_ctim.tv_sec * 1000000000LL + status.st_ctim.tv_nsec};
    }

    TCommitted Committed() const override { return committed; }

    bool ReadsAsSettings() const override
    {
        const std::optional<TIniText> &ini = stored();
        return !ini || ini->ReadsAsSettings();
    }

    std::optional<QString> Text(const QString &Section, const QString &Ident) const override
    {
        const std::optional<TIniText> &ini = stored();
        if (!ini || !ini->ReadsAsSettings())
            return std::nullopt;
        return ini->Text(Section, Ident);
    }

    bool Holds(const QString &Section, const QString &Ident) const override
    {
        const std::optional<TIniText> &ini = stored();
        return ini && ini->ReadsAsSettings() && ini->Holds(Section, Ident);
    }

    std::optional<TStoreFailure> Commit(bool patient, bool replaceUnreadable) override
    {
        if (Pending().empty())
            return std::nullopt;
        const std::optional<TStoreFailure> failure = store(patient, replaceUnreadable);
        TakePending();
        storedText.reset();
        return failure;
    }

private:
    const std::optional<TIniText> &stored() const
    {
        if (!storedText) {
            const TFileContents contents = readRegularFile(path);
            storedText.emplace(std::nullopt);
            if (contents.kind == TFileContents::Kind::Read)
                storedText->emplace(TIniText::Parse(contents.bytes));
        }
        return *storedText;
    }

    TStoreFailure failure(const std::optional<TIniText> &ini, const QString &reason,
                          const QString &advice,
                          TStoreFailure::TKind kind = TStoreFailure::TKind::WriteFailed) const
    {
        const TChange &first = Pending().front();
        const QString error = ini && ini->ReadsAsSettings() && ini->HasSection(first.Section)
                                  ? QStringLiteral("Failed to set data for '%1'").arg(first.Ident)
                                  : QStringLiteral("Failed to create key %1").arg(first.Section);
        return {error, path, reason, advice, kind};
    }

    TStoreFailure failure(const std::optional<TIniText> &ini, int error) const
    {
        return failure(ini, SystemReason(error), SystemAdvice(error));
    }

    // The file with every pending change, section by section.
    QByteArray edited(const TIniText &base) const
    {
        TIniText ini = base;
        std::vector<QString> sections;
        for (const TChange &change : Pending()) {
            if (std::find(sections.begin(), sections.end(), change.Section) == sections.end())
                sections.push_back(change.Section);
        }
        QByteArray bytes;
        for (const QString &section : sections) {
            TIniChanges changes;
            for (const TChange &change : Pending()) {
                if (change.Section == section)
                    changes.push_back({change.Ident, change.Text});
            }
            bytes = ini.Edited(section, changes);
            ini = TIniText::Parse(bytes);
        }
        return bytes;
    }

    std::optional<TStoreFailure> store(bool patient, bool replaceUnreadable)
    {
        std::error_code folderError;
        std::filesystem::create_directories(
            std::filesystem::path(QFile::encodeName(QFileInfo(path).absolutePath()).toStdString()),
            folderError);
        if (folderError)
            return failure(std::nullopt, folderError.value());

        // The lock QSettings uses, so copies of the program never write the file at once.
        TSettingsLock lock(path + QStringLiteral(".lock"), hooks);
        switch (lock.Take(std::chrono::milliseconds(patient ? 2000 : 0))) {
        case TSettingsLock::TResult::Taken: break;
        case TSettingsLock::TResult::Busy:
            return failure(stored(), lock.Reason(), lock.Advice(), TStoreFailure::TKind::Busy);
        case TSettingsLock::TResult::Failed: return failure(stored(), lock.Reason(), lock.Advice());
        }

        // A person's dotfiles may be links: write through to a settings file, never over another.
        const QFileInfo link(path);
        const QString target = link.isSymLink() ? link.canonicalFilePath() : path;
        if (target.isEmpty())
            return failure(std::nullopt, QStringLiteral("ссылка ведёт к несуществующему файлу"),
                           QStringLiteral("Удалите ссылку %1 или создайте файл, к которому она "
                                          "ведёт.")
                               .arg(path));
        const std::optional<TStoreStamp> found = Stamp();
        const TFileContents contents = readRegularFile(target);
        if (contents.kind == TFileContents::Kind::Refused)
            return failure(std::nullopt, contents.reason, contents.advice);
        const bool exists = contents.kind == TFileContents::Kind::Read;
        const TIniText ini = TIniText::Parse(exists ? contents.bytes : "");
        // A file of bare "key=value" lines behind a link is some other program's, such as a
        // .env file; it gets nothing of ours.
        if (link.isSymLink() && (!ini.ReadsAsSettings() ||
                                 (!ini.HasAnySection() && !contents.bytes.trimmed().isEmpty())))
            return failure(
                std::nullopt,
                QStringLiteral("ссылка ведёт к файлу %1, а это не файл настроек").arg(target),
                QStringLiteral("Удалите ссылку %1 или направьте её на файл настроек.").arg(path));
        if (!ini.ReadsAsSettings() && !replaceUnreadable)
            return failure(ini, QStringLiteral("файл %1 не похож на файл настроек").arg(target),
                           QStringLiteral("Разрешите заменить его или уберите его сами."),
                           TStoreFailure::TKind::NotSettings);
        removeLeftTemporaryFiles(target);
        const QByteArray bytes = edited(ini.ReadsAsSettings() ? ini : TIniText::Parse(""));
        if (hooks.BeforeReplacing)
            hooks.BeforeReplacing();
        TReplacement replacement(target);
        if (!replacement.TakeOver(exists ? std::optional(contents.status) : std::nullopt) ||
            !replacement.Write(bytes) || !replacement.Commit(target))
            return failure(ini, replacement.Error());
        committed = {found, Stamp()}; // still under the lock
        return std::nullopt;
    }

    const QString path = settingsPath();
    const TStoreHooks &hooks;
    mutable std::optional<std::optional<TIniText>> storedText;
    TCommitted committed;
};

} // namespace

std::unique_ptr<TPreferences> OpenPreferences(const TStoreHooks &hooks)
{
    return std::make_unique<TIniFilePreferences>(hooks);
}
