// Saves that keep failing, as the user meets them in the window: each cause told in exactly one
// box that never blocks the window, a notice on the settings page while saves fail, recovery
// once the cause is gone, and the close question reachable at any moment with both answers.
#include "FullDisk.h"
#include "MessageBoxReader.h"
#include "WindowTesting.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

namespace {

const QByteArray stored = "[General]\nCurrency=руб\nGFT=42\nUE=42\n";
const QByteArray storedAfterwards = "[General]\nCurrency=руб\nGFT=42\nUE=5\n";

} // namespace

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

    // One lasting cause, a folder where the lock goes: the store's tests hold each cause's own
    // error and reason, this one what the user meets. The box comes once, and not again while
    // saves keep failing after its OK; the notice stays until a save works.
    void aLastingFailureIsToldOnceAndTheNoticeStaysUntilASaveWorks()
    {
        folder->WriteFileText(stored);
        const QString lock = folder->FilePath() + QStringLiteral(".lock");
        QVERIFY(QDir().mkpath(lock));

        MessageBoxReader reader({}, 100);
        openAndEdit();
        QTRY_COMPARE(reader.boxes.size(), 1);
        QTRY_COMPARE(reader.Open(), 0);
        QVERIFY(WaitForTitleUpdates(*window, 5));
        QCOMPARE(reader.boxes.size(), 1);
        QCOMPARE(reader.mostOpenAtOnce, 1);
        const MessageBoxReader::Box box = reader.boxes.first();
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QStringList{"OK"});
        QCOMPARE(
            box.text,
            QStringList({QStringLiteral("Не удалось сохранить настройки"), folder->FilePath(),
                         QStringLiteral("на месте файла блокировки %1 находится папка").arg(lock),
                         QStringLiteral("Удалите или переименуйте %1.").arg(lock),
                         QStringLiteral("Программа сохранит настройки сама, как только это "
                                        "станет возможно.")})
                .join(u'\n'));
        QVERIFY(noticeShown());
        QCOMPARE(notice()->text(),
                 QStringLiteral("Настройки не удаётся сохранить. Программа пробует снова."));
        QCOMPARE(fileText(), stored);

        QVERIFY(QDir(lock).removeRecursively());
        QTRY_COMPARE(fileText(), storedAfterwards);
        QTRY_VERIFY(!noticeShown());
        QVERIFY(WaitForTitleUpdates(*window, 3));
        QCOMPARE(reader.boxes.size(), 1);
    }

    // A full disk: the box, then the disk freed and the edit stored.
    void aFullDiskIsToldOnceAndTheEditIsStoredWhenThereIsRoomAgain()
    {
        folder->WriteFileText(stored);
        MessageBoxReader reader({}, 100);
        window = ShowWindowWithCurrentStore();
        QVERIFY(window);
        QVERIFY(WaitForTitleUpdates(*window, 1));
        {
            const FullDisk full;
            window->findChild<QLineEdit *>("edtuE")->setText(QStringLiteral("5"));
            QTRY_COMPARE(reader.boxes.size(), 1);
            QVERIFY(WaitForTitleUpdates(*window, 3));
            QCOMPARE(fileText(), stored);
        }
        QCOMPARE(reader.boxes.size(), 1);
        // The test's full disk is a file size limit of nothing.
        QCOMPARE(reader.boxes.first().text,
                 QStringList({QStringLiteral("Не удалось сохранить настройки"), folder->FilePath(),
                              QStringLiteral("файл больше, чем разрешено записывать"),
                              QStringLiteral("Освободите место или снимите ограничение размера "
                                             "файлов."),
                              QStringLiteral("Программа сохранит настройки сама, как только это "
                                             "станет возможно.")})
                     .join(u'\n'));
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
        MessageBoxReader reader(failFirstOnClose ? QStringList{answer} : answers, 100);
        window = ShowWindowWithCurrentStore();
        QVERIFY(window);
        QVERIFY(WaitForTitleUpdates(*window, 1));
        if (!failFirstOnClose) {
            QDir().mkpath(lock);
            window->findChild<QLineEdit *>("edtuE")->setText(QStringLiteral("5"));
            QTRY_COMPARE(reader.boxes.size(), 1);
            if (moment == QLatin1String("after OK")) {
                QTRY_COMPARE(reader.Open(), 0);
                QVERIFY(WaitForTitleUpdates(*window, 2)); // failing again after OK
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
            QStringLiteral("Не удалось сохранить настройки\n%1\n").arg(folder->FilePath())));
        QVERIFY(!question.informativeText.contains(QStringLiteral("Failed")));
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

    // A settings file that reads as no settings is kept until the user says it may go. After
    // "Оставить как есть" the notice on the settings page leads back to the question, and the
    // box says nothing the fields would belie: they keep showing what was typed.
    void anUnreadableFileKeptCanStillBeReplacedFromTheNotice()
    {
        const QByteArray unreadable("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        folder->WriteFileText(unreadable);
        MessageBoxReader reader(
            {QStringLiteral("Оставить как есть"), QStringLiteral("Заменить файл настроек")}, 100);
        openAndEdit();
        QTRY_COMPARE(reader.boxes.size(), 1);
        QTRY_COMPARE(reader.Open(), 0);
        const MessageBoxReader::Box box = reader.boxes.first();
        QCOMPARE(box.text,
                 QStringLiteral("Файл настроек не читается как настройки. Программа не меняет "
                                "его, пока вы не разрешите заменить его, и до тех пор не "
                                "сохраняет настройки, которые показывает.\n") +
                     folder->FilePath());
        QCOMPARE(box.buttons, QStringList({QStringLiteral("Заменить файл настроек"),
                                           QStringLiteral("Оставить как есть")}));
        QVERIFY(WaitForTitleUpdates(*window, 3));
        QCOMPARE(reader.boxes.size(), 1);
        QCOMPARE(fileText(), unreadable);
        QCOMPARE(window->findChild<QLineEdit *>("edtuE")->text(), QStringLiteral("5"));

        QVERIFY(noticeShown());
        const QString link = QStringLiteral("<a href=\"replace\">Заменить файл настроек…</a>");
        QCOMPARE(notice()->text(),
                 QStringLiteral("Файл настроек не читается, настройки не сохраняются. ") + link);
        QVERIFY(notice()->textInteractionFlags().testFlag(Qt::LinksAccessibleByKeyboard));
        emit notice()->linkActivated(QStringLiteral("replace"));
        QTRY_COMPARE(reader.boxes.size(), 2);
        QCOMPARE(reader.boxes.last().text, box.text);
        QTRY_COMPARE(fileText(), QByteArray("[General]\nCurrency=руб\nGFT=42\nUE=5\n"));
        QTRY_VERIFY(!noticeShown());
    }
};

QTEST_MAIN(SaveFailureTest)
#include "save_failure_test.moc"
