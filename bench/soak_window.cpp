// Soak run of the real window: typing volumes, switching pages, editing prices and copying, for
// a given time, printing the resident memory every half minute so growth shows.
#include "FormatSettings.h"
#include "HeaderFooterFormwithNavigation.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

namespace {

// The second field of statm counts resident pages, taken as 4 KiB each: 25000 pages give 100000
// KiB. Returns -1 when the file cannot be opened or has too few fields.
long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4 : -1;
}

// The object name and the class must both match, otherwise the result is null.
template <typename T> T *control(QWidget &window, const char *name)
{
    return window.findChild<T *>(QLatin1String(name));
}

// Sends real key events, so the window reacts as to a user: to the emptied field first, then to
// every partial text.
void retype(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// One user action, chosen in turn; a page switch waits out its slide.
void act(QWidget &window, int step)
{
    auto *random = QRandomGenerator::global();
    switch (step % 8) {
    case 0:
    case 1:
        // The comma matches the decimal separator the window is built with. The fraction is not
        // padded: 7 and 5 give "7,5".
        retype(control<QLineEdit>(window, "edtPV"), QString::number(random->bounded(5000)) +
                                                        QStringLiteral(",") +
                                                        QString::number(random->bounded(100)));
        break;
    case 2:
        // Alternates between the two buttons: step 2 clicks rbMal, step 10 rbFem, step 18 rbMal
        // again.
        QTest::mouseClick(control<QRadioButton>(window, step % 16 < 8 ? "rbMal" : "rbFem"),
                          Qt::LeftButton);
        break;
    case 3: control<QComboBox>(window, "cbSolmerit")->setCurrentIndex(random->bounded(5)); break;
    case 4: QTest::mouseClick(control<QPushButton>(window, "btnCopy"), Qt::LeftButton); break;
    case 5:
        // Steps 5 to 7 belong together: btnSettings, an edit of edtuE, then btnBack, before the
        // cycle returns to edtPV.
        QTest::mouseClick(control<QToolButton>(window, "btnSettings"), Qt::LeftButton);
        QTest::qWait(350);
        break;
    case 6:
        retype(control<QLineEdit>(window, "edtuE"),
               QString::number(random->bounded(100)) + QStringLiteral(",5"));
        break;
    case 7:
        QTest::mouseClick(control<QToolButton>(window, "btnBack"), Qt::LeftButton);
        QTest::qWait(350);
        break;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // An argument that is not a number reads as 0, so the loop is skipped and only the closing
    // line is printed.
    const int seconds = argc > 1 ? QByteArray(argv[1]).toInt() : 600;

    TIncomeCalc window({",", "\u00A0"});
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    QElapsedTimer clock;
    clock.start();
    // Zero makes the first report follow the first action, giving a figure to compare later ones
    // with.
    qint64 nextReport = 0;
    long actions = 0;
    // The long long factor keeps the product from overflowing int on very long runs.
    while (clock.elapsed() < seconds * 1000LL) {
        act(window, int(actions++));
        QTest::qWait(20); // lets the title updates, and with them the saves, run
        if (clock.elapsed() >= nextReport) {
            std::printf("%4llds  %7ld actions  RSS %ld KiB\n", clock.elapsed() / 1000, actions,
                        residentKiB());
            std::fflush(stdout);
            // Advancing from the planned time, not the current one, stops delays adding up: a
            // report at 30020 ms is still followed by one due at 60000.
            nextReport += 30000;
        }
    }
    std::printf("done: %ld actions in %d s, RSS %ld KiB\n", actions, seconds, residentKiB());
    window.close();
    return 0;
}
