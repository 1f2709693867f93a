// "Копировать" puts exactly the report box's text on the clipboard; "Подписаться на
// обновления" asks the desktop to open the subscription page, from either page.
#include "ExpectedReports.h"
#include "SharedTexts.h"
#include "WindowTesting.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

// Stands in for the desktop's browser: records every address it is asked to open.
class OpenedPages : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // It has to be a slot because QDesktopServices finds the handler by its method name, "open",
    // through the meta-object.
    void open(const QUrl &url) { urls << url; }
};

class CopyAndLinkTest : public CalculatorWindowTest
{
    Q_OBJECT

    void clickCopy() { ClickAt(*window, CentreOf(*window, *c->btnCopy)); }

    static QString clipboardText() { return QGuiApplication::clipboard()->text(); }

private slots:
    void init() { OpenWindow(); }

    void cleanup() { CloseWindow(); }

    void beforeAnyCalculationTheHelpTextIsCopied()
    {
        // Nothing has been typed yet, so the box still holds the help lines and the copy must join
        // them as BoxText would, with CR LF.
        clickCopy();
        const QString copied = clipboardText();
        QCOMPARE(copied, helpLines.join(QStringLiteral("\r\n")));
        QVERIFY(!copied.endsWith(QLatin1Char('\n')));
        // Five lines joined have four breaks and split into five pieces. A break after the last
        // line would add an empty sixth piece.
        QCOMPARE(copied.split(QStringLiteral("\r\n")).size(), 5);
    }

    void theEnginesReportIsCopiedByteForByte_data()
    {
        QTest::addColumn<QString>("pv");
        QTest::addColumn<QByteArray>("expected");
        const auto utf8 = [](const std::string &text) { return QByteArray::fromStdString(text); };
        QTest::newRow("260 PV") << "260" << utf8(expected::report260);
        // ExpectedReport fills in a female partner and the informal address, and 0 is the loyalty
        // index, so this row holds only while a new window starts with those choices.
        QTest::newRow("500 PV ends with two line breaks")
            << "500" << ExpectedReport(QStringLiteral("500"), 0).toUtf8();
        QTest::newRow("below 25") << "20" << utf8(expected::below25);
        QTest::newRow("no volume") << "x" << utf8(expected::enterCorrectPv);
    }

    void theEnginesReportIsCopiedByteForByte()
    {
        QFETCH(QString, pv);
        QFETCH(QByteArray, expected);
        // Typing alone brings the report into the box: the calculate button is not pressed before
        // the copy.
        QTest::keyClicks(c->edtPV, pv);
        clickCopy();
        // Both sides are compared as UTF-8 bytes, so a changed line break or a trimmed end fails
        // the check.
        QCOMPARE(clipboardText().toUtf8(), expected);
        if (pv == QLatin1String("500"))
            QVERIFY(expected.endsWith("\r\n\r\n"));
    }

    // The copy must follow the box, not the last report. Return adds a line at the end,
    // Shift+Return a line break inside that line, and Delete at the start removes the report's
    // first character. The expected text is therefore the report from its second character on,
    // then "Пока" and "!", each after a CR LF.
    void whatTheUserEditedIsCopied()
    {
        QTest::keyClicks(c->edtPV, QStringLiteral("260"));
        c->mText->setFocus();
        c->mText->moveCursor(QTextCursor::End);
        QTest::keyClick(c->mText, Qt::Key_Return);
        // TypeText sends the Cyrillic letters, because keyClicks handles only characters it can
        // map to Latin keys; the "!" below can go through it.
        TypeText(c->mText, QStringLiteral("Пока"));
        QTest::keyClick(c->mText, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(c->mText, QStringLiteral("!"));
        c->mText->moveCursor(QTextCursor::Start);
        QTest::keyClick(c->mText, Qt::Key_Delete);
        clickCopy();
        const QString expected =
            QString::fromStdString(expected::report260).mid(1) + QStringLiteral("\r\nПока\r\n!");
        QCOMPARE(clipboardText(), expected);
    }

    void anEmptyBoxLeavesEmptyTextOnTheClipboard()
    {
        // With older text on the clipboard first, a copy that did nothing for an empty box would
        // be noticed.
        QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
        c->mText->selectAll();
        QTest::keyClick(c->mText, Qt::Key_Delete);
        clickCopy();
        const QMimeData *const data = QGuiApplication::clipboard()->mimeData();
        // text() is empty both for empty text and for no text at all; hasText() tells the two
        // apart.
        QVERIFY(data && data->hasText());
        QCOMPARE(data->text(), QString());
    }

    void eachCopyReplacesTheWholeClipboard()
    {
        auto *const earlier = new QMimeData;
        earlier->setHtml(QStringLiteral("<b>earlier</b>"));
        earlier->setText(QStringLiteral("earlier"));
        // The clipboard takes ownership of the object, so the test must not delete it.
        QGuiApplication::clipboard()->setMimeData(earlier);
        clickCopy();
        // The second click shows that a copy replaces the previous one instead of adding to it.
        clickCopy();
        const QMimeData *const data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(!data->hasHtml());
        QCOMPARE(data->text(), helpLines.join(QStringLiteral("\r\n")));
    }

    void theSubscriptionPageOpensFromEitherPage()
    {
        OpenedPages browser;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
        const QUrl page(SubscriptionPageUrl);
        // The handler is registered for https only, so an address with another scheme would never
        // reach the recorder.
        QCOMPARE(page.scheme(), QStringLiteral("https"));

        ClickAt(*window, CentreOf(*window, *c->btnInstagram));
        QCOMPARE(browser.urls, QList<QUrl>({page}));
        c->TabControl->setCurrentIndex(1);
        // The position is worked out again for the page now shown, and the click lands on whatever
        // is there, so the button must be visible and uncovered on both pages.
        ClickAt(*window, CentreOf(*window, *c->btnInstagram));
        QCOMPARE(browser.urls, QList<QUrl>({page, page}));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        // Opening the page must leave the report box alone: it still shows the help.
        QCOMPARE(BoxText(*c->mText), helpLines.join(QStringLiteral("\r\n")));
    }
};

QTEST_MAIN(CopyAndLinkTest)
#include "copy_and_link_test.moc"
