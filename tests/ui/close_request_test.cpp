// A close request as the desktop sends it, WM_DELETE_WINDOW through a real X server, reaches the
// close question while the box of a failed save is open and after its OK, with both answers.
#include "MessageBoxReader.h"
#include "WindowTesting.h"
#include "WindowWaits.h"

#include <QLineEdit>

#include <X11/Xlib.h>

namespace {

// What a window manager does when the user clicks the window's close button.
void sendCloseRequest(const QWidget &window)
{
    Display *const display = XOpenDisplay(nullptr);
    if (!display)
        qFatal("no X display");
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window.winId();
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window.winId(), False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
}

} // namespace

class CloseRequestTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void aCloseRequestReachesTheQuestionWhileSavesFail_data()
    {
        QTest::addColumn<bool>("boxOpen");
        QTest::addColumn<QString>("answer");
        QTest::newRow("box open, Да") << true << QStringLiteral("Да");
        QTest::newRow("box open, Нет") << true << QStringLiteral("Нет");
        QTest::newRow("after OK, Да") << false << QStringLiteral("Да");
        QTest::newRow("after OK, Нет") << false << QStringLiteral("Нет");
    }

    void aCloseRequestReachesTheQuestionWhileSavesFail()
    {
        QFETCH(bool, boxOpen);
        QFETCH(QString, answer);
        TemporarySettingsFolder folder;
        folder.WriteFileText("[General]\nCurrency=руб\nGFT=42\nUE=42\n");
        QVERIFY(QDir().mkpath(folder.FilePath() + QStringLiteral(".lock")));
        // Each box stays open for a title update, and with it a failing save, or more.
        MessageBoxReader reader({boxOpen ? QString() : QStringLiteral("OK"), answer}, 150);
        const std::unique_ptr<TIncomeCalc> window = ShowWindowWithCurrentStore();
        QVERIFY(window);
        window->findChild<QLineEdit *>(QStringLiteral("edtuE"))->setText(QStringLiteral("5"));
        QTRY_COMPARE_WITH_TIMEOUT(reader.boxes.size(), 1, 5000);
        if (!boxOpen)
            QTRY_COMPARE(reader.Open(), 0);
        // Saves go on failing, and the user is not told again.
        QVERIFY(WaitForTitleUpdates(*window, 2));
        QCOMPARE(reader.boxes.size(), 1);

        sendCloseRequest(*window);
        QTRY_COMPARE_WITH_TIMEOUT(reader.boxes.size(), 2, 5000);
        QCOMPARE(reader.boxes[1].text,
                 QStringLiteral("Закрыть программу без сохранения настроек?"));
        const bool keptOpen = answer == QStringLiteral("Нет");
        QTRY_COMPARE(window->isVisible(), keptOpen);
        // Kept open, the window goes on with its title updates and asks nothing more; closed, it
        // has no updates left, and nothing it queued opens it again.
        if (keptOpen) {
            QVERIFY(WaitForTitleUpdates(*window, 2));
        } else {
            QTRY_COMPARE(reader.Open(), 0);
            RunQueuedEvents();
        }
        QCOMPARE(window->isVisible(), keptOpen);
        QCOMPARE(reader.boxes.size(), 2);
    }
};

QTEST_MAIN(CloseRequestTest)
#include "close_request_test.moc"
