// The preferences store on QSettings: a per-user INI file, or the registry on Windows.
#include "Preferences.h"

#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

namespace {

const QString generalSection = QStringLiteral("General");

QString storeLocation()
{
    const QString applicationPath = QStringLiteral(BRIMORA_APPLICATION_PATH);
#ifdef Q_OS_WIN
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\") + applicationPath;
#else
    // A company part ("Company\Product") becomes a folder, as in ~/.config/Company/Product.conf.
    QString fileName = applicationPath + QStringLiteral(".conf");
    fileName.replace(u'\\', u'/');
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
           fileName;
#endif
}

// In an INI file the top-level keys form the section [General]; a group of that name would be
// written as [%General]. The registry needs the group: it is the key General.
QString storeKey(const QString &Section, const QString &Ident)
{
#ifndef Q_OS_WIN
    if (Section == generalSection)
        return Ident;
#endif
    return Section + u'/' + Ident;
}

// QSettings guards the file with "<file>.lock" while it writes. A copy killed right after creating
// that lock leaves it empty, and QLockFile waits 30 seconds before it takes an empty lock for
// abandoned, stalling every save until then. A lock that no live process holds is cleared within
// a tenth of a second instead.
void clearAbandonedLock(const QString &storeFile)
{
#ifndef Q_OS_WIN
    const QString lockFile = storeFile + QStringLiteral(".lock");
    if (!QFileInfo::exists(lockFile))
        return;
    QLockFile lock(lockFile);
    lock.setStaleLockTime(100);
    if (lock.tryLock(300))
        lock.unlock();
#else
    Q_UNUSED(storeFile);
#endif
}

} // namespace

TPreferences::TPreferences()
    : settings(storeLocation(), QSettings::NativeFormat),
      storeReadCleanly(settings.status() == QSettings::NoError)
{
}

QString TPreferences::ReadString(const QString &Section, const QString &Ident,
                                 const QString &Default) const
{
    return storedText(Section, Ident).value_or(Default);
}

void TPreferences::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
    // Rewriting an unchanged value would replace the file ten times a second for nothing.
    if (storeReadCleanly && storedText(Section, Ident) == Value)
        return;
    pending.push_back({Section, Ident, Value});
}

std::optional<QString> TPreferences::Commit()
{
    if (pending.empty())
        return std::nullopt;
    const QString failure = failureText(pending.front());
    clearAbandonedLock(settings.fileName());
    for (const PendingWrite &write : pending) {
        const QString failureHere = failureText(write);
        settings.setValue(storeKey(write.Section, write.Ident), write.Value);
        // The registry stores each value at once; a file waits for sync() below.
        if (storeReadCleanly && settings.status() != QSettings::NoError) {
            pending.clear();
            return failureHere;
        }
    }
    pending.clear();
    settings.sync();
    if (storedEverything())
        return std::nullopt;
    return failure;
}

std::optional<QString> TPreferences::storedText(const QString &Section, const QString &Ident) const
{
    const QVariant value = settings.value(storeKey(Section, Ident));
    switch (value.typeId()) {
    case QMetaType::QString: return value.toString();
    // A value with commas that a person wrote without quotes comes back split at the commas.
    case QMetaType::QStringList: return value.toStringList().join(u',');
    default: return std::nullopt;
    }
}

bool TPreferences::hasSection(const QString &Section) const
{
#ifndef Q_OS_WIN
    if (Section == generalSection)
        return !settings.childKeys().isEmpty();
#endif
    return settings.childGroups().contains(Section);
}

QString TPreferences::failureText(const PendingWrite &write) const
{
    if (!hasSection(write.Section))
        return QStringLiteral("Failed to create key %1").arg(write.Section);
    return QStringLiteral("Failed to set data for '%1'").arg(write.Ident);
}

bool TPreferences::storedEverything() const
{
    if (settings.status() == QSettings::NoError)
        return true;
    if (storeReadCleanly)
        return false;
    // The error may date from opening. A fresh look retries any write still waiting in QSettings'
    // process-wide cache and reports whether the file now holds everything.
    return TPreferences().storeReadCleanly;
}

std::unique_ptr<TPreferences> OpenPreferences()
{
    return std::make_unique<TPreferences>();
}
