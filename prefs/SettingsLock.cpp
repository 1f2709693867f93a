// Taking, clearing and giving back the settings file's lock without ever removing the lock of a
// live copy: the check and the removal happen under the lock file's own flock().
#include "SettingsLock.h"

#include "SystemReason.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A lock nobody holds with flock() is taken as abandoned at this age even when its process id
// names a running process, which may be another program that got the id of a dead copy.
constexpr long long unheldLockAge = 5; // seconds
// A copy writes its process id right after creating the lock; an empty one this old was left
// by a copy killed in between.
constexpr long long emptyLockAge = 1; // seconds

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the descriptor still names the file at the path, so nobody replaced it meanwhile.
bool stillAt(int descriptor, const QByteArray &name)
{
    struct stat opened {
    }, atPath{};
    return ::fstat(descriptor, &opened) == 0 && ::lstat(name.constData(), &atPath) == 0 &&
           sameFile(opened, atPath);
}

QByteArray contents()
{
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return QByteArray::number(qint64(::getpid())) + '\n' + QFile::encodeName(program) + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n';
}

QByteArray readAll(int descriptor)
{
    QByteArray bytes;
    char buffer[512];
    ssize_t got = 0;
    while (bytes.size() < 4096 && (got = ::read(descriptor, buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        bytes.append(buffer, got);
    }
    return bytes;
}

// Whether a lock nobody holds with flock() was left behind: its copy has ended on this host, it
// is empty and not brand new, or it is old.
bool abandoned(int descriptor)
{
    struct stat status {
    };
    if (::fstat(descriptor, &status) != 0)
        return false;
    const long long age = std::time(nullptr) - status.st_mtim.tv_sec;
    const QList<QByteArray> lines = readAll(descriptor).split('\n');
    bool isNumber = false;
    const qint64 pid = lines.value(0).toLongLong(&isNumber);
    if (!isNumber || pid <= 0)
        return age >= emptyLockAge;
    const bool thisHost = lines.value(2) == QSysInfo::machineHostName().toUtf8();
    if (thisHost && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return true;
    return age >= unheldLockAge;
}

} // namespace

TSettingsLock::TSettingsLock(QString path, const TStoreHooks &hooks)
    : path(std::move(path)), name(QFile::encodeName(this->path)), hooks(hooks)
{
}

TSettingsLock::~TSettingsLock()
{
    if (descriptor < 0)
        return;
    // Removed while still held, so nobody can take this file for an abandoned one in between.
    if (stillAt(descriptor, name))
        ::unlink(name.constData());
    ::close(descriptor);
}

TSettingsLock::TResult TSettingsLock::Take(std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (int quickTries = 0;;) {
        switch (tryOnce()) {
        case TTry::Taken: return TResult::Taken;
        case TTry::Failed: return TResult::Failed;
        case TTry::Again:
            if (++quickTries < 100)
                continue;
            break;
        case TTry::Busy: break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            reason = QStringLiteral("файл настроек сейчас сохраняет другая копия программы (%1)")
                         .arg(path);
            advice = QStringLiteral("Дождитесь, пока другая копия программы сохранит настройки, "
                                    "или закройте её.");
            return TResult::Busy;
        }
        QThread::msleep(10);
    }
}

TSettingsLock::TTry TSettingsLock::tryOnce()
{
    const TTry created = create();
    return created == TTry::Busy ? clearIfAbandoned() : created;
}

TSettingsLock::TTry TSettingsLock::fail(const QString &why, const QString &whatToDo)
{
    reason = why;
    advice = whatToDo;
    return TTry::Failed;
}

TSettingsLock::TTry TSettingsLock::fail(int error)
{
    return fail(SystemReason(error), SystemAdvice(error));
}

TSettingsLock::TTry TSettingsLock::create()
{
    const int created =
        ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (created < 0) {
        if (errno == EEXIST)
            return TTry::Busy;
        return fail(errno);
    }
    // Whoever checks this file as abandoned holds its flock() for a moment; a lock that was
    // cleared before it was held is no lock, so it is taken afresh.
    int tries = 0;
    while (::flock(created, LOCK_EX | LOCK_NB) != 0 && ++tries < 50)
        QThread::msleep(2);
    if (tries == 50 || !stillAt(created, name)) {
        ::close(created);
        return tries == 50 ? TTry::Busy : TTry::Again;
    }
    const QByteArray data = contents();
    if (::write(created, data.constData(), size_t(data.size())) != data.size()) {
        const int error = errno;
        ::unlink(name.constData());
        ::close(created);
        return fail(error);
    }
    descriptor = created;
    return TTry::Taken;
}

TSettingsLock::TTry TSettingsLock::clearIfAbandoned()
{
    const auto removeIt = [this] {
        return QStringLiteral("Удалите или переименуйте %1.").arg(path);
    };
    struct stat status {
    };
    if (::lstat(name.constData(), &status) != 0)
        return errno == ENOENT ? TTry::Again : fail(errno);
    if (S_ISDIR(status.st_mode))
        return fail(QStringLiteral("на месте файла блокировки %1 находится папка").arg(path),
                    removeIt());
    if (!S_ISREG(status.st_mode))
        return fail(QStringLiteral("на месте файла блокировки %1 не обычный файл").arg(path),
                    removeIt());
    const int found = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (found < 0)
        return errno == ENOENT ? TTry::Again : fail(errno);
    TTry result = TTry::Busy;
    // A live holder keeps its flock(); only a lock nobody holds is looked at further.
    if (::flock(found, LOCK_EX | LOCK_NB) == 0) {
        if (!stillAt(found, name)) {
            result = TTry::Again;
        } else if (abandoned(found)) {
            if (hooks.BeforeStaleLockRemoved)
                hooks.BeforeStaleLockRemoved();
            result = ::unlink(name.constData()) == 0 ? TTry::Again : fail(errno);
        }
    }
    ::close(found);
    return result;
}
