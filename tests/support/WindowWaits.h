// Waiting for what the calculator window does instead of for a fixed time: its title updates,
// which run about ten times a second while it is shown and save the settings each time, and
// whatever it has queued. Shared by the window tests here and under wine.
#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>

// Waits for the window's next `count` title updates. An update always gives the title action a
// page's caption, so a text no page has marks the time before it. False when the updates stopped.
inline bool WaitForTitleUpdates(const QWidget &window, int count = 1)
{
    const QString before = QStringLiteral("before the title update");
    auto *const action = window.findChild<QAction *>(QStringLiteral("TitleAction"));
    if (!action)
        return false;
    for (int update = 0; update < count; ++update) {
        action->setText(before);
        if (!QTest::qWaitFor([action, &before] { return action->text() != before; }, 5000))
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
