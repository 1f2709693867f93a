// Waiting for what the calculator window does instead of for a fixed time: its title updates,
// which run about ten times a second while it is shown and save the settings each time, and
// whatever it has queued. Shared by the window tests here and under wine.
#pragma once

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

// Waits for the window's next `count` title updates, each of which saves the settings: what an
// update would do is done once this returns. False when the updates stopped.
inline bool WaitForTitleUpdates(const QWidget &window, int count = 1)
{
    auto *const timer = window.findChild<QTimer *>(QStringLiteral("actionUpdateTimer"));
    if (!timer)
        return false;
    QSignalSpy updates(timer, &QTimer::timeout);
    while (updates.size() < count) {
        if (!updates.wait(2000))
            return false;
    }
    return true;
}

// Runs everything already queued: posted events, layout passes and zero-time timers.
inline void RunQueuedEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
