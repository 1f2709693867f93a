// Against a real X server: another program reads the copied report from the clipboard, and
// the desktop's URL opener hands the subscription page to the user's browser.
#include "ExpectedReports.h"
#include "SharedTexts.h"
#include "WindowTesting.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

class DesktopHandoverTest : public CalculatorWindowTest
{
    Q_OBJECT

    QTemporaryDir desktop;

    // What `xclip` prints for the clipboard; the test's event loop keeps serving the
    // selection meanwhile, as a running program does.
    static QByteArray readClipboardFromAnotherProgram()
    {
        QProcess xclip;
        QSignalSpy finished(&xclip, &QProcess::finished);
        xclip.start(QStringLiteral("xclip"),
                    {QStringLiteral("-o"), QStringLiteral("-selection"),
                     QStringLiteral("clipboard"), QStringLiteral("-target"),
                     QStringLiteral("UTF8_STRING")});
        if (!xclip.waitForStarted(5000))
            return "xclip did not start";
        if (xclip.state() != QProcess::NotRunning)
            finished.wait(10000);
        return xclip.readAllStandardOutput();
    }

    QString openedPagesFile() const { return desktop.filePath(QStringLiteral("opened-pages.txt")); }

    QByteArray openedPages() const
    {
        QFile file(openedPagesFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // A desktop of our own: no desktop environment, no registered handlers, and a browser
    // that writes down the addresses it is given.
    void initTestCase()
    {
        QVERIFY(desktop.isValid());
        const QString browser = desktop.filePath(QStringLiteral("browser"));
        QFile script(browser);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + openedPagesFile().toUtf8() + "'\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        for (const char *name :
             {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS"}) {
            const QString dir = desktop.filePath(QString::fromLatin1(name));
            QVERIFY(QDir().mkpath(dir));
            qputenv(name, dir.toLocal8Bit());
        }
        for (const char *name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                 "GNOME_DESKTOP_SESSION_ID", "DEFAULT_BROWSER"})
            qunsetenv(name);
        qputenv("BROWSER", browser.toLocal8Bit());
    }

    void init() { OpenWindow(); }

    void cleanup() { CloseWindow(); }

    void anotherProgramPastesTheExactReport_data()
    {
        QTest::addColumn<QString>("pv");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("260 PV") << "260" << QByteArray::fromStdString(expected::report260);
        QTest::newRow("500 PV") << "500" << ExpectedReport(QStringLiteral("500"), 0).toUtf8();
    }

    void anotherProgramPastesTheExactReport()
    {
        QFETCH(QString, pv);
        QFETCH(QByteArray, expected);
        QTest::keyClicks(c->edtPV, pv);
        ClickAt(*window, CentreOf(*window, *c->btnCopy));
        QCOMPARE(readClipboardFromAnotherProgram(), expected);
    }

    void theBrowserIsAskedToOpenTheSubscriptionPage()
    {
        const QByteArray page = SubscriptionPageUrl.toUtf8() + '\n';
        ClickAt(*window, CentreOf(*window, *c->btnInstagram));
        QTRY_COMPARE_WITH_TIMEOUT(openedPages(), page, 10000);
        ClickAt(*window, CentreOf(*window, *c->btnInstagram));
        QTRY_COMPARE_WITH_TIMEOUT(openedPages(), page + page, 10000);
    }
};

QTEST_MAIN(DesktopHandoverTest)
#include "desktop_handover_test.moc"
