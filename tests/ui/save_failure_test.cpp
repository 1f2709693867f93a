// Saves that keep failing, as the user meets them in the window: each cause told in exactly one
// box that never blocks the window, a notice on the settings page while saves fail, recovery
// once the cause is gone, and the close question reachable at any moment with both answers.
#include "FullDisk.h"
#include "MessageBoxReader.h"
#include "WindowTesting.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray stored = "[General]\nCurrency=руб\nGFT=42\nUE=42\n";
const QByteArray storedAfterwards = "[General]\nCurrency=руб\nGFT=42\nUE=5\n";

// Root may write anywhere: while this lives, files are reached as the user nobody.
class AsNobody
{
public:
    AsNobody() { ok = ::setegid(65534) == 0 && ::seteuid(65534) == 0; }
    ~AsNobody()
    {
        if (::seteuid(0) != 0 || ::setegid(0) != 0)
            qFatal("cannot become root again");
    }
    AsNobody(const AsNobody &) = delete;
    AsNobody &operator=(const AsNobody &) = delete;
    bool ok = false;
};

// One lasting cause of failed saves: set up before the window opens, lifted later.
struct Fault {
    std::function<void(TemporarySettingsFolder &)> set;
    std::function<void(TemporarySettingsFolder &)> lift;
};

} // namespace

Q_DECLARE_METATYPE(Fault)

class SaveFailureTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporarySettingsFolder> folder;
    std::unique_ptr<TIncomeCalc> window;

    QByteArray fileText() const { return folder->FileText().value_or("<no file>"); }
    QLabel *notice() const { return window->findChild<QLabel *>(QStringLiteral("lblSaveFailure")); }
    bool noticeShown() const { return notice() && !notice()->isHidden(); }

    // The window shown on its settings page with "5" typed as the unit price, which a save
    // must then write.
    void openAndEdit()
    {
        window = ShowWindowWithCurrentStore();
        QVERIFY(window);
        const Controls c(*window);
        c.TabControl->setCurrentIndex(1);
        c.edtuE->setText(QStringLiteral("5"));
    }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void init() { folder = std::make_unique<TemporarySettingsFolder>(); }

    void cleanup()
    {
        window.reset();
        folder.reset();
    }

    void aLastingFailureIsToldOnceAndTheNoticeStaysUntilASaveWorks_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QByteArray>("afterwards");
        const auto storeFirst = [](TemporarySettingsFolder &f) { f.WriteFileText(stored); };
        const auto removePath = [](TemporarySettingsFolder &f) {
            QFile::remove(f.FilePath());
            QDir(f.FilePath()).removeRecursively();
        };
        QTest::newRow("configuration folder below a plain file")
            << Fault{[](TemporarySettingsFolder &f) {
                         QFile(f.RootPath() + "/blocker").open(QIODevice::WriteOnly);
                         f.UseConfigFolder(f.RootPath() + "/blocker/config");
                     },
                     [](TemporarySettingsFolder &f) { QFile::remove(f.RootPath() + "/blocker"); }}
            << QStringLiteral("Failed to create key General")
            << QByteArray("[General]\nCurrency=руб\nGFT=42\nUE=5\n");
        QTest::newRow("settings path is a folder")
            << Fault{[](TemporarySettingsFolder &f) { QDir().mkpath(f.FilePath()); }, removePath}
            << QStringLiteral("Failed to create key General") << storedAfterwards;
        QTest::newRow("settings path is a FIFO")
            << Fault{[](TemporarySettingsFolder &f) {
                         QDir().mkpath(f.ConfigPath());
                         ::mkfifo(QFile::encodeName(f.FilePath()).constData(), 0600);
                     },
                     removePath}
            << QStringLiteral("Failed to create key General") << storedAfterwards;
        QTest::newRow("lock that never goes")
            << Fault{[=](TemporarySettingsFolder &f) {
                         storeFirst(f);
                         QDir().mkpath(f.FilePath() + ".lock");
                     },
                     [](TemporarySettingsFolder &f) {
                         QDir(f.FilePath() + ".lock").removeRecursively();
                     }}
            << QStringLiteral("Failed to set data for 'UE'") << storedAfterwards;
        QTest::newRow("link to a file that is no settings file")
            << Fault{[](TemporarySettingsFolder &f) {
                         QDir().mkpath(f.ConfigPath());
                         QFile::copy("/etc/passwd", f.RootPath() + "/passwd");
                         QFile::link(f.RootPath() + "/passwd", f.FilePath());
                     },
                     removePath}
            << QStringLiteral("Failed to create key General") << storedAfterwards;
        QTest::newRow("folder the user may not write")
            << Fault{[=](TemporarySettingsFolder &f) {
                         storeFirst(f);
                         ::chmod(QFile::encodeName(f.RootPath()).constData(), 0755);
                     },
                     [](TemporarySettingsFolder &f) {
                         ::chmod(QFile::encodeName(f.ConfigPath()).constData(), 0777);
                     }}
            << QStringLiteral("Failed to set data for 'UE'") << storedAfterwards;
    }

    void aLastingFailureIsToldOnceAndTheNoticeStaysUntilASaveWorks()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, error);
        QFETCH(QByteArray, afterwards);
        const bool unprivileged = QByteArray(QTest::currentDataTag()).contains("may not write");
        fault.set(*folder);
        QFile linkTarget(folder->RootPath() + "/passwd");
        const QByteArray passwd =
            linkTarget.open(QIODevice::ReadOnly) ? linkTarget.readAll() : QByteArray();
        std::optional<AsNobody> nobody;
        if (unprivileged) {
            if (::geteuid() != 0)
                QSKIP("needs root to try the folder as the user nobody");
            nobody.emplace();
            QVERIFY(nobody->ok);
        }

        MessageBoxReader reader;
        openAndEdit();
        QTest::qWait(3000);
        QCOMPARE(reader.boxes.size(), 1);
        QCOMPARE(reader.mostOpenAtOnce, 1);
        const MessageBoxReader::Box box = reader.boxes.first();
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QStringList{"OK"});
        const QStringList lines = box.text.split(u'\n');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("Не удалось сохранить настройки"));
        QCOMPARE(lines[1], error);
        QCOMPARE(lines[2], folder->FilePath());
        QVERIFY2(!lines[3].isEmpty(), "no reason given");
        QVERIFY(noticeShown());
        QCOMPARE(notice()->text(),
                 QStringLiteral("Настройки не удаётся сохранить. Программа пробует снова."));

        nobody.reset();
        fault.lift(*folder);
        QTRY_COMPARE_WITH_TIMEOUT(fileText(), afterwards, 5000);
        QTRY_VERIFY(!noticeShown());
        QTest::qWait(500);
        QCOMPARE(reader.boxes.size(), 1);
        if (!passwd.isEmpty()) {
            QFile target(folder->RootPath() + "/passwd");
            QVERIFY(target.open(QIODevice::ReadOnly));
            QCOMPARE(target.readAll(), passwd);
        }
    }

    // A full disk: the box, then the disk freed and the edit stored.
    void aFullDiskIsToldOnceAndTheEditIsStoredWhenThereIsRoomAgain()
    {
        folder->WriteFileText(stored);
        MessageBoxReader reader;
        window = ShowWindowWithCurrentStore();
        QVERIFY(window);
        QTest::qWait(300);
        {
            const FullDisk full;
            window->findChild<QLineEdit *>("edtuE")->setText(QStringLiteral("5"));
            QTest::qWait(2000);
            QCOMPARE(fileText(), stored);
        }
        QCOMPARE(reader.boxes.size(), 1);
        QVERIFY(reader.boxes.first().text.startsWith(
            QStringLiteral("Не удалось сохранить настройки\nFailed to set data for 'UE'\n")));
        QTRY_COMPARE_WITH_TIMEOUT(fileText(), storedAfterwards, 2000);
        QTRY_VERIFY(!noticeShown());
    }

    // Whenever the user closes the window while saves fail, the question comes: with the error
    // box still open, after its OK, or when the failure is first met on closing. "Да" closes,
    // "Нет" keeps the window and what was typed; once saves work, closing asks nothing.
    void theCloseQuestionComesAtAnyMoment_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<QString>("answer");
        for (const char *moment : {"box open", "after OK", "first failure on close"}) {
            for (const char *answer : {"Да", "Нет"}) {
                QTest::addRow("%s, %s", moment, answer)
                    << QString::fromUtf8(moment) << QString::fromUtf8(answer);
            }
        }
    }

    void theCloseQuestionComesAtAnyMoment()
    {
        QFETCH(QString, moment);
        QFETCH(QString, answer);
        folder->WriteFileText(stored);
        const QString lock = folder->FilePath() + QStringLiteral(".lock");
        const bool failFirstOnClose = moment == QLatin1String("first failure on close");
        const QStringList answers = moment == QLatin1String("box open")
                                        ? QStringList{QString(), answer}
                                        : QStringList{QStringLiteral("OK"), answer};
        MessageBoxReader reader(failFirstOnClose ? QStringList{answer} : answers, 300);
        window = ShowWindowWithCurrentStore();
        QVERIFY(window);
        QTest::qWait(300);
        if (!failFirstOnClose) {
            QDir().mkpath(lock);
            window->findChild<QLineEdit *>("edtuE")->setText(QStringLiteral("5"));
            QTRY_COMPARE(reader.boxes.size(), 1);
            if (moment == QLatin1String("after OK")) {
                QTRY_COMPARE(reader.Open(), 0);
                QTest::qWait(150); // a title update or two after OK
            }
        }

        bool closed = false;
        if (failFirstOnClose) {
            const FullDisk full;
            window->findChild<QLineEdit *>("edtuE")->setText(QStringLiteral("5"));
            closed = window->close(); // before a title update could store it
        } else {
            closed = window->close();
        }
        const MessageBoxReader::Box question = reader.boxes.last();
        QCOMPARE(question.icon, QMessageBox::Question);
        QCOMPARE(question.text, QStringLiteral("Закрыть программу без сохранения настроек?"));
        QVERIFY(question.informativeText.startsWith(
            QStringLiteral("Не удалось сохранить настройки\n")));
        QCOMPARE(question.buttons, QStringList({"Да", "Нет"}));
        QCOMPARE(reader.boxes.size(), failFirstOnClose ? 1 : 2);
        QCOMPARE(fileText(), stored);

        const bool keptOpen = answer == QStringLiteral("Нет");
        QCOMPARE(closed, !keptOpen);
        QCOMPARE(window->isVisible(), keptOpen);
        if (!keptOpen) {
            QTRY_COMPARE(reader.Open(), 0);
            return;
        }
        QDir(lock).removeRecursively();
        QTRY_COMPARE_WITH_TIMEOUT(fileText(), storedAfterwards, 2000);
        const qsizetype asked = reader.boxes.size();
        QVERIFY(window->close());
        QCOMPARE(reader.boxes.size(), asked);
    }
};

QTEST_MAIN(SaveFailureTest)
#include "save_failure_test.moc"
