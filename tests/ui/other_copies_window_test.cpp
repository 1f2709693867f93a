// Two running copies of the program on one settings file: each window takes up what the other
// stored, for every setting and text it has no edit of waiting for its own save. Of two edits of
// one text the later save is kept, and the window whose edit gave way shows the kept text and
// says so on its texts page.
#include "ReportTexts.h"
#include "TabControl.h"
#include "TextSettings.h"
#include "WindowTesting.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString nameOf(TTextId id)
{
    return fromUtf8(TextName(id));
}

// The editor's lines joined with CR LF, as a text holds them.
QString editorText(const QPlainTextEdit &editor)
{
    return BoxText(editor);
}

} // namespace

class OtherCopiesWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporarySettingsFolder> folder;
    std::unique_ptr<TIncomeCalc> first;
    std::unique_ptr<TIncomeCalc> second;

    template <typename Control = QWidget>
    static Control *named(const TIncomeCalc &window, const char *name)
    {
        return window.findChild<Control *>(QLatin1String(name));
    }

    static QPlainTextEdit *editor(const TIncomeCalc &window)
    {
        return named<QPlainTextEdit>(window, "edtText");
    }

    static QLabel *notice(const TIncomeCalc &window)
    {
        return named<QLabel>(window, "lblOtherCopy");
    }

    static TTabControl *pages(const TIncomeCalc &window)
    {
        return named<TTabControl>(window, "TabControl");
    }

    // The text as the store holds it, read as another copy starting now would.
    static QString stored(TTextId id)
    {
        const TStoredTexts texts = TTextSettingsStore().Load({nameOf(id)});
        const auto found = texts.Texts.find(nameOf(id));
        return found == texts.Texts.end() ? fromUtf8(BuiltInReportTexts()[id]) : found->second;
    }

    // Настройки, then "Настроить текст сообщения", as a user clicks them; the text chosen.
    static void openTexts(TIncomeCalc &window, TTextId id)
    {
        QTRY_VERIFY(!pages(window)->Sliding());
        ClickAt(window, CentreOf(window, *named(window, "btnSettings")));
        QTRY_VERIFY(!pages(window)->Sliding() && pages(window)->currentIndex() == 1);
        // The link takes clicks on its text, on the bottom line of its box.
        QWidget *const link = named(window, "btnMessageText");
        const QPoint onText(link->width() / 2,
                            link->height() - link->fontMetrics().height() / 2 - 3);
        ClickAt(window, link->mapTo(&window, onText));
        QTRY_VERIFY(!pages(window)->Sliding() && pages(window)->currentIndex() == 2);
        named<QListWidget>(window, "lstTexts")->setCurrentRow(int(id));
    }

    static void typeAtEnd(const TIncomeCalc &window, const QString &text)
    {
        editor(window)->setFocus();
        editor(window)->moveCursor(QTextCursor::End);
        TypeText(editor(window), text);
    }

    // In place of the field's text, as typed on the settings page.
    static void retype(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        TypeText(field, text);
    }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Both windows start before anything is stored, as a user opening the program twice.
    void init()
    {
        folder = std::make_unique<TemporarySettingsFolder>();
        first = ShowWindowWithCurrentStore();
        second = ShowWindowWithCurrentStore();
        QVERIFY(first && second);
    }

    void cleanup()
    {
        first.reset();
        second.reset();
        folder.reset();
    }

    void differentTextsAreBothKeptAndShownInBoth()
    {
        // A name and a volume, so the report starts with the greeting.
        for (const TIncomeCalc *const window : {first.get(), second.get()}) {
            TypeText(named<QLineEdit>(*window, "edtName"), QStringLiteral("Анна"));
            TypeText(named<QLineEdit>(*window, "edtPV"), QStringLiteral("260"));
        }
        openTexts(*first, TTextId::GreetThou);
        openTexts(*second, TTextId::UseForOrders);
        typeAtEnd(*first, QStringLiteral("Как дела?"));
        typeAtEnd(*second, QStringLiteral(" Спасибо!"));
        const QString greeting = editorText(*editor(*first));
        const QString orders = editorText(*editor(*second));
        QVERIFY(greeting.endsWith(QStringLiteral("Как дела?")));
        QVERIFY(orders.endsWith(QStringLiteral(" Спасибо!")));

        QTRY_COMPARE(stored(TTextId::GreetThou), greeting);
        QTRY_COMPARE(stored(TTextId::UseForOrders), orders);
        // Each window shows the other's text once it is chosen, and the preview carries both.
        named<QListWidget>(*first, "lstTexts")->setCurrentRow(int(TTextId::UseForOrders));
        named<QListWidget>(*second, "lstTexts")->setCurrentRow(int(TTextId::GreetThou));
        QTRY_COMPARE(editorText(*editor(*first)), orders);
        QTRY_COMPARE(editorText(*editor(*second)), greeting);
        for (const TIncomeCalc *const window : {first.get(), second.get()}) {
            const QString preview = BoxText(*named<QPlainTextEdit>(*window, "mPreview"));
            QVERIFY2(preview.contains(QStringLiteral("Как дела?")) &&
                         preview.contains(QStringLiteral("Спасибо!")),
                     qPrintable(preview));
            QVERIFY(!notice(*window)->isVisible());
        }
        QCOMPARE(stored(TTextId::GreetThou), greeting);
        QCOMPARE(stored(TTextId::UseForOrders), orders);
    }

    // One after the other, or both before either saved: whichever save came last is kept.
    void theSameTextKeepsTheLaterEditAndTheOtherWindowSaysSo_data()
    {
        QTest::addColumn<bool>("oneAfterTheOther");
        QTest::newRow("one after the other") << true;
        QTest::newRow("both before either saved") << false;
    }

    void theSameTextKeepsTheLaterEditAndTheOtherWindowSaysSo()
    {
        QFETCH(bool, oneAfterTheOther);
        const TTextId id = TTextId::GreetThou;
        openTexts(*first, id);
        openTexts(*second, id);
        typeAtEnd(*first, QStringLiteral(" Раз."));
        const QString firstText = editorText(*editor(*first));
        if (oneAfterTheOther)
            QTRY_COMPARE(stored(id), firstText);
        typeAtEnd(*second, QStringLiteral(" Два."));
        const QString secondText = editorText(*editor(*second));
        QVERIFY(firstText != secondText);

        // Both windows end up showing the text the store keeps.
        QTRY_VERIFY(editorText(*editor(*first)) == editorText(*editor(*second)) &&
                    editorText(*editor(*first)) == stored(id));
        const QString kept = stored(id);
        if (oneAfterTheOther)
            QCOMPARE(kept, secondText);
        QVERIFY(kept == firstText || kept == secondText);
        TIncomeCalc &gaveWay = kept == secondText ? *first : *second;
        const TIncomeCalc &wasKept = kept == secondText ? *second : *first;

        QTRY_VERIFY(notice(gaveWay)->isVisible());
        QCOMPARE(notice(gaveWay)->text(),
                 QStringLiteral("В другом окне программы позже изменён текст: Приветствие на "
                                "«ты». Здесь теперь показан и сохранён текст из того окна."));
        QVERIFY(!notice(wasKept)->isVisible());
        // The list still marks it as edited, and the kept text stays once the window's own
        // saves have run.
        QVERIFY(named<QListWidget>(gaveWay, "lstTexts")->item(int(id))->font().bold());
        QVERIFY(WaitForTitleUpdates(gaveWay, 2));
        QCOMPARE(stored(id), kept);

        // Leaving the page ends the notice.
        ClickAt(gaveWay, CentreOf(gaveWay, *named(gaveWay, "btnBack")));
        QTRY_VERIFY(!pages(gaveWay)->Sliding() && pages(gaveWay)->currentIndex() == 1);
        QVERIFY(notice(gaveWay)->isHidden());
    }

    // The money settings too, each window showing the other's in its fields and its report.
    void differentSettingsAreBothKeptAndTheReportFollows()
    {
        const Controls a(*first);
        const Controls b(*second);
        TypeText(b.edtPV, QStringLiteral("260"));
        pages(*first)->setCurrentIndex(1);
        pages(*second)->setCurrentIndex(1);
        retype(a.edtcurrency, QStringLiteral("€"));
        retype(b.edtGFT, QStringLiteral("1,5"));

        for (const Controls *const window : {&a, &b}) {
            QTRY_COMPARE(window->edtcurrency->text(), QStringLiteral("€"));
            QTRY_COMPARE(window->edtGFT->text(), QStringLiteral("1,5"));
            QCOMPARE(window->edtuE->text(), QStringLiteral("42"));
        }
        const ReportInputs inputs{
            .PvText = "260", .LoyaltyIndex = 0, .CurrencyText = "€", .GiftPriceText = "1,5"};
        const QString report = QString::fromStdString(BuildReport(inputs, russianFormat));
        QVERIFY(report.contains(QStringLiteral("Каждый бонус равен 1,5 €.")));
        QCOMPARE(BoxText(*b.mText), report);
        QCOMPARE(BoxText(*a.mText), helpLines.join(QStringLiteral("\r\n")));
        QCOMPARE(folder->FileText(), QByteArray("[General]\nCurrency=€\nGFT=\"1,5\"\nUE=42\n"));
    }

    // A store that is no settings file any more tells nothing of other copies: the texts stay as
    // the windows show them, and the failing save says what happened.
    void aStoreThatIsNoSettingsFileChangesNoText()
    {
        const TTextId id = TTextId::GreetThou;
        openTexts(*first, id);
        openTexts(*second, id);
        typeAtEnd(*first, QStringLiteral(" Раз."));
        const QString text = editorText(*editor(*first));
        QTRY_COMPARE(editorText(*editor(*second)), text);

        folder->WriteFileText(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        for (const TIncomeCalc *const window : {first.get(), second.get()})
            QTRY_VERIFY(!named(*window, "lblSaveFailure")->isHidden());
        for (const TIncomeCalc *const window : {first.get(), second.get()}) {
            QCOMPARE(editorText(*editor(*window)), text);
            QVERIFY(named<QListWidget>(*window, "lstTexts")->item(int(id))->font().bold());
        }
    }
};

QTEST_MAIN(OtherCopiesWindowTest)
#include "other_copies_window_test.moc"
