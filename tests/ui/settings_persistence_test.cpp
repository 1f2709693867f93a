// The money settings as the user keeps them: shown from the store when the window opens, stored
// about a tenth of a second after typing and again on close, never rewritten while the window
// idles or another copy shows other texts, values it cannot show left as they are, and the
// program itself finding what was typed after a restart; every money setting of the shared table
// a field of its own.
#include "MessageBoxReader.h"
#include "MoneySettingRows.h"
#include "SharedTexts.h"
#include "WindowTesting.h"

#include <QApplication>
#include <QLabel>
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

// Tells whether anything was created, moved or removed in a folder, as replacing the settings
// file does; rewriting a file in place does not count.
class FolderWrites
{
public:
    explicit FolderWrites(const QString &path) : descriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        inotify_add_watch(descriptor, QFile::encodeName(path).constData(),
                          IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE);
    }
    ~FolderWrites() { ::close(descriptor); }
    FolderWrites(const FolderWrites &) = delete;
    FolderWrites &operator=(const FolderWrites &) = delete;

    bool Seen() const
    {
        alignas(inotify_event) char events[4096];
        return ::read(descriptor, events, sizeof events) > 0;
    }

private:
    const int descriptor;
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
        QCOMPARE(c.edtcurrency->text(), QString::fromUtf8(DefaultCurrencyText));
        QCOMPARE(c.edtuE->text(), QString::fromUtf8(DefaultUnitPriceText));
        QCOMPARE(c.edtGFT->text(), QString::fromUtf8(DefaultGiftPriceText));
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
            QVERIFY(WaitForTitleUpdates(*window, 3));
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

    // Each money setting of the shared table is a field on the settings page with its caption,
    // showing its default, and what is typed into it is stored under its key.
    void everyMoneySettingOfTheTableIsAFieldStoredUnderItsKey()
    {
        window = ShowWindowWithCurrentStore();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        Controls(*window).TabControl->setCurrentIndex(1);
        QCOMPARE(MoneySettingFields.size(), qsizetype(MoneySettingRows.size()));
        for (std::size_t row = 0; row < MoneySettingRows.size(); ++row) {
            const TMoneySettingField &setting = MoneySettingFields[qsizetype(row)];
            const auto *const caption = named<QLabel>(setting.Label.toUtf8().constData());
            auto *const field = named<QLineEdit>(setting.Field.toUtf8().constData());
            QVERIFY(caption && field);
            QCOMPARE(caption->text(), setting.Caption);
            QCOMPARE(caption->buddy(), field);
            QCOMPARE(field->text().toStdString(), MoneySettingRows[row].Default);

            const QByteArray typed = QByteArray::number(row + 7);
            typeOver(field, QString::fromLatin1(typed));
            const QByteArray line = '\n' +
                                    QByteArray(MoneySettingRows[row].Key.data(),
                                               qsizetype(MoneySettingRows[row].Key.size())) +
                                    '=' + typed + '\n';
            QTRY_VERIFY_WITH_TIMEOUT(fileText().contains(line), 1000);
        }
    }

    // Ten title updates a second, and not one write: neither the file nor its folder changes.
    void anIdleWindowWritesNothing()
    {
        window = ShowWindowWithCurrentStore();
        QVERIFY(window);
        QTRY_COMPARE_WITH_TIMEOUT(fileText(), storedDefaults, 1000);
        const FileStamp file = fileStamp();
        const FileStamp entries = FileStamp::Of(folder->ConfigPath());
        QVERIFY(WaitForTitleUpdates(*window, 10));
        QCOMPARE(fileStamp(), file);
        QCOMPARE(FileStamp::Of(folder->ConfigPath()), entries);
        QCOMPARE(fileText(), storedDefaults);

        // The updates went on all the while: a change is stored as soon as it is made.
        named<QLineEdit>("edtuE")->setText(QStringLiteral("43"));
        QTRY_COMPARE_WITH_TIMEOUT(fileText(), "[General]\nCurrency=руб\nGFT=42\nUE=43\n", 1000);
    }

    // A value longer than the field holds is shown cut, and stays byte for byte while nobody
    // edits it, closing included. The store's tests hold the values a field cannot show as they
    // are stored (binary data, bytes that are no UTF-8).
    void aLongStoredValueIsShownCutAndLeftAsItIs()
    {
        const QByteArray longText = QByteArray(32767, 'x') + "yz";
        const QByteArray file = "[General]\nCurrency=" + longText + "\nGFT=1\nUE=2\n";
        folder->WriteFileText(file);
        const FileStamp written = fileStamp();
        window = ShowWindowWithCurrentStore();
        QVERIFY(window);
        QCOMPARE(named<QLineEdit>("edtcurrency")->text(), QString(32767, u'x'));
        QVERIFY(WaitForTitleUpdates(*window, 3));
        QVERIFY(window->close());
        window.reset();
        QCOMPARE(fileText(), file);
        QCOMPARE(fileStamp(), written);
    }

    // Stored values the window cannot use are told once, by the captions the user sees, and
    // stay as they are; "Вернуть все тексты" can clear a text's even when no text is edited, and
    // the [Texts] section it leaves empty goes with it.
    void storedValuesThatAreNoTextAreToldByCaptionAndATextOfThemCanBeCleared()
    {
        const QByteArray money = "[General]\nCurrency=@ByteArray(x)\nGFT=42\nUE=42\n";
        const QByteArray file = money + "\n[Texts]\nsGreetThou=@ByteArray(y)\n";
        folder->WriteFileText(file);
        MessageBoxReader reader({QStringLiteral("OK"), sResetAllYes}, 50);
        window = ShowWindowWithCurrentStore();
        QVERIFY(window);
        const Controls c(*window);
        QTRY_COMPARE(reader.boxes.size(), 1);
        QCOMPARE(reader.boxes[0].informativeText,
                 QStringList({QStringLiteral("Валюта, сокращенно: сохранённое значение не является "
                                             "текстом; оно оставлено в настройках как есть, пока "
                                             "вы не измените поле, показано исходное."),
                              QStringLiteral("Приветствие на «ты»: сохранённое значение не "
                                             "является текстом; оно оставлено в настройках как "
                                             "есть, используется исходный текст.")})
                     .join(u'\n'));
        QCOMPARE(c.edtcurrency->text(), QString::fromUtf8(DefaultCurrencyText));
        QVERIFY(WaitForTitleUpdates(*window, 3));
        QCOMPARE(fileText(), file);

        c.TabControl->setCurrentIndex(1);
        named<QAbstractButton>("btnMessageText")->click();
        QTRY_VERIFY(named<QPushButton>("btnResetAll"));
        auto *const resetAll = named<QPushButton>("btnResetAll");
        QVERIFY(resetAll->isEnabled());
        resetAll->click();
        QCOMPARE(reader.boxes.size(), 2);
        QCOMPARE(reader.boxes[1].informativeText, sResetAllDetails.arg(1));
        QTRY_COMPARE(fileText(), money);
        QVERIFY(!resetAll->isEnabled());
        QCOMPARE(reader.boxes.size(), 2);
    }

    // Two copies of the program showing different texts, nobody typing: neither replaces the
    // file, where each used to write its own texts ten times a second. Each window is a copy
    // with a store of its own, as a second program would be.
    void twoCopiesWithDifferentTextsLeaveTheFileAlone()
    {
        folder->WriteFileText("[General]\nCurrency=€\nGFT=1\nUE=1\n");
        window = ShowWindowWithCurrentStore();
        QVERIFY(window);
        QVERIFY(WaitForTitleUpdates(*window, 2));
        // What a save of another copy leaves; that copy then keeps running.
        const QByteArray theirs = "[General]\nCurrency=$\nGFT=2\nUE=2\n";
        folder->WriteFileText(theirs);
        const std::unique_ptr<TIncomeCalc> second = ShowWindowWithCurrentStore();
        QVERIFY(second);
        QCOMPARE(named<QLineEdit>("edtcurrency")->text(), QStringLiteral("€"));
        QCOMPARE(second->findChild<QLineEdit *>("edtcurrency")->text(), QStringLiteral("$"));
        const FileStamp stamp = fileStamp();

        QVERIFY(WaitForTitleUpdates(*window, 5));
        QVERIFY(WaitForTitleUpdates(*second, 5));
        QCOMPARE(fileStamp(), stamp);
        QCOMPARE(fileText(), theirs);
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
        // other texts, it would replace the file at its first one. The file rewritten as it was
        // is read again at the next update, so the second such read comes after an update
        // that has ended.
        const FolderWrites writes(folder->ConfigPath());
        OpenWatch watch(folder->FilePath());
        QProcess secondRun;
        startProgram(secondRun);
        QTRY_VERIFY_WITH_TIMEOUT(watch.Opened(), 20000);
        for (int update = 0; update < 2; ++update) {
            folder->WriteFileText(typed);
            OpenWatch readAgain(folder->FilePath());
            QTRY_VERIFY_WITH_TIMEOUT(readAgain.Opened(), 5000);
        }
        QCOMPARE(secondRun.state(), QProcess::Running);
        QVERIFY2(!writes.Seen(), "the program wrote to its settings folder");
        secondRun.kill();
        secondRun.waitForFinished();
        QCOMPARE(fileText(), typed);
    }
};

QTEST_MAIN(SettingsPersistenceTest)
#include "settings_persistence_test.moc"
