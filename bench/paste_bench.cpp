// Long pastes into the window's text fields: the time from Ctrl+V with 2 MB on the clipboard
// until the field holds what fits, for each field, and 10 MB into the name; 10 MB into the
// message texts editor until it has refused them as too long; beside it Qt's own
// paste of 10 MB into a plain field of the same limit, which the window's fields no longer use.
//
//   brimora-paste-bench
//
// Prints each time in milliseconds; fails when a paste into a window field takes a second or
// more, or the field does not hold what fits.
#include "FormatSettings.h"
#include "HeaderFooterFormwithNavigation.h"
#include "SettingsFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>

#include <cstdio>

namespace {

constexpr qint64 limitMs = 1000;

// Milliseconds for one Ctrl+V of `size` characters into the empty field; -1 when the field does
// not hold what fits afterwards.
qint64 timePaste(QLineEdit *field, qsizetype size)
{
    field->clear();
    QGuiApplication::clipboard()->setText(QString(size, u'7'));
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    const qint64 ms = clock.elapsed();
    return field->text().size() == std::min<qsizetype>(size, field->maxLength()) ? ms : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    // The window stores its settings as it runs; they go to a scratch folder, never the user's.
    const TemporarySettingsFolder settings;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    TIncomeCalc window({",", "\u00A0"});
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 2;

    struct Case {
        const char *field;
        qsizetype size;
    };
    const Case cases[] = {{"edtName", 2'000'000}, {"edtPV", 2'000'000},  {"edtcurrency", 2'000'000},
                          {"edtuE", 2'000'000},   {"edtGFT", 2'000'000}, {"edtName", 10'000'000}};
    int failures = 0;
    std::printf("paste into the window's fields (limit %lld ms):\n", limitMs);
    for (const Case &c : cases) {
        auto *const field = window.findChild<QLineEdit *>(QLatin1String(c.field));
        if (!field)
            return 2;
        const qint64 ms = timePaste(field, c.size);
        std::printf("  %-12s %5.1f MB  %6lld ms\n", c.field, double(c.size) / 1e6, ms);
        if (ms < 0 || ms >= limitMs) {
            std::fprintf(stderr, "FAIL: the paste into %s %s\n", c.field,
                         ms < 0 ? "left the wrong text" : "took too long");
            ++failures;
        }
    }

    // The texts page is built when first opened; its editor keeps the text it holds.
    window.findChild<QStackedWidget *>(QStringLiteral("TabControl"))->setCurrentIndex(1);
    window.findChild<QAbstractButton *>(QStringLiteral("btnMessageText"))->click();
    auto *const editor = window.findChild<QPlainTextEdit *>(QStringLiteral("edtText"));
    if (!editor)
        return 2;
    const QString kept = editor->toPlainText();
    QGuiApplication::clipboard()->setText(QString(10'000'000, u'7'));
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    const qint64 refusedMs = editor->toPlainText() == kept ? clock.elapsed() : -1;
    std::printf("  %-12s %5.1f MB  %6lld ms (refused)\n", "edtText", 10.0, refusedMs);
    if (refusedMs < 0 || refusedMs >= limitMs) {
        std::fprintf(stderr, "FAIL: the paste into edtText %s\n",
                     refusedMs < 0 ? "changed its text" : "took too long");
        ++failures;
    }
    window.close();

    QLineEdit plain;
    plain.show();
    std::printf("Qt's own paste into a plain field of %d characters:\n  10.0 MB  %6lld ms\n",
                plain.maxLength(), timePaste(&plain, 10'000'000));
    return failures == 0 ? 0 : 1;
}
