// The store's watch on Windows: the registry's change notification on the program's key and
// every key below it. Where the key does not exist yet, the nearest key above it that does is
// watched for new subkeys until it appears. A notification is good for one change, so it is
// asked for again each time it comes.
#include "StoreWatch.h"

#include <QWinEventNotifier>

#include <windows.h>

namespace {

const QString applicationPath = QStringLiteral("Software\\" BRIMORA_APPLICATION_PATH);

const wchar_t *wide(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

} // namespace

class TStoreWatch::TSource
{
public:
    explicit TSource(TStoreWatch *owner)
        : owner(owner), event(CreateEventW(nullptr, FALSE, FALSE, nullptr)), notifier(event)
    {
        watch();
        QObject::connect(&notifier, &QWinEventNotifier::activated, owner, [this] {
            watch();
            emit this->owner->Changed();
        });
    }

    ~TSource()
    {
        notifier.setEnabled(false);
        closeKey();
        if (event)
            CloseHandle(event);
    }

    TSource(const TSource &) = delete;
    TSource &operator=(const TSource &) = delete;

private:
    // Closing a key with a notification asked for signals the event once more, which only
    // makes the watch look again.
    void closeKey()
    {
        if (key)
            RegCloseKey(key);
        key = nullptr;
        watchedPath.clear();
    }

    // The program's key, or the nearest key above it that exists; empty when none does.
    static QString nearestKey()
    {
        QString path = applicationPath;
        for (;;) {
            HKEY probe = nullptr;
            if (RegOpenKeyExW(HKEY_CURRENT_USER, wide(path), 0, KEY_NOTIFY, &probe) ==
                ERROR_SUCCESS) {
                RegCloseKey(probe);
                return path;
            }
            const qsizetype parent = path.lastIndexOf(u'\\');
            if (parent < 0)
                return QString();
            path.truncate(parent);
        }
    }

    // Asks for the next change of the program's key and its subkeys, or of the subkeys of the
    // key above it while it does not exist. A key removed meanwhile is opened afresh once.
    void watch()
    {
        if (!event)
            return;
        for (int attempt = 0; attempt < 2; ++attempt) {
            const QString path = nearestKey();
            if (key && path != watchedPath)
                closeKey();
            if (!key) {
                if (path.isEmpty() || RegOpenKeyExW(HKEY_CURRENT_USER, wide(path), 0, KEY_NOTIFY,
                                                    &key) != ERROR_SUCCESS) {
                    key = nullptr;
                    return;
                }
                watchedPath = path;
            }
            const BOOL subkeys = watchedPath == applicationPath ? TRUE : FALSE;
            constexpr DWORD changes = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET;
            if (RegNotifyChangeKeyValue(key, subkeys, changes, event, TRUE) == ERROR_SUCCESS)
                return;
            closeKey();
        }
    }

    TStoreWatch *const owner;
    const HANDLE event;
    QWinEventNotifier notifier;
    HKEY key = nullptr;
    QString watchedPath;
};

TStoreWatch::TStoreWatch(QObject *parent) : QObject(parent), source(std::make_unique<TSource>(this))
{
}

TStoreWatch::~TStoreWatch() = default;

bool StoreReadable()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, wide(applicationPath), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}
