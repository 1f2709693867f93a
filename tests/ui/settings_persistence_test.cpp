// The money settings as the user keeps them: shown from the store when the window opens, stored
// about a tenth of a second after typing and again on close, never rewritten while the window
// idles or another copy shows other texts, values it cannot show left as they are, and the
// program itself finding what was typed after a restart.
#include "WindowTesting.h"

#include <QApplication>
#include <QProcess>
#include <QToolButton>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

const QByteArray storedDefaults = "[General]\nCurrency=руб\nGFT=42\nUE=42\n";

// Tells when some program opens the file, as the window does when it loads its settings.
class OpenWatch
{
public:
    explicit OpenWatch(const QString &path) : descriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        inotify_add_watch(descriptor, QFile::encodeName(path).constData(), IN_OPEN);
    }
    ~OpenWatch() { ::close(descriptor); }
    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;

    // Once true, stays true.
    bool Opened()
    {
        alignas(inotify_event) char events[4096];
        opened = opened || ::read(descriptor, events, sizeof events) > 0;
        return opened;
    }

private:
    const int descriptor;
    bool opened = false;
};

} // namespace

class SettingsPersistenceTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporarySettingsFolder> folder;
    std::unique_ptr<TIncomeCalc> window;

    QByteArray fileText() const { return folder->FileText().value_or("<no file>"); }
    FileStamp fileStamp() const { return FileStamp::Of(folder->FilePath()); }

    template <typename Control = QWidget> Control *named(const char *name) const
    {
        return window->findChild<Control *>(QLatin1String(name));
    }

    // What a user does: click into the field, select what is there and type over it.
    void typeOver(QLineEdit *field, const QString &text)
    {
        ClickAt(*window, CentreOf(*window, *field));
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        TypeText(field, text);
    }

    // The program itself, offscreen, with this test's settings folder.
    void startProgram(QProcess &program) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder->ConfigPath());
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(BRIMORA_INCOME_PROGRAM), QStringList());
        QVERIFY(program.waitForStarted(10000));
    }

private slots:
    void initTestCase()
    {
        // Closing the window ends a test, not the test program.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init() { folder = std::make_unique<TemporarySettingsFolder>(); }

    void cleanup()
    {
        window.reset();
        folder.reset();
    }

    void aFirstStartShowsTheDefaultsAndStoresThemAtOnce()
    {
        QVERIFY(!QFile::exists(folder->ConfigPath()));
        window = ShowWindowWithCurrentStore();
        QVERIFY(window);
        const Controls c(*window);
        QCOMPARE(c.edtcurrency->text(), QStringLiteral("руб"));
        QCOMPARE(c.edtuE->text(), QStringLiteral("42"));
        QCOMPARE(c.edtGFT->text(), QStringLiteral("42"));
        QTRY_COMPARE_WITH_TIMEOUT(fileText(), storedDefaults, 1000);
    }

    // What an earlier run or a person left in the file shows in the fields; the file is
    // written only where the fields differ from it.
    void theStoredTextsAreShown_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QByteArray>("fileAfterwards");
        const QByteArray typed = "[General]\nCurrency=€\nGFT=2\nUE=\"1,5\"\n";
        QTest::newRow("typed earlier") << typed << QStringList{"€", "1,5", "2"} << typed;
        const QByteArray empty = "[General]\nCurrency=\nGFT=6\nUE=5\n";
        QTest::newRow("empty currency") << empty << QStringList{"", "5", "6"} << empty;
        const QByteArray byHand = "[General]\nCurrency= руб. \nUE=12,5\nGFT=42\n";
        QTest::newRow("written by hand") << byHand << QStringList{"руб.", "12,5", "42"} << byHand;
        QTest::newRow("only UE missing")
            << QByteArray("[General]\nCurrency=$\nGFT=7\n") << QStringList{"$", "42", "7"}
            << QByteArray("[General]\nCurrency=$\nGFT=7\nUE=42\n");
        QTest::newRow("no [General] section")
            << QByteArray("[Other]\nkept=1\n") << QStringList{"руб", "42", "42"}
            << storedDefaults + "\n[Other]\nkept=1\n";
    }

    void theStoredTextsAreShown()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, fields);
        QFETCH(QByteArray, fileAfterwards);
        folder->WriteFileText(file);
        const FileStamp written = fileStamp();
        window = ShowWindowWithCurrentStore();
        QVERIFY(window);
        const Controls c(*window);
        QCOMPARE(QStringList({c.edtcurrency->text(), c.edtuE->text(), c.edtGFT->text()}), fields);
        QTRY_COMPARE_WITH_TIMEOUT(fileText(), fileAfterwards, 1000);
        if (file == fileAfterwards) {
            QTest::qWait(500);
            QCOMPARE(fileStamp(), written);
        }
    }

    // Each keystroke reaches the file within moments, and a section or file removed while the
    // program runs comes back with what the fields show.
    void whatIsTypedIsStoredAboutATenthOfASecondLater()
    {
        window = ShowWindowWithCurrentStore();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        const Controls c(*window);
        c.TabControl->setCurrentIndex(1);
        typeOver(c.edtGFT, QStringLiteral("2,5"));
        QTRY_COMPARE_WITH_TIMEOUT(fileText(), "[General]\nCurrency=руб\nGFT=\"2,5\"\nUE=42\n",
                                  1000);
        TypeText(c.edtGFT, QStringLiteral("0"));
        QTRY_COMPARE_WITH_TIMEOUT(fileText(), "[General]\nCurrency=руб\nGFT=\"2,50\"\nUE=42\n",
                                  1000);

        folder->WriteFileText("[Other]\nkept=1\n");
        QTRY_COMPARE_WITH_TIMEOUT(
            fileText(), "[General]\nCurrency=руб\nGFT=\"2,50\"\nUE=42\n\n[Other]\nkept=1\n", 1000);
        QVERIFY(QFile::remove(folder->FilePath()));
        QTRY_COMPARE_WITH_TIMEOUT(fileText(), "[General]\nCurrency=руб\nGFT=\"2,50\"\nUE=42\n",
                                  1000);
    }

    // Ten title updates a second, and not one write: neither the file nor its folder changes.
    void anIdleWindowWritesNothing()
    {
        window = ShowWindowWithCurrentStore();
        QVERIFY(window);
        QTRY_COMPARE_WITH_TIMEOUT(fileText(), storedDefaults, 1000);
        const FileStamp file = fileStamp();
        const FileStamp entries = FileStamp::Of(folder->ConfigPath());
        QTest::qWait(1000);
        QCOMPARE(fileStamp(), file);
        QCOMPARE(FileStamp::Of(folder->ConfigPath()), entries);
        QCOMPARE(fileText(), storedDefaults);

        // The updates went on all the while: a change is stored as soon as it is made.
        named<QLineEdit>("edtuE")->setText(QStringLiteral("43"));
        QTRY_COMPARE_WITH_TIMEOUT(fileText(), "[General]\nCurrency=руб\nGFT=42\nUE=43\n", 1000);
    }

    // What the fields cannot show as it is stored stays byte for byte while nobody edits it.
    void valuesTheFieldsCannotShowAreLeftAsTheyAre_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("shownCurrency");
        const QByteArray longText(40000, 'x');
        QTest::newRow("40 000 characters") << "[General]\nCurrency=" + longText + "\nGFT=1\nUE=2\n"
                                           << QString(longText);
        QTest::newRow("binary data")
            << QByteArray("[General]\nCurrency=@ByteArray(\\0\\x1)\nGFT=@Rect(1 2 3 4)\nUE=2\n")
            << QStringLiteral("руб");
        QTest::newRow("bytes that are no UTF-8")
            << QByteArray("[General]\nCurrency=a\xff\xfe\nGFT=\xc3\nUE=2\n")
            << QStringLiteral("a\ufffd\ufffd");
    }

    void valuesTheFieldsCannotShowAreLeftAsTheyAre()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, shownCurrency);
        folder->WriteFileText(file);
        const FileStamp written = fileStamp();
        window = ShowWindowWithCurrentStore();
        QVERIFY(window);
        QCOMPARE(named<QLineEdit>("edtcurrency")->text(), shownCurrency);
        QTest::qWait(1000);
        QVERIFY(window->close());
        window.reset();
        QCOMPARE(fileText(), file);
        QCOMPARE(fileStamp(), written);
    }

    // Two copies of the program showing different texts, nobody typing: neither replaces the
    // file, where each used to write its own texts ten times a second.
    void twoCopiesWithDifferentTextsLeaveTheFileAlone()
    {
        folder->WriteFileText("[General]\nCurrency=€\nGFT=1\nUE=1\n");
        QProcess first;
        OpenWatch firstLoads(folder->FilePath());
        startProgram(first);
        QTRY_VERIFY_WITH_TIMEOUT(firstLoads.Opened(), 20000);
        QTest::qWait(500);
        // What a save of another copy leaves; that copy then keeps running.
        const QByteArray theirs = "[General]\nCurrency=$\nGFT=2\nUE=2\n";
        folder->WriteFileText(theirs);
        QProcess second;
        OpenWatch secondLoads(folder->FilePath());
        startProgram(second);
        QTRY_VERIFY_WITH_TIMEOUT(secondLoads.Opened(), 20000);
        const FileStamp stamp = fileStamp();

        QTest::qWait(3000);
        QCOMPARE(first.state(), QProcess::Running);
        QCOMPARE(second.state(), QProcess::Running);
        QCOMPARE(fileStamp(), stamp);
        QCOMPARE(fileText(), theirs);
        first.kill();
        second.kill();
        first.waitForFinished();
        second.waitForFinished();
    }

    // A new user opens the settings with "Настройки", types the currency and both prices, goes
    // back and types a volume: the report uses them. The program itself, started again, finds
    // them, and the file shows them under [General].
    void aNewUserSetsThePricesAndFindsThemAfterARestart()
    {
        QProcess firstRun;
        startProgram(firstRun);
        QTRY_COMPARE_WITH_TIMEOUT(fileText(), storedDefaults, 20000);
        firstRun.kill(); // as the power going off would end it
        firstRun.waitForFinished();
        QCOMPARE(fileText(), storedDefaults);

        window = ShowWindowWithCurrentStore();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        const Controls c(*window);
        const auto *const btnSettings = named<QToolButton>("btnSettings");
        const auto *const btnBack = named<QToolButton>("btnBack");
        const QWidget *const TabItem1 = named("TabItem1");
        const QWidget *const TabItem2 = named("TabItem2");

        ClickAt(*window, CentreOf(*window, *btnSettings));
        QCOMPARE(c.TabControl->currentWidget(), TabItem2);
        QVERIFY2(TabItem1->isVisible() && TabItem2->x() > 0, "the settings page slides in");
        QTRY_VERIFY(!TabItem1->isVisible() && btnBack->isVisible() && btnBack->isEnabled());
        typeOver(c.edtcurrency, QStringLiteral("€"));
        typeOver(c.edtuE, QStringLiteral("1,5"));
        typeOver(c.edtGFT, QStringLiteral("2"));
        ClickAt(*window, CentreOf(*window, *btnBack));
        QTRY_VERIFY(!TabItem2->isVisible() && btnSettings->isVisible());

        ClickAt(*window, CentreOf(*window, *c.edtPV));
        TypeText(c.edtPV, QStringLiteral("300"));
        const ReportInputs inputs{.PvText = "300",
                                  .PartnerName = {},
                                  .CurrencyText = "€",
                                  .UnitPriceText = "1,5",
                                  .GiftPriceText = "2"};
        const QString report = QString::fromStdString(BuildReport(inputs, russianFormat));
        QCOMPARE(BoxText(*c.mText), report);
        QVERIFY(report.contains(QStringLiteral("€")));

        const QByteArray typed = "[General]\nCurrency=€\nGFT=2\nUE=\"1,5\"\n";
        QTRY_COMPARE_WITH_TIMEOUT(fileText(), typed, 1000);
        QVERIFY(window->close());
        window.reset();
        QCOMPARE(fileText(), typed);

        // Started again, the program stores its fields at every title update; had it shown any
        // other texts, the file would change within moments.
        const FileStamp stored = fileStamp();
        OpenWatch watch(folder->FilePath());
        QProcess secondRun;
        startProgram(secondRun);
        QTRY_VERIFY_WITH_TIMEOUT(watch.Opened(), 20000);
        QTest::qWait(1500);
        QCOMPARE(secondRun.state(), QProcess::Running);
        QCOMPARE(fileStamp(), stored);
        secondRun.kill();
        secondRun.waitForFinished();
        QCOMPARE(fileText(), typed);
    }
};

QTEST_MAIN(SettingsPersistenceTest)
#include "settings_persistence_test.moc"
