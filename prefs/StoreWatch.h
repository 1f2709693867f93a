// Notice of changes to the preferences store that this copy of the program did not make itself,
// so a running window can take up what other copies stored. Each platform's watch lives in a
// file of its own: on Windows the registry's change notification, elsewhere a watch of the
// settings file and of its folder.
#pragma once

#include <QObject>

#include <memory>

class TStoreWatch : public QObject
{
    Q_OBJECT

public:
    explicit TStoreWatch(QObject *parent = nullptr);
    ~TStoreWatch() override;

signals:
    // The store may have changed: a copy of the program saved, or someone edited it. Also comes
    // after this copy's own saves; several may come for one save.
    void Changed();

private:
    class TSource;
    const std::unique_ptr<TSource> source;
};

// Whether the store is there and can be read as settings now. Only then does what it holds tell
// what other copies stored: a store removed, unreadable or no settings file tells nothing.
bool StoreReadable();
