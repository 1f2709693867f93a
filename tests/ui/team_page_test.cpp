// The team page driven as a team leader uses it: a table pasted from a spreadsheet or opened
// from a Russian Excel's CSV, the partners listed, each message copied or opened in a messenger
// byte for byte as the engine builds it, corrections followed at once, the round's progress.
#include "FileDialogAnswer.h"
#include "IncomeReport.h"
#include "MessageBoxReader.h"
#include "MessageTexts.h"
#include "MessengerLinks.h"
#include "SettingsFolder.h"
#include "SharedTeam.h"
#include "SharedTexts.h"
#include "TeamColumns.h"
#include "TeamExport.h"
#include "TeamPage.h"
#include "TeamTable.h"
#include "TestEncodings.h"
#include "WindowTesting.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

#include <sys/stat.h>

namespace {

const TFormatSettings russian{",", "\u00A0"};

const ReportInputs money{.CurrencyText = "€", .UnitPriceText = "2", .GiftPriceText = "1,5"};

// Another program's settings already in the file: the page adds its own and changes nothing else.
const QByteArray othersFile = "[General]\r\nCurrency=руб\r\n";

QString rowsOf(const QAbstractItemModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.index(row, 0).data().toString();
    return rows.join(u'\n');
}

QString textOf(const QPlainTextEdit &box)
{
    return box.toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

ReportInputs withMoney(ReportInputs inputs)
{
    inputs.CurrencyText = money.CurrencyText;
    inputs.UnitPriceText = money.UnitPriceText;
    inputs.GiftPriceText = money.GiftPriceText;
    return inputs;
}

// The message the engine builds for these inputs with the built-in texts and the page's money.
QString messageFor(const ReportInputs &inputs)
{
    return QString::fromStdString(BuildReport(withMoney(inputs), russian));
}

QString totalFor(const ReportInputs &inputs)
{
    return QString::fromStdString(ReportTotal(withMoney(inputs), russian));
}

} // namespace

class OpenedLinks : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls << url; }
};

class TeamPageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporarySettingsFolder> folder;
    std::unique_ptr<TMessageTexts> texts;
    std::unique_ptr<TTeamPage> page;

    template <typename T = QWidget> T *named(const char *name) const
    {
        return page->findChild<T *>(QLatin1String(name));
    }
    QListView *list() const { return named<QListView>("lstTeam"); }
    QPlainTextEdit *message() const { return named<QPlainTextEdit>("mTeamMessage"); }
    QString progress() const { return named<QLabel>("lblTeamProgress")->text(); }

    QComboBox *choice(const char *name) const { return named<QComboBox>(name); }
    QLineEdit *line(const char *name) const { return named<QLineEdit>(name); }

    // The page as the program shows it after a restart, over the same settings.
    void restart()
    {
        page = std::make_unique<TTeamPage>(TPageContext{*texts, [] { return money; }, russian});
        page->resize(384, 567);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }

    // Types into the line as the user does: everything in it selected and typed over, or
    // removed where the text is empty.
    void typeOver(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            TypeText(edit, text);
    }

    QStringList itemsOf(const QComboBox &box) const
    {
        QStringList items;
        for (int i = 0; i < box.count(); ++i)
            items << box.itemText(i);
        return items;
    }

    void paste(const QString &text)
    {
        auto *const data = new QMimeData;
        data->setText(text);
        QGuiApplication::clipboard()->setMimeData(data);
        QTest::mouseClick(named<QPushButton>("btnPasteTeam"), Qt::LeftButton);
    }

private slots:
    void init()
    {
        folder = std::make_unique<TemporarySettingsFolder>();
        folder->WriteFileText(othersFile);
        texts = std::make_unique<TMessageTexts>();
        restart();
    }

    void cleanup()
    {
        page.reset();
        texts.reset();
        folder.reset();
    }

    // Cells copied from a spreadsheet: every partner listed, the first chosen; a click or Ctrl+C
    // puts her message on the clipboard as the calculator would build it, and marks her sent.
    void aPastedTableIsSentPartnerByPartner()
    {
        QCOMPARE(progress(), QString());
        paste(QStringLiteral("ФИО\tЛО\tТелефон\n"
                             "Иванова Анна Петровна\t120,5\t8 (900) 123-45-67\n"
                             "Петров Иван\t760\t\n"
                             "Без Объема\t\t\n"));
        const ReportInputs anna{.PvText = "120,5", .PartnerName = "Анна", .LoyaltyIndex = 1};
        const ReportInputs ivan{.PvText = "760", .PartnerName = "Иван", .Female = false};
        QCOMPARE(rowsOf(*list()->model()),
                 QStringLiteral("Иванова Анна Петровна — 120,5 PV — %1 €\n"
                                "Петров Иван — 760 PV — %2 €\n"
                                "Без Объема — нет объема")
                     .arg(totalFor(anna), totalFor(ivan)));
        QCOMPARE(progress(), sTeamProgress.arg(0).arg(2));
        QCOMPARE(textOf(*message()), messageFor(anna));

        QTest::mouseClick(named<QPushButton>("btnTeamCopy"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), messageFor(anna));
        QVERIFY(list()->model()->index(0, 0).data().toString().endsWith(sTeamSent));
        QCOMPARE(progress(), sTeamProgress.arg(1).arg(2));

        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Down);
        QTest::keySequence(list(), QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), messageFor(ivan));
        QCOMPARE(progress(), sTeamProgress.arg(2).arg(2));

        // The row with no volume says why and sends nothing.
        QTest::keyClick(list(), Qt::Key_Down);
        QCOMPARE(message()->toPlainText(), QStringLiteral("нет объема"));
        QVERIFY(!named<QPushButton>("btnTeamCopy")->isEnabled());
        QVERIFY(!named<QPushButton>("btnWhatsApp")->isEnabled());
    }

    // Sex, form of address and tier corrected on the page: the message follows at once, greeting
    // by the name the form of address asks for, and the guess from the name is no longer shown
    // as one. Sex and form come back with next month's table, after a restart.
    void aCorrectionChangesTheMessageAtOnceAndIsKept()
    {
        const QString table = QStringLiteral("ФИО\tЛО\nБелова Саша Игоревна\t260\n");
        paste(table);
        QVERIFY(named<QLabel>("lblSexGuess")->isVisible());
        named<QComboBox>("cbTeamAddress")->setCurrentIndex(1);
        named<QComboBox>("cbTeamLoyalty")->setCurrentIndex(0);
        const ReportInputs formal{
            .PvText = "260", .PartnerName = "Саша Игоревна", .Informal = false, .LoyaltyIndex = 0};
        QCOMPARE(textOf(*message()), messageFor(formal));
        named<QComboBox>("cbTeamSex")->setCurrentIndex(1);
        ReportInputs male = formal;
        male.Female = false;
        QCOMPARE(textOf(*message()), messageFor(male));
        QVERIFY(named<QLabel>("lblSexGuess")->isHidden());
        QVERIFY(named<QLabel>("lblCorrectionsFailure")->isHidden());

        page = std::make_unique<TTeamPage>(TPageContext{*texts, [] { return money; }, russian});
        page->show();
        paste(table);
        QCOMPARE(named<QComboBox>("cbTeamSex")->currentIndex(), 1);
        QCOMPARE(named<QComboBox>("cbTeamAddress")->currentIndex(), 1);
        QCOMPARE(textOf(*message()), messageFor(male));
    }

    // "Столбцы…" shows the column taken for each field, by its header; another column chosen
    // reads the partners again at once, the chosen one still chosen, her corrections and her
    // sent message kept.
    void aColumnChangedReadsThePartnersAgain()
    {
        paste(QStringLiteral("ФИО\tЛО\tПрошлый ЛО\n"
                             "Иванова Анна Петровна\t120\t80\n"
                             "Петров Иван\t760\t90\n"));
        QPushButton *const columnsButton = named<QPushButton>("btnTeamColumns");
        QVERIFY(named("columnsBox")->isHidden());
        QTest::mouseClick(columnsButton, Qt::LeftButton);
        QVERIFY(named("columnsBox")->isVisible());
        QVERIFY2(!message()->isVisible(), "the partner's part gives the columns its place");
        QComboBox *const volume = choice("cbColumnVolume");
        QCOMPARE(itemsOf(*volume),
                 QStringList({sTeamNoColumn, QStringLiteral("ФИО"), QStringLiteral("ЛО"),
                              QStringLiteral("Прошлый ЛО")}));
        QCOMPARE(volume->currentText(), QStringLiteral("ЛО"));
        QCOMPARE(choice("cbColumnName")->currentText(), QStringLiteral("ФИО"));
        QCOMPARE(choice("cbColumnPhone")->currentText(), sTeamNoColumn);
        QCOMPARE(volume->accessibleName(), QStringLiteral("Объем"));

        QTest::mouseClick(columnsButton, Qt::LeftButton);
        QVERIFY(message()->isVisible());
        list()->setCurrentIndex(list()->model()->index(1, 0));
        choice("cbTeamSex")->setCurrentIndex(0);
        typeOver(line("edtTeamGreeting"), QStringLiteral("Ваня"));
        QTest::mouseClick(named<QPushButton>("btnTeamCopy"), Qt::LeftButton);
        QTest::mouseClick(columnsButton, Qt::LeftButton);
        volume->setCurrentIndex(3);
        QTest::mouseClick(columnsButton, Qt::LeftButton);

        const ReportInputs anna{.PvText = "80", .PartnerName = "Анна", .LoyaltyIndex = 1};
        const ReportInputs ivan{.PvText = "90", .PartnerName = "Ваня", .LoyaltyIndex = 1};
        QCOMPARE(rowsOf(*list()->model()), QStringLiteral("Иванова Анна Петровна — 80 PV — %1 €\n"
                                                          "Петров Иван — 90 PV — %2 € %3")
                                               .arg(totalFor(anna), totalFor(ivan), sTeamSent));
        QCOMPARE(list()->currentIndex().row(), 1);
        QCOMPARE(textOf(*message()), messageFor(ivan));
        QCOMPARE(progress(), sTeamProgress.arg(1).arg(2));
        QVERIFY(named<QLabel>("lblTeamSource")->text().contains(QStringLiteral("«Прошлый ЛО»")));

        // No column for the volume: no partner has one, and none can be sent.
        volume->setCurrentIndex(0);
        QCOMPARE(message()->toPlainText(), QStringLiteral("нет объема"));
        QVERIFY(!named<QPushButton>("btnTeamCopy")->isEnabled());
    }

    // "Обращение по умолчанию" applies to the partners whose table row says none, and is kept
    // in the settings, as the only value written, for the next start.
    void theTeamsFormOfAddressIsChosenAndKept()
    {
        const QString table = QStringLiteral("ФИО\tЛО\tОбращение\n"
                                             "Иванова Анна Петровна\t120\t\n"
                                             "Петров Иван Сергеевич\t760\tна ты\n");
        QComboBox *const address = choice("cbTeamDefaultAddress");
        QCOMPARE(address->currentText(), sThou);
        QCOMPARE(address->accessibleName(), sTeamDefaultAddress.chopped(1));
        paste(table);
        const ReportInputs formal{
            .PvText = "120", .PartnerName = "Анна Петровна", .Informal = false, .LoyaltyIndex = 1};
        const ReportInputs ivan{.PvText = "760", .PartnerName = "Иван", .Female = false};
        address->setCurrentIndex(1);
        QCOMPARE(textOf(*message()), messageFor(formal));
        QCOMPARE(choice("cbTeamAddress")->currentText(), sYou);
        // The message box shows no-break spaces as spaces; the copy has them.
        list()->setCurrentIndex(list()->model()->index(1, 0));
        QTest::mouseClick(named<QPushButton>("btnTeamCopy"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), messageFor(ivan));
        QCOMPARE(folder->FileText(), othersFile + "\r\n[Team]\r\nDefaultAddress=на Вы\r\n");

        restart();
        QCOMPARE(choice("cbTeamDefaultAddress")->currentText(), sYou);
        paste(table);
        QCOMPARE(textOf(*message()), messageFor(formal));
    }

    // The greeting name, phone and Telegram name typed for the chosen partner: her message and
    // links follow at once; each is kept, alone, for the next start; emptied, the table's comes
    // back.
    void aPartnersGreetingPhoneAndTelegramAreCorrectedAndKept()
    {
        const QString table = QStringLiteral("ФИО\tЛО\tТелефон\n"
                                             "Иванова Анна Петровна\t120,5\t8 (900) 123-45-67\n");
        paste(table);
        QCOMPARE(line("edtTeamGreeting")->text(), QStringLiteral("Анна"));
        QCOMPARE(line("edtTeamPhone")->text(), QStringLiteral("+79001234567"));
        QCOMPARE(line("edtTeamTelegram")->text(), QString());
        QCOMPARE(line("edtTeamPhone")->accessibleName(), sTeamPhone.chopped(1));

        typeOver(line("edtTeamGreeting"), QStringLiteral("Анечка"));
        typeOver(line("edtTeamPhone"), QStringLiteral("+7 911 000-00-00"));
        typeOver(line("edtTeamTelegram"), QStringLiteral("@anna_iv"));
        const ReportInputs anechka{.PvText = "120,5", .PartnerName = "Анечка", .LoyaltyIndex = 1};
        QCOMPARE(textOf(*message()), messageFor(anechka));
        QCOMPARE(folder->FileText(), othersFile + "\r\n[Team]\r\n"
                                                  "иванова анна петровна.Greeting=Анечка\r\n"
                                                  "иванова анна петровна.Phone=+7 911 000-00-00\r\n"
                                                  "иванова анна петровна.Telegram=@@anna_iv\r\n");

        restart();
        paste(table);
        QCOMPARE(line("edtTeamGreeting")->text(), QStringLiteral("Анечка"));
        QCOMPARE(line("edtTeamGreeting")->placeholderText(), QStringLiteral("Анна"));
        QCOMPARE(textOf(*message()), messageFor(anechka));
        OpenedLinks browser;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
        QTest::mouseClick(named<QPushButton>("btnWhatsApp"), Qt::LeftButton);
        QTest::mouseClick(named<QPushButton>("btnTelegram"), Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        const std::string sent = textOf(*message()).toStdString();
        QCOMPARE(browser.urls,
                 QList<QUrl>({QUrl(QString::fromStdString(WhatsAppLink("79110000000", sent))),
                              QUrl(QString::fromStdString(TelegramChatLink("anna_iv", sent)))}));

        // Emptied, or typed as the table has it: the table's value again, nothing stored.
        typeOver(line("edtTeamGreeting"), {});
        typeOver(line("edtTeamPhone"), QStringLiteral("8 900 123 45 67"));
        typeOver(line("edtTeamTelegram"), {});
        QCOMPARE(textOf(*message()),
                 messageFor({.PvText = "120,5", .PartnerName = "Анна", .LoyaltyIndex = 1}));
        QCOMPARE(folder->FileText(), othersFile);
    }

    // A Russian Excel's CSV (Windows-1251, ";"): read, the source said; WhatsApp opens the chat
    // with her international number and the message; Telegram its share link.
    void aRussianExcelFileOpensAndEachMessengerGetsTheMessage()
    {
        QTemporaryDir files;
        const QString path = files.filePath(QStringLiteral("команда.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(
            test_encodings::windows1251("ФИО;ЛО;Телефон\r\nИванова Анна Петровна;120,5;"
                                        "+7 (900) 123-45-67\r\n")));
        file.close();
        page->OpenFile(path);
        QVERIFY(named<QLabel>("lblTeamSource")->text().contains(QStringLiteral("Windows-1251")));
        QCOMPARE(list()->model()->rowCount(), 1);

        OpenedLinks browser;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
        QTest::mouseClick(named<QPushButton>("btnWhatsApp"), Qt::LeftButton);
        QTest::mouseClick(named<QPushButton>("btnTelegram"), Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        const std::string sent = textOf(*message()).toStdString();
        QCOMPARE(browser.urls,
                 QList<QUrl>({QUrl(QString::fromStdString(WhatsAppLink("79001234567", sent))),
                              QUrl(QString::fromStdString(TelegramShareLink(sent)))}));
        QCOMPARE(progress(), sTeamProgress.arg(1).arg(1));
    }

    // The team every front end is tested with: each partner's message as copied, and all of them
    // saved, are those the command line and the web page give for the same table.
    void theSharedTeamGivesTheSharedMessages()
    {
        QTemporaryDir files;
        const QString table = SharedTeamFile(files);
        page->OpenFile(table);
        QCOMPARE(list()->model()->rowCount(), 7);
        QCOMPARE(FirstPartnerCopiedOtherwise(*list(), *named<QPushButton>("btnTeamCopy"), 5),
                 QString());

        const QString saved = files.filePath(QStringLiteral("сообщения.txt"));
        {
            FileDialogAnswer answer(saved);
            QTest::mouseClick(named<QPushButton>("btnSaveAll"), Qt::LeftButton);
            QVERIFY(answer.answered);
        }
        QFile messages(saved);
        QVERIFY(messages.open(QIODevice::ReadOnly));
        QCOMPARE(messages.readAll(),
                 QByteArray(teamRoundMessages.data(), qsizetype(teamRoundMessages.size())));
    }

    // A file that cannot be read at all is refused in the words the texts page and the command
    // line use for a table, and the list stays as it was; a pipe is not even opened, which
    // would wait for a writer for ever.
    void aFileThatCannotBeReadIsRefusedAndChangesNothing_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QStringLiteral("нет.csv")
                                 << QStringLiteral("Файл таблицы «нет.csv» не найден.");
        QTest::newRow("folder") << QStringLiteral("папка.csv")
                                << QStringLiteral("«папка.csv» - папка, а не файл таблицы.");
        QTest::newRow("pipe") << QStringLiteral("канал.csv")
                              << QStringLiteral("«канал.csv» - не файл, а устройство или канал; "
                                                "укажите файл таблицы.");
    }

    void aFileThatCannotBeReadIsRefusedAndChangesNothing()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, reason);
        paste(QStringLiteral("ФИО\tЛО\nИванова Анна Петровна\t120,5\n"));
        const QString listed = rowsOf(*list()->model());
        QTemporaryDir files;
        const QString path = files.filePath(fileName);
        if (fileName == QStringLiteral("папка.csv"))
            QVERIFY(QDir().mkdir(path));
        if (fileName == QStringLiteral("канал.csv"))
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);

        MessageBoxReader reader({}, 50);
        page->OpenFile(path);
        QCOMPARE(reader.boxes.size(), 1);
        QCOMPARE(reader.boxes[0].icon, QMessageBox::Warning);
        QCOMPARE(reader.boxes[0].text, sTeamFileNotRead.arg(fileName));
        QCOMPARE(reader.boxes[0].informativeText, reason);
        QCOMPARE(rowsOf(*list()->model()), listed);
    }

    // "Сохранить все сообщения…": every usable partner's message in one file, as text under her
    // name or, for a name ending in .csv, as a table for a Russian Excel; the same bytes
    // brimora-report --team writes.
    void allMessagesAreSavedAsTextOrForExcel_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("text") << QStringLiteral("сообщения.txt");
        QTest::newRow("Excel") << QStringLiteral("сообщения.csv");
    }

    void allMessagesAreSavedAsTextOrForExcel()
    {
        QFETCH(QString, fileName);
        const QString table = QStringLiteral("ФИО\tЛО\tТелефон\n"
                                             "Иванова Анна Петровна\t120,5\t=1+1\n"
                                             "Без Объема\t\t\n");
        paste(table);
        const TTeamTable read = ReadPastedTeam(table.toStdString(), {});
        const std::vector<TTeamPartner> partners =
            ReadTeamPartners(read.Rows, FindTeamColumns(read.Rows, russian), money, russian);
        const bool csv = fileName.endsWith(QStringLiteral(".csv"));
        const std::string expected = csv ? TeamCsv(partners, BuiltInReportTexts(), russian)
                                         : TeamText(partners, BuiltInReportTexts(), russian);
        QVERIFY(QString::fromStdString(expected).contains(
            messageFor({.PvText = "120,5", .PartnerName = "Анна", .LoyaltyIndex = 1}).chopped(2)));

        QTemporaryDir files;
        const QString path = files.filePath(fileName);
        {
            FileDialogAnswer answer(path);
            QTest::mouseClick(named<QPushButton>("btnSaveAll"), Qt::LeftButton);
            QVERIFY(answer.answered);
        }
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray::fromStdString(expected));
    }
};

QTEST_MAIN(TeamPageTest)
#include "team_page_test.moc"
