// The preferences store on Linux and other POSIX systems: an INI file in the user's configuration
// folder, read and replaced only when it is a regular file, guarded by a lock that is waited for
// a bounded time, written through a link only to a settings file, keeping owner and permissions.
#include "IniText.h"
#include "Preferences.h"

#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString generalSection = QStringLiteral("General");

QString settingsPath()
{
    // A company part ("Company\Product") becomes a folder, as in ~/.config/Company/Product.conf.
    QString fileName = QStringLiteral(BRIMORA_APPLICATION_PATH ".conf");
    fileName.replace(u'\\', u'/');
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
           fileName;
}

QString systemReason(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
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
};

TFileContents refused(const QString &reason)
{
    TFileContents contents;
    contents.kind = TFileContents::Kind::Refused;
    contents.reason = reason;
    return contents;
}

const QString notARegularFile = QStringLiteral("это не обычный файл");

// Opening a FIFO or a device could wait forever or have side effects, so only a regular file is
// opened, without waiting, and checked again once open.
TFileContents readRegularFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    TFileContents contents;
    if (::stat(name.constData(), &contents.status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return contents;
        return refused(systemReason(errno));
    }
    if (!S_ISREG(contents.status.st_mode))
        return refused(notARegularFile);
    const TOpenFile file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Descriptor() < 0)
        return refused(systemReason(errno));
    if (::fstat(file.Descriptor(), &contents.status) != 0 || !S_ISREG(contents.status.st_mode))
        return refused(notARegularFile);
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.Descriptor(), buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return refused(systemReason(errno));
        contents.bytes.append(buffer, got);
    }
    contents.kind = TFileContents::Kind::Read;
    return contents;
}

// QLockFile tells only that it failed; a small file written beside the lock tells the system's
// reason, such as a full disk.
QString lockFailureReason(const QLockFile &lock, const QString &lockPath)
{
    switch (lock.error()) {
    case QLockFile::LockFailedError:
        return QStringLiteral("файл блокировки %1 занят").arg(lockPath);
    case QLockFile::PermissionError: return systemReason(EACCES);
    default: break;
    }
    QTemporaryFile probe(lockPath + QStringLiteral(".XXXXXX"));
    if (!probe.open())
        return probe.errorString();
    if (probe.write("0\n") != 2 || !probe.flush())
        return probe.errorString();
    return QStringLiteral("не удалось создать файл блокировки %1").arg(lockPath);
}

class TIniFilePreferences final : public TPreferences
{
public:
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

    QString ReadString(const QString &Section, const QString &Ident,
                       const QString &Default) const override
    {
        const std::optional<TIniText> &ini = stored();
        if (Section != generalSection || !ini)
            return Default;
        return ini->Text(Ident).value_or(Default);
    }

    bool Holds(const QString &Section, const QString &Ident) const override
    {
        const std::optional<TIniText> &ini = stored();
        return Section == generalSection && ini && ini->Holds(Ident);
    }

    void WriteString(const QString &Section, const QString &Ident, const QString &Value) override
    {
        // Only the section "General" is kept in this file; the program stores nothing else.
        if (Section == generalSection)
            pending.push_back({Ident, Value});
    }

    std::optional<TStoreFailure> Commit(bool patient) override
    {
        if (pending.empty())
            return std::nullopt;
        const std::optional<TStoreFailure> failure = store(patient);
        pending.clear();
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

    TStoreFailure failure(const std::optional<TIniText> &ini, const QString &reason) const
    {
        const QString error =
            ini && ini->HasGeneralSection()
                ? QStringLiteral("Failed to set data for '%1'").arg(pending.front().first)
                : QStringLiteral("Failed to create key %1").arg(generalSection);
        return {error, path, reason};
    }

    std::optional<TStoreFailure> store(bool patient) const
    {
        std::error_code folderError;
        std::filesystem::create_directories(
            std::filesystem::path(QFile::encodeName(QFileInfo(path).absolutePath()).toStdString()),
            folderError);
        if (folderError)
            return failure(std::nullopt, QString::fromStdString(folderError.message()));

        // The lock QSettings uses, so copies of the program never write the file at once. One
        // left by a copy that was killed is cleared within a tenth of a second.
        const QString lockPath = path + QStringLiteral(".lock");
        QLockFile lock(lockPath);
        lock.setStaleLockTime(100);
        if (!lock.tryLock(patient ? 1000 : 0))
            return failure(stored(), lockFailureReason(lock, lockPath));

        // A person's dotfiles may be links: write through to a settings file, never over another.
        const QFileInfo link(path);
        const QString target = link.isSymLink() ? link.canonicalFilePath() : path;
        if (target.isEmpty())
            return failure(std::nullopt, QStringLiteral("ссылка ведёт к несуществующему файлу"));
        const TFileContents contents = readRegularFile(target);
        if (contents.kind == TFileContents::Kind::Refused)
            return failure(std::nullopt, contents.reason);
        const TIniText ini =
            TIniText::Parse(contents.kind == TFileContents::Kind::Read ? contents.bytes : "");
        if (!ini.IsSettingsFile() && link.isSymLink())
            return failure(
                ini, QStringLiteral("ссылка ведёт к файлу %1, а это не файл настроек").arg(target));
        // A file broken by hand is made whole again from what could be read of it.
        const TIniText base = ini.IsSettingsFile() ? ini : ini.Repaired();
        return replace(target, contents, base.WithTexts(pending), ini);
    }

    std::optional<TStoreFailure> replace(const QString &target, const TFileContents &contents,
                                         const QByteArray &bytes, const TIniText &ini) const
    {
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly))
            return failure(ini, file.errorString());
        if (contents.kind == TFileContents::Kind::Read) {
            const struct stat &old = contents.status;
            // A run as root must not hand the user's file over to root.
            if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
                ::fchown(file.handle(), old.st_uid, old.st_gid) != 0) {
                const int error = errno;
                file.cancelWriting();
                return failure(ini, systemReason(error));
            }
            ::fchmod(file.handle(), old.st_mode & 07777);
        }
        if (file.write(bytes) != bytes.size() || !file.commit())
            return failure(ini, file.errorString());
        return std::nullopt;
    }

    const QString path = settingsPath();
    mutable std::optional<std::optional<TIniText>> storedText;
    std::vector<std::pair<QString, QString>> pending;
};

} // namespace

std::unique_ptr<TPreferences> OpenPreferences()
{
    return std::make_unique<TIniFilePreferences>();
}
