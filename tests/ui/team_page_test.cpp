// The team page driven as a team leader uses it: a table pasted from a spreadsheet or opened
// from a Russian Excel's CSV, the partners listed, each message copied or opened in a messenger
// byte for byte as the engine builds it, corrections followed at once, the round's progress.
#include "IncomeReport.h"
#include "MessageTexts.h"
#include "MessengerLinks.h"
#include "SettingsFolder.h"
#include "TeamPage.h"
#include "TestEncodings.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

const TFormatSettings russian{",", "\u00A0"};

const ReportInputs money{.CurrencyText = "€", .UnitPriceText = "2", .GiftPriceText = "1,5"};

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
        texts = std::make_unique<TMessageTexts>();
        page = std::make_unique<TTeamPage>(
            *texts, [] { return money; }, russian);
        page->resize(384, 567);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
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
        QCOMPARE(progress(), QStringLiteral("Отправлено 0 из 2"));
        QCOMPARE(textOf(*message()), messageFor(anna));

        QTest::mouseClick(named<QPushButton>("btnTeamCopy"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), messageFor(anna));
        QVERIFY(list()->model()->index(0, 0).data().toString().endsWith(
            QStringLiteral("✓ отправлено")));
        QCOMPARE(progress(), QStringLiteral("Отправлено 1 из 2"));

        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Down);
        QTest::keySequence(list(), QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), messageFor(ivan));
        QCOMPARE(progress(), QStringLiteral("Отправлено 2 из 2"));

        // The row with no volume says why and sends nothing.
        QTest::keyClick(list(), Qt::Key_Down);
        QCOMPARE(message()->toPlainText(), QStringLiteral("нет объема"));
        QVERIFY(!named<QPushButton>("btnTeamCopy")->isEnabled());
        QVERIFY(!named<QPushButton>("btnWhatsApp")->isEnabled());
    }

    // Sex, form of address and tier corrected on the page: the message follows at once, and the
    // guess from the name is no longer shown as one.
    void aCorrectionChangesTheMessageAtOnce()
    {
        paste(QStringLiteral("Имя\tЛО\nСаша Белова\t260\n"));
        QVERIFY(named<QLabel>("lblSexGuess")->isVisible());
        named<QComboBox>("cbTeamAddress")->setCurrentIndex(1);
        named<QComboBox>("cbTeamLoyalty")->setCurrentIndex(0);
        const ReportInputs sasha{
            .PvText = "260", .PartnerName = "Саша", .Informal = false, .LoyaltyIndex = 0};
        QCOMPARE(textOf(*message()), messageFor(sasha));
        named<QComboBox>("cbTeamSex")->setCurrentIndex(1);
        ReportInputs sashaMale = sasha;
        sashaMale.Female = false;
        QCOMPARE(textOf(*message()), messageFor(sashaMale));
        QVERIFY(named<QLabel>("lblSexGuess")->isHidden());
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
        QCOMPARE(progress(), QStringLiteral("Отправлено 1 из 1"));
    }
};

QTEST_MAIN(TeamPageTest)
#include "team_page_test.moc"
