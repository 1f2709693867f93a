// The window as a Windows program (run under wine): a user's session from the volume to the
// clipboard and the settings page, the settings in the registry key of the current user, and the
// Windows style and regional format.
#include "ExpectedReports.h"
#include "FormatSettings.h"
#include "HeaderFooterFormwithNavigation.h"
#include "MessageTexts.h"
#include "RegionalFormat.h"
#include "ReportTexts.h"
#include "SharedTeam.h"
#include "TeamPage.h"
#include "WindowWaits.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include <memory>
#include <optional>
#include <vector>

#include <windows.h>

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

const wchar_t *const sectionKey = L"Software\\" BRIMORA_APPLICATION_PATH L"\\General";
const wchar_t *const textsKey = L"Software\\" BRIMORA_APPLICATION_PATH L"\\Texts";
const wchar_t *const teamKey = L"Software\\" BRIMORA_APPLICATION_PATH L"\\Team";

// A window of its own for each test function, shown on the wine desktop.
std::unique_ptr<TIncomeCalc> ShownWindow()
{
    auto window = std::make_unique<TIncomeCalc>(TFormatSettings{",", "\u00A0"});
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

template <typename Control> Control &Named(const QWidget &window, const char *name)
{
    auto *const control = window.findChild<Control *>(QLatin1String(name));
    if (!control)
        qFatal("the window has no %s", name);
    return *control;
}

// A left click in the middle of a control, delivered to the window like a real one.
void Click(QWidget &window, const QWidget &control)
{
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      control.mapTo(&window, control.rect().center()));
}

// The report box's lines joined with CR LF, as the engine writes them. The raw text keeps the
// no-break spaces that group digits, which toPlainText() turns into blanks.
QString ReportText(const QPlainTextEdit &box)
{
    return box.document()->toRawText().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
}

// The value as the registry holds it: type and text, read with the Windows API, not QSettings.
struct RegistryValue {
    DWORD type = REG_NONE;
    QString text;
};

std::optional<RegistryValue> ReadRegistryValue(const wchar_t *name, const wchar_t *key = sectionKey)
{
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr,
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::vector<wchar_t> data(size / sizeof(wchar_t) + 1, L'\0');
    if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_ANY | RRF_NOEXPAND, &type, data.data(),
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    if (type != REG_SZ)
        return RegistryValue{type, {}};
    return RegistryValue{type, QString::fromWCharArray(data.data())};
}

bool StoredAsText(const wchar_t *name, const QString &text, const wchar_t *key = sectionKey)
{
    const auto value = ReadRegistryValue(name, key);
    return value && value->type == REG_SZ && value->text == text;
}

void DeleteSection()
{
    RegDeleteTreeW(HKEY_CURRENT_USER, sectionKey);
}

void StoreNumber(const wchar_t *name, DWORD number)
{
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, sectionKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                    nullptr);
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&number), sizeof number);
    RegCloseKey(key);
}

// One text of the program file's version information, in its first translation; nothing when the
// file has no such text.
std::optional<QString> VersionText(const QString &file, const QString &name)
{
    const auto path = reinterpret_cast<const wchar_t *>(file.utf16());
    std::vector<char> info(GetFileVersionInfoSizeW(path, nullptr));
    if (info.empty() || !GetFileVersionInfoW(path, 0, static_cast<DWORD>(info.size()), info.data()))
        return std::nullopt;
    struct Translation {
        WORD language;
        WORD codePage;
    } *translation = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void **>(&translation), &length) ||
        length < sizeof(Translation))
        return std::nullopt;
    const QString entry = QStringLiteral("\\StringFileInfo\\%1%2\\%3")
                              .arg(translation->language, 4, 16, QLatin1Char('0'))
                              .arg(translation->codePage, 4, 16, QLatin1Char('0'))
                              .arg(name);
    wchar_t *text = nullptr;
    if (!VerQueryValueW(info.data(), reinterpret_cast<const wchar_t *>(entry.utf16()),
                        reinterpret_cast<void **>(&text), &length) ||
        length == 0)
        return std::nullopt;
    return QString::fromWCharArray(text, static_cast<int>(length) - 1);
}

} // namespace

class WindowsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void theProgramCarriesItsVersionInformation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<QString>>("text");
        QTest::newRow("ProductName")
            << "ProductName" << std::optional(QStringLiteral("BrimoraIncome"));
        QTest::newRow("FileDescription")
            << "FileDescription" << std::optional(QStringLiteral("BrimoraIncome"));
        QTest::newRow("FileVersion") << "FileVersion" << std::optional(QStringLiteral("1.0.0.15"));
        QTest::newRow("ProductVersion")
            << "ProductVersion" << std::optional(QStringLiteral("1.0.0.0"));
        // Without a company the settings live under the product name alone.
        QTest::newRow("no CompanyName") << "CompanyName" << std::optional<QString>();
    }

    void theProgramCarriesItsVersionInformation()
    {
        QFETCH(QString, name);
        QFETCH(std::optional<QString>, text);
        QCOMPARE(VersionText(QStringLiteral(BRIMORA_INCOME_PROGRAM), name), text);
    }

    void theProgramCarriesItsIcon()
    {
        const auto path =
            reinterpret_cast<const wchar_t *>(QStringLiteral(BRIMORA_INCOME_PROGRAM).utf16());
        HICON large = nullptr;
        QCOMPARE(ExtractIconExW(path, 0, &large, nullptr, 1), UINT(1));
        QVERIFY(large);
        DestroyIcon(large);
    }

    void theWindowUsesTheNativeWindowsStyle()
    {
        QCOMPARE(QApplication::style()->name(), QStringLiteral("windowsvista"));
    }

    // wine takes the Windows regional settings from the locale it is started in (ru_RU).
    void numbersFollowTheWindowsRegionalFormat()
    {
        const TFormatSettings format = RegionalFormat(QLocale::system());
        QCOMPARE(QString::fromStdString(format.DecimalSeparator), QStringLiteral(","));
        QCOMPARE(QString::fromStdString(format.ThousandSeparator), QStringLiteral("\u00A0"));
    }

    void aValueDeletedWhileTheWindowIsOpenIsWrittenAgain()
    {
        DeleteSection();
        auto window = ShownWindow();
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(StoredAsText(L"UE", QStringLiteral("42")), 1000);

        QCOMPARE(RegDeleteKeyValueW(HKEY_CURRENT_USER, sectionKey, L"UE"), LONG(ERROR_SUCCESS));
        QVERIFY(!ReadRegistryValue(L"UE"));
        // The next title update, a tenth of a second later, saves again; a little slack for wine.
        QTRY_VERIFY_WITH_TIMEOUT(StoredAsText(L"UE", QStringLiteral("42")), 250);
    }

    // A number where a text belongs reads as the default. Like any value the program cannot read,
    // it stays as it is until its field is edited; then text replaces it.
    void aValueOfAnotherTypeReadsAsItsDefault()
    {
        DeleteSection();
        StoreNumber(L"Currency", 7);
        StoreNumber(L"GFT", 5);
        auto window = ShownWindow();
        QVERIFY(window);
        auto &edtGFT = Named<QLineEdit>(*window, "edtGFT");
        QCOMPARE(Named<QLineEdit>(*window, "edtcurrency").text(), QStringLiteral("руб"));
        QCOMPARE(edtGFT.text(), QStringLiteral("42"));
        // The value that was missing is stored; a few saves later the numbers are still there.
        QTRY_VERIFY_WITH_TIMEOUT(StoredAsText(L"UE", QStringLiteral("42")), 1000);
        QVERIFY(WaitForTitleUpdates(*window, 3));
        QCOMPARE(ReadRegistryValue(L"Currency").value_or(RegistryValue{}).type, DWORD(REG_DWORD));
        QCOMPARE(ReadRegistryValue(L"GFT").value_or(RegistryValue{}).type, DWORD(REG_DWORD));

        edtGFT.setFocus();
        QTest::keyClicks(&edtGFT, QStringLiteral("5"));
        QTRY_VERIFY_WITH_TIMEOUT(StoredAsText(L"GFT", QStringLiteral("425")), 1000);
        QCOMPARE(ReadRegistryValue(L"Currency").value_or(RegistryValue{}).type, DWORD(REG_DWORD));
    }

    // The team every front end is tested with, read from a Russian Excel's file: each partner's
    // message, as copied, is the one the command line and the web page give for it; a correction
    // is there next month.
    void theSharedTeamGivesTheSharedMessages()
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, textsKey);
        RegDeleteTreeW(HKEY_CURRENT_USER, teamKey);
        QTemporaryDir files;
        const QString table = SharedTeamFile(files);
        TMessageTexts texts;
        const ReportInputs money{.CurrencyText = "€", .UnitPriceText = "2", .GiftPriceText = "1,5"};
        const TFormatSettings format{",", "\u00A0"};
        TTeamPage page(TPageContext{texts, [&money] { return money; }, format});
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.OpenFile(table);

        auto &list = Named<QListView>(page, "lstTeam");
        QCOMPARE(list.model()->rowCount(), 7);
        QCOMPARE(FirstPartnerCopiedOtherwise(list, Named<QPushButton>(page, "btnTeamCopy"), 5),
                 QString());

        // Her sex corrected is kept in the registry, and next month's table needs it no more.
        list.setCurrentIndex(list.model()->index(0, 0));
        Named<QComboBox>(page, "cbTeamSex").setCurrentIndex(1);
        QVERIFY(StoredAsText(L"иванова анна петровна.Sex", QStringLiteral("м"), teamKey));
        TTeamPage nextMonth(TPageContext{texts, [&money] { return money; }, format});
        nextMonth.OpenFile(table);
        QCOMPARE(Named<QComboBox>(nextMonth, "cbTeamSex").currentIndex(), 1);
        RegDeleteTreeW(HKEY_CURRENT_USER, teamKey);
    }

    // A greeting of two lines, typed on the texts page: stored as one REG_SZ value with its CR LF
    // under Texts, in the preview at once, and found again by the next window. The greeting
    // follows the partner's name. The script that runs this test reads the value back after the
    // program ended.
    void anEditedTextIsStoredWithItsLineBreaks()
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, textsKey);
        auto window = ShownWindow();
        QVERIFY(window);
        Named<QLineEdit>(*window, "edtName").setText(QStringLiteral("Анна"));
        // A volume that earns a report with a greeting, for the preview.
        auto &volume = Named<QLineEdit>(*window, "edtPV");
        volume.setFocus();
        QTest::keyClicks(&volume, QStringLiteral("260"));
        auto &pages = Named<QStackedWidget>(*window, "TabControl");
        Click(*window, Named<QToolButton>(*window, "btnSettings"));
        QTRY_VERIFY(pages.currentIndex() == 1 && Named<QWidget>(*window, "TabItem1").isHidden());
        // The link answers on its text only, which stands centred at the bottom of its box.
        const auto &link = Named<QAbstractButton>(*window, "btnMessageText");
        QTest::mouseClick(
            window->windowHandle(), Qt::LeftButton, {},
            link.mapTo(window.get(), QPoint(link.width() / 2,
                                            link.height() - 2 - link.fontMetrics().height() / 2)));
        QTRY_VERIFY(pages.currentIndex() == 2 && Named<QWidget>(*window, "TabItem2").isHidden());

        auto &list = Named<QListWidget>(*window, "lstTexts");
        list.setCurrentRow(int(TTextId::GreetThou));
        auto &editor = Named<QPlainTextEdit>(*window, "edtText");
        editor.setFocus();
        editor.selectAll();
        // Qt Test types only ASCII keys: the Cyrillic words go in as an input method gives them.
        editor.insertPlainText(QStringLiteral("Привет!"));
        QTest::keyClick(&editor, Qt::Key_Return);
        editor.insertPlainText(QStringLiteral("Как дела?"));
        const QString greeting = QStringLiteral("Привет!\r\nКак дела?");
        QTRY_VERIFY_WITH_TIMEOUT(StoredAsText(L"sGreetThou", greeting, textsKey), 1000);
        QVERIFY(ReportText(Named<QPlainTextEdit>(*window, "mPreview"))
                    .startsWith(QStringLiteral("Анна") + greeting));
        QVERIFY(window->close());
        window.reset();

        window = ShownWindow();
        QVERIFY(window);
        Named<QLineEdit>(*window, "edtName").setText(QStringLiteral("Анна"));
        auto &edtPV = Named<QLineEdit>(*window, "edtPV");
        edtPV.setFocus();
        QTest::keyClicks(&edtPV, QStringLiteral("260"));
        QVERIFY(ReportText(Named<QPlainTextEdit>(*window, "mText"))
                    .startsWith(QStringLiteral("Анна") + greeting));
        QVERIFY(window->close());
    }

    // What a new user does: the report for 260 PV, copied, then a currency of their own. The
    // script that runs this test reads the registry with `reg query` after the program ended.
    void aSessionFromTheVolumeToTheSettings()
    {
        DeleteSection();
        auto window = ShownWindow();
        QVERIFY(window);
        auto &edtPV = Named<QLineEdit>(*window, "edtPV");
        auto &edtcurrency = Named<QLineEdit>(*window, "edtcurrency");
        QCOMPARE(edtcurrency.text(), QStringLiteral("руб"));

        edtPV.setFocus();
        QTest::keyClicks(&edtPV, QStringLiteral("260"));
        const QString report = QString::fromStdString(expected::report260);
        // Line by line, so a difference shows where it is.
        QCOMPARE(ReportText(Named<QPlainTextEdit>(*window, "mText")).split(u'\n'),
                 report.split(u'\n'));

        Click(*window, Named<QPushButton>(*window, "btnCopy"));
        // Windows programs exchange text with CR LF line ends; wine's X11 side would show LF.
        QCOMPARE(QGuiApplication::clipboard()->text(), report);

        Click(*window, Named<QToolButton>(*window, "btnSettings"));
        QTRY_COMPARE(Named<QStackedWidget>(*window, "TabControl").currentIndex(), 1);
        edtcurrency.setFocus();
        edtcurrency.selectAll();
        QTest::sendKeyEvent(QTest::Click, &edtcurrency, Qt::Key_unknown, QStringLiteral("€"),
                            Qt::NoModifier);
        QCOMPARE(edtcurrency.text(), QStringLiteral("€"));
        QTRY_VERIFY_WITH_TIMEOUT(StoredAsText(L"Currency", QStringLiteral("€")), 1000);
        QVERIFY(window->close());
    }
};

QTEST_MAIN(WindowsWindowTest)
#include "windows_window_test.moc"
