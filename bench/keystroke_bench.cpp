// Keystroke latency of the calculator window: the time from one key typed into the volume field
// until the report box holds the new report, over many rounds of a fixed typing sequence.
//
//   brimora-keystroke-bench [ROUNDS]     (default 300 rounds of 10 keys)
//
// Prints the median, 90th percentile and maximum in microseconds; fails when the median is above
// one millisecond or a keystroke left the report unchanged.
#include "FormatSettings.h"
#include "HeaderFooterFormwithNavigation.h"
#include "SettingsFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr qint64 medianLimitNs = 1'000'000;
const QString startVolume = QStringLiteral("260");

// Starting from "260", each key changes the volume and with it the report (volumes below 25 PV
// all give the same report, so no two follow each other), and the round ends where it began:
// 2605, 260, 26, 2, 25, 250, 25, 2, 26, 260. Both loyalty thresholds (25 and 200 PV) are
// crossed in each direction.
const std::vector<Qt::Key> typingRound = {
    Qt::Key_5, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_5,
    Qt::Key_0, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_6,         Qt::Key_0,
};

char digit(Qt::Key key)
{
    return char('0' + (key - Qt::Key_0));
}

// Nanoseconds from the key press until the report differs from the one before it; -1 when it
// never changes. The report is normally replaced while the key is handled, so the wait loop only
// guards against a deferred update.
qint64 timeKeystroke(QLineEdit *volume, QPlainTextEdit *report, Qt::Key key)
{
    const QString before = report->toPlainText();
    QElapsedTimer clock;
    clock.start();
    if (key == Qt::Key_Backspace)
        QTest::keyClick(volume, key);
    else
        QTest::keyClick(volume, digit(key));
    while (report->toPlainText() == before) {
        if (clock.elapsed() > 1000)
            return -1;
        QCoreApplication::processEvents();
    }
    return clock.nsecsElapsed();
}

qint64 percentile(const std::vector<qint64> &sorted, double share)
{
    const auto index = std::size_t(share * double(sorted.size() - 1) + 0.5);
    return sorted[index];
}

double micro(qint64 ns)
{
    return double(ns) / 1000.0;
}

} // namespace

int main(int argc, char *argv[])
{
    // The window stores its settings as it runs; they go to a scratch folder, never the user's.
    const TemporarySettingsFolder settings;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral(BRIMORA_APPLICATION_PATH));
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 300;

    TIncomeCalc window({",", "\u00A0"});
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 2;
    auto *volume = window.findChild<QLineEdit *>(QStringLiteral("edtPV"));
    auto *report = window.findChild<QPlainTextEdit *>(QStringLiteral("mText"));
    if (!volume || !report)
        return 2;

    volume->setFocus();
    volume->selectAll();
    QTest::keyClicks(volume, startVolume);
    QCoreApplication::processEvents();

    std::vector<qint64> timings;
    timings.reserve(std::size_t(rounds) * typingRound.size());
    int unchanged = 0;
    for (int round = 0; round < rounds; ++round) {
        for (const Qt::Key key : typingRound) {
            const qint64 ns = timeKeystroke(volume, report, key);
            if (ns < 0) {
                std::fprintf(stderr, "the report stayed the same at volume \"%s\"\n",
                             qPrintable(volume->text()));
                ++unchanged;
            } else
                timings.push_back(ns);
            // The repaint and other queued work run between keystrokes, as between a user's.
            QCoreApplication::processEvents();
        }
        if (volume->text() != startVolume) {
            std::fprintf(stderr, "the volume field reads \"%s\" after a round\n",
                         qPrintable(volume->text()));
            return 1;
        }
    }
    window.close();

    if (timings.empty()) {
        std::fprintf(stderr, "no keystroke changed the report\n");
        return 1;
    }
    std::sort(timings.begin(), timings.end());
    const qint64 median = percentile(timings, 0.5);
    std::printf("keystroke to updated report, %zu keystrokes (%d rounds of %zu keys):\n",
                timings.size(), rounds, typingRound.size());
    std::printf(
        "  median %8.1f us\n  p90    %8.1f us\n  max    %8.1f us   (limit: median %.0f us)\n",
        micro(median), micro(percentile(timings, 0.9)), micro(timings.back()),
        micro(medianLimitNs));
    if (unchanged > 0) {
        std::fprintf(stderr, "FAIL: %d keystrokes left the report unchanged\n", unchanged);
        return 1;
    }
    if (median > medianLimitNs) {
        std::fprintf(stderr, "FAIL: the median keystroke takes longer than 1 ms\n");
        return 1;
    }
    std::printf("OK\n");
    return 0;
}
