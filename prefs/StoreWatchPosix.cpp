// The store's watch on Linux and other POSIX systems: the settings file itself, for editors that
// write it in place, and its folder, since a save renames a new file over it and with that ends
// a watch of the old file. Where the folder does not exist yet, the nearest folder above it that
// does is watched until it appears.
#include "StoreWatch.h"

#include "Preferences.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

#include <optional>

class TStoreWatch::TSource
{
public:
    explicit TSource(TStoreWatch *owner)
        : owner(owner), path(OpenPreferences()->Location()), stamp(currentStamp())
    {
        watch();
        QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, owner, [this] { look(); });
        QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, owner,
                         [this] { look(); });
    }

private:
    static std::optional<TStoreStamp> currentStamp() { return OpenPreferences()->Stamp(); }

    // The folder holding the file, or the nearest one above it that exists.
    QString nearestFolder() const
    {
        QString folder = QFileInfo(path).absolutePath();
        while (!QFileInfo(folder).isDir()) {
            const QString parent = QFileInfo(folder).absolutePath();
            if (parent == folder)
                break;
            folder = parent;
        }
        return folder;
    }

    // Watches what exists now: a watch ends when its file is replaced or its folder removed.
    void watch()
    {
        QStringList wanted{nearestFolder()};
        if (QFileInfo::exists(path))
            wanted << path;
        const QStringList watched = watcher.files() + watcher.directories();
        for (const QString &old : watched) {
            if (!wanted.contains(old))
                watcher.removePath(old);
        }
        for (const QString &now : wanted) {
            if (!watched.contains(now))
                watcher.addPath(now);
        }
    }

    // A folder changes with every file in it, most of them other programs'; only a change of
    // the settings file's stamp is told.
    void look()
    {
        watch();
        const std::optional<TStoreStamp> now = currentStamp();
        if (now && now == stamp)
            return;
        stamp = now;
        emit owner->Changed();
    }

    TStoreWatch *const owner;
    QFileSystemWatcher watcher;
    const QString path;
    std::optional<TStoreStamp> stamp;
};

TStoreWatch::TStoreWatch(QObject *parent) : QObject(parent), source(std::make_unique<TSource>(this))
{
}

TStoreWatch::~TStoreWatch() = default;

bool StoreReadable()
{
    const std::unique_ptr<TPreferences> store = OpenPreferences();
    const QFileInfo file(store->Location());
    return file.isFile() && file.isReadable() && store->ReadsAsSettings();
}
