// The window as it opens: titles, defaults, help text, every control in its place at the
// designed size and after a resize, keyboard order, accessible names, colours and pictures.
#include "Controls.h"
#include "Pictures.h"
#include "SharedTexts.h"
#include "WindowTesting.h"
#include "WindowWaits.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QListWidget>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

// Gives the control's rectangle in window coordinates, whatever panels and pages lie in between.
// The window must be an ancestor of the control, because mapTo walks up the parent chain to it.
QRect inWindow(const QWidget &window, const QWidget &control)
{
    return QRect(control.mapTo(&window, QPoint(0, 0)), control.size());
}

// The colour at a window position, in a grab taken at the screen's scale.
QColor colourAt(const QImage &grab, QPointF position, qreal scale)
{
    // Positions are in layout units and the grab is in device pixels, so each coordinate is
    // multiplied by the scale and cut down to a whole pixel. At scale 2, x 383.8 becomes 767, the
    // last column of a 768 pixel wide grab; at scale 1 it becomes 383, again the last.
    return grab.pixelColor(int(position.x() * scale), int(position.y() * scale));
}

// Share of pixels that are clearly green: more green than red and blue, and not grey.
double greenShare(const QImage &image)
{
    int green = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Both margins must be exceeded: (100, 140, 90) counts, while (100, 130, 90) does not,
            // since 130 is not above 100 + 30. Pixels that are half transparent or fainter are
            // left out.
            if (c.alpha() > 128 && c.green() > c.red() + 30 && c.green() > c.blue() + 30)
                ++green;
        }
    }
    // Transparent pixels still count in the total, so an icon with wide empty margins gets a low
    // share. An empty image gives 0.0 / 0, which is NaN, and the callers' "greater than" checks
    // then fail.
    return double(green) / (image.width() * image.height());
}

// The rectangle, in device pixels, of the pixels that differ from the background colour.
QRect drawnArea(const QImage &image, const QColor &background)
{
    // Starts as a null rectangle, and uniting a null rectangle with a pixel gives just that pixel.
    // Differing pixels at (3, 2) and (7, 5) end as x 3, y 2, 5 wide and 4 high. If no pixel
    // differs, the result stays null.
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != background)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

} // namespace

// Qt Test calls each private slot as a test, with init() before and cleanup() after every test and
// every data row. A test may therefore resize the window, type into it or change the page without
// affecting the next one. A slot ending in _data fills the table for the test of the same name.
class WindowLayoutTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TIncomeCalc> window;

    // Finds a descendant at any depth by its object name. The result is null when no object has
    // that name or when the one that has it is not of the requested type, so a wrong type looks
    // the same as a missing control.
    template <typename Control = QWidget> Control *named(const char *name) const
    {
        return window->findChild<Control *>(QLatin1String(name));
    }

private slots:
    void init()
    {
        window = ShowWindow();
        // A failure here makes Qt Test skip the test itself, so the tests can use the window
        // without checking it again.
        QVERIFY(window);
    }

    // Runs after failed tests too, so one window is gone before init() shows the next.
    void cleanup() { window.reset(); }

    void opensOnTheCalculatorPageWithItsTitles()
    {
        QCOMPARE(window->windowTitle(), sWindowTitle);
        // This opening size is the one the "designed" rectangles further down are measured at.
        QCOMPARE(window->size(), QSize(384, 567));
        QCOMPARE(named<QLabel>("ToolBarLabel")->text(), sToolBarTitle);
        QCOMPARE(named<QStackedWidget>("TabControl")->currentWidget(), named("TabItem1"));
        QVERIFY(named("btnSettings")->isVisible());
        // The back button is expected to be hidden on this page, yet it still has a geometry,
        // which toolButtonsSitAtTheEndsOfTheBar checks.
        QVERIFY2(!named("btnBack")->isVisible(), "nothing covers the title");
        QCOMPARE(named("TabItem1")->windowTitle(), QString());
        QCOMPARE(named("TabItem2")->windowTitle(), QStringLiteral("Caption Tab Item #2"));
        QVERIFY(!window->windowIcon().isNull());
    }

    void startsWithTheHelpTextAndTheDefaults()
    {
        const Controls c(*window);
        QVERIFY(c.Complete());
        RunQueuedEvents(); // anything queued by showing the window has run
        QCOMPARE(BoxText(*c.mText), helpLines.join(QStringLiteral("\r\n")));
        // Blocks are paragraphs, not wrapped rows, so this count does not depend on the width of
        // the window or on the font.
        QCOMPARE(c.mText->document()->blockCount(), 5);
        QVERIFY2(c.mText->verticalScrollBar()->maximum() == 0,
                 "the whole help text shows without scrolling");
        QCOMPARE(c.mText->horizontalScrollBar()->maximum(), 0);
        QVERIFY(!c.mText->isReadOnly());
        QCOMPARE(c.mText->lineWrapMode(), QPlainTextEdit::WidgetWidth);

        QCOMPARE(c.edtName->text(), QString());
        QCOMPARE(c.edtPV->text(), QString());
        QVERIFY(c.rbFem->isChecked() && !c.rbMal->isChecked());
        QVERIFY(c.rbThou->isChecked() && !c.rbYou->isChecked());
        QCOMPARE(c.cbSolmerit->currentIndex(), 0);
        QVERIFY(c.cbSolmerit->isEnabled());
        // The entry for no loyalty comes first, which makes it the one selected by index 0 above;
        // the tiers follow from index 1 in the order of LoyaltyTiers.
        const QStringList items = QStringList{sNoLoyalty} + LoyaltyTiers;
        // The count is compared before the loop, because the loop alone would not notice extra
        // entries after the expected ones.
        QCOMPARE(c.cbSolmerit->count(), items.size());
        for (int i = 0; i < items.size(); ++i)
            QCOMPARE(c.cbSolmerit->itemText(i), items[i]);
        QCOMPARE(c.edtcurrency->text(), QString::fromUtf8(DefaultCurrencyText));
        QCOMPARE(c.edtuE->text(), QString::fromUtf8(DefaultUnitPriceText));
        QCOMPARE(c.edtGFT->text(), QString::fromUtf8(DefaultGiftPriceText));
    }

    void controlsShowTheirTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // The control's name serves both as the row's tag, shown when the row fails, and as the
        // value used to look the control up.
        const auto row = [](const char *name, const QString &text) {
            QTest::newRow(name) << QString::fromLatin1(name) << text;
        };
        row("btnBack", sBack);
        row("btnSettings", sSettings);
        row("Label1", sPartnerNameCaption);
        row("Label2", sPersonalVolumeCaption);
        row("Label11", sLoyaltyCaption);
        row("Label3", sSexCaption);
        row("Label4", sAddressCaption);
        row("rbFem", sFemale);
        row("rbMal", sMale);
        row("rbThou", sThou);
        row("rbYou", sYou);
        row("btnGenerate", sGenerate);
        row("btnCopy", sCopy);
        row("Label6", sCurrencyCaption);
        row("Label5", sUnitPriceCaption);
        row("Label7", sGiftPriceCaption);
        row("btnMessageText", sMessageTextButton);
        row("Label9", sSubscriptionHint);
        row("Label10", sCredit);
        row("btnInstagram", sSubscribe);
    }

    void controlsShowTheirTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        // The table mixes labels and buttons, whose text() methods share no base class, so the
        // lookup is by QObject and the cast below picks the right one.
        QObject *const control = window->findChild<QObject *>(name);
        QVERIFY(control);
        // A control that is not a label must be a button of some kind. QAbstractButton covers
        // push, tool and radio buttons alike.
        if (const auto *label = qobject_cast<QLabel *>(control))
            QCOMPARE(label->text(), text);
        else
            QCOMPARE(qobject_cast<QAbstractButton *>(control)->text(), text);
    }

    // Rectangles in window coordinates, at 384 x 567 and at 600 x 800.
    void dockedControlsKeepTheirSizesWhileFillsTakeTheChange_data()
    {
        QTest::addColumn<QString>("name");
        // The page index the control belongs to; the test makes that page current before it
        // measures.
        QTest::addColumn<int>("page");
        QTest::addColumn<QRect>("designed");
        QTest::addColumn<QRect>("resized");
        const auto row = [](const char *name, int page, QRect designed, QRect resized) {
            QTest::newRow(name) << QString::fromLatin1(name) << page << designed << resized;
        };
        // The window grows by 216 across and 233 down. What is docked right moves by 216, what is
        // docked at the bottom moves by 233, and fills grow: the tab control goes from 471 to 471
        // + 233 = 704 high, and the bottom bar starts at 48 + 704 = 752.
        row("TopToolBar", 0, {0, 0, 384, 48}, {0, 0, 600, 48});
        row("ToolBarLabel", 0, {0, 0, 384, 48}, {0, 0, 600, 48});
        row("TabControl", 0, {0, 48, 384, 471}, {0, 48, 600, 704});
        row("TabItem1", 0, {0, 48, 384, 471}, {0, 48, 600, 704});
        row("pnlTop", 0, {0, 48, 384, 195}, {0, 48, 600, 195});
        row("Panel2", 0, {0, 202, 384, 41}, {0, 202, 600, 41});
        // The two buttons share one row: btnCopy keeps its width of 193 and moves from 191 to 407,
        // and btnGenerate takes all of the change, 191 + 216 = 407.
        row("btnGenerate", 0, {0, 202, 191, 41}, {0, 202, 407, 41});
        row("btnCopy", 0, {191, 202, 193, 41}, {407, 202, 193, 41});
        row("pnlRight", 0, {199, 48, 185, 154}, {415, 48, 185, 154});
        // Neighbouring inputs overlap by a unit or so: edtName covers y 53 to 84 and edtPV starts
        // at 84. The radio buttons of a row likewise share two columns, 294 and 295.
        row("edtName", 0, {199, 53, 185, 32}, {415, 53, 185, 32});
        row("edtPV", 0, {199, 84, 185, 32}, {415, 84, 185, 32});
        row("cbSolmerit", 0, {199, 115, 185, 32}, {415, 115, 185, 32});
        row("Panel4", 0, {199, 144, 185, 27}, {415, 144, 185, 27});
        row("rbFem", 0, {199, 144, 97, 27}, {415, 144, 97, 27});
        row("rbMal", 0, {294, 144, 90, 27}, {510, 144, 90, 27});
        row("Panel3", 0, {199, 174, 185, 27}, {415, 174, 185, 27});
        row("rbThou", 0, {199, 174, 97, 27}, {415, 174, 97, 27});
        row("rbYou", 0, {294, 174, 90, 27}, {510, 174, 90, 27});
        row("mText", 0, {5, 243, 374, 276}, {5, 243, 590, 509});
        row("BottomToolBar", 0, {0, 519, 384, 48}, {0, 752, 600, 48});
        row("btnInstagram", 0, {0, 519, 384, 48}, {0, 752, 600, 48});
        row("TabItem2", 1, {0, 48, 384, 471}, {0, 48, 600, 704});
        row("Panel1", 1, {0, 48, 384, 471}, {0, 48, 600, 704});
        row("pnlOptionsTop", 1, {0, 48, 384, 105}, {0, 48, 600, 105});
        row("pnlOptionsRight", 1, {256, 48, 128, 105}, {472, 48, 128, 105});
        row("edtcurrency", 1, {256, 53, 128, 32}, {472, 53, 128, 32});
        row("edtuE", 1, {256, 83, 128, 32}, {472, 83, 128, 32});
        row("edtGFT", 1, {256, 113, 128, 32}, {472, 113, 128, 32});
        row("btnMessageText", 1, {5, 267, 374, 81}, {5, 500, 590, 81});
        // Label9 reaches down to 368 + 151 = 519 and so lies behind Label10 and Image1, which take
        // up its lower part.
        row("Label9", 1, {5, 368, 374, 151}, {5, 601, 590, 151});
        row("Label10", 1, {5, 464, 374, 22}, {5, 697, 590, 22});
        row("Image1", 1, {5, 486, 374, 33}, {5, 719, 590, 33});
    }

    void dockedControlsKeepTheirSizesWhileFillsTakeTheChange()
    {
        QFETCH(QString, name);
        QFETCH(int, page);
        QFETCH(QRect, designed);
        QFETCH(QRect, resized);
        // A stacked widget shows one page at a time, and the layout of a hidden page may not have
        // been brought up to date yet.
        named<QStackedWidget>("TabControl")->setCurrentIndex(page);
        const QWidget *const control = window->findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(inWindow(*window, *control), designed);
        window->resize(600, 800);
        // The resize may take effect only after some events, hence the retry. The two rectangles
        // differ in every row of the table, so the wait cannot end on the old layout.
        QTRY_COMPARE(inWindow(*window, *control), resized);
    }

    // Captions sit at x 8, level with their inputs, as wide as their text; they do not move.
    void captionsStayLevelWithTheirInputs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("y");
        QTest::newRow("Label1") << QStringLiteral("Label1") << 0 << 59;
        QTest::newRow("Label2") << QStringLiteral("Label2") << 0 << 89;
        QTest::newRow("Label11") << QStringLiteral("Label11") << 0 << 119;
        QTest::newRow("Label3") << QStringLiteral("Label3") << 0 << 149;
        QTest::newRow("Label4") << QStringLiteral("Label4") << 0 << 179;
        QTest::newRow("Label6") << QStringLiteral("Label6") << 1 << 59;
        QTest::newRow("Label5") << QStringLiteral("Label5") << 1 << 89;
        QTest::newRow("Label7") << QStringLiteral("Label7") << 1 << 119;
    }

    void captionsStayLevelWithTheirInputs()
    {
        QFETCH(QString, name);
        QFETCH(int, page);
        QFETCH(int, y);
        named<QStackedWidget>("TabControl")->setCurrentIndex(page);
        const auto *const caption = window->findChild<QLabel *>(name);
        QVERIFY(caption);
        // The width comes from the size hint because it depends on the font and the text; position
        // and height are fixed by the design.
        const QRect expected(8, y, caption->sizeHint().width(), 16);
        QCOMPARE(inWindow(*window, *caption), expected);
        QVERIFY2(caption->fontMetrics().height() <= 16, "the caption's font fits its 16 units");
        // right() is the last column inside, x + width - 1, so a caption starting at 8 may be at
        // most 191 wide. Inputs on the settings page start at 256, where this limit is stricter
        // than needed.
        QVERIFY(inWindow(*window, *caption).right() < 199); // clear of the input column
        window->resize(600, 800);
        // The caption should not move, so waiting on its rectangle would succeed at once and prove
        // nothing. The test waits for the window's size instead, then lets queued layout work run
        // before it compares.
        QTRY_COMPARE(window->size(), QSize(600, 800));
        RunQueuedEvents();
        QCOMPARE(inWindow(*window, *caption), expected);
    }

    // Back at the bar's left end, settings at its right end, both as high as the bar and
    // wide enough for their caption and picture.
    void toolButtonsSitAtTheEndsOfTheBar()
    {
        auto *const back = named<QToolButton>("btnBack");
        auto *const settings = named<QToolButton>("btnSettings");
        QVERIFY(back && settings);
        for (const QSize size : {QSize(384, 567), QSize(600, 800)}) {
            window->resize(size);
            // The settings button is the one that moves, to a last column of 383 and then 599, so
            // waiting for it also makes sure the bar has been laid out before the other checks.
            QTRY_COMPARE(inWindow(*window, *settings).right(), size.width() - 1);
            QCOMPARE(inWindow(*window, *back).topLeft(), QPoint(0, 0));
            QCOMPARE(back->height(), 48);
            QCOMPARE(settings->height(), 48);
            // The fixed minimum is the designed width; the size hint demands more when the font
            // makes the caption wider.
            QVERIFY(back->width() >= 65 && back->width() >= back->sizeHint().width());
            QVERIFY(settings->width() >= 90 && settings->width() >= settings->sizeHint().width());
        }
        QVERIFY(!settings->icon().isNull());
        QCOMPARE(settings->font().weight(), QFont::Normal);
    }

    // The texts page at the window's size, also at a large font: with a volume whose values make
    // long placeholder buttons, every control lies inside the window, whole, whichever text is
    // chosen, and the list shows whole rows.
    void theTextsPageFitsTheWindow_data()
    {
        QTest::addColumn<int>("pointSize"); // 0: the default font
        QTest::newRow("default font") << 0;
        QTest::newRow("14 pt") << 14;
    }

    void theTextsPageFitsTheWindow()
    {
        QFETCH(int, pointSize);
        const QFont defaultFont = QApplication::font();
        // A failed QVERIFY returns from the test at once. The guard puts the application font back
        // on that path too, so that later windows are not built with the large one.
        const auto restoreFont = qScopeGuard([&] { QApplication::setFont(defaultFont); });
        if (pointSize > 0) {
            // The window from init() goes first, so that the one measured here is built entirely
            // under the new font.
            window.reset();
            QFont font = defaultFont;
            font.setPointSize(pointSize);
            QApplication::setFont(font);
            window = ShowWindow();
            QVERIFY(window);
        }
        const Controls c(*window);
        QVERIFY(c.Complete());
        c.edtName->setText(QStringLiteral("Анна"));
        TypeText(c.edtPV, QStringLiteral("987654321"));
        c.TabControl->setCurrentIndex(1);
        named<QAbstractButton>("btnMessageText")->click();
        // The page is looked up anew on each try, with the null test first, so the wait also holds
        // while the page does not exist yet.
        QTRY_VERIFY(named("TabItem3") && named("TabItem3")->isVisible() &&
                    named("TabItem2")->isHidden());
        auto *const list = named<QListWidget>("lstTexts");
        QVERIFY(list);
        // With rows 20 high, a viewport of 100 leaves no remainder, while one of 110 would show
        // half a row.
        QCOMPARE(list->viewport()->height() % list->sizeHintForRow(0), 0);

        // At the default font the whole page shows at once; at a large font it scrolls down,
        // never sideways, and each control scrolled to lies whole inside the window.
        auto *const scroll = named<QScrollArea>("scrTexts");
        QVERIFY(scroll);
        const QRect inside = window->rect();
        for (int row = 0; row < list->count(); ++row) {
            list->setCurrentRow(row);
            // Choosing a row can change what the page shows; its layout has to settle before
            // anything is measured.
            RunQueuedEvents();
            const QString text = list->currentItem()->text();
            QVERIFY2(scroll->widget()->width() <= scroll->viewport()->width(), qPrintable(text));
            if (pointSize == 0)
                QVERIFY2(!scroll->verticalScrollBar()->isVisible(), qPrintable(text));
            // Counts the controls that pass the filter below, so that the loop cannot succeed by
            // examining next to nothing.
            int checked = 0;
            // The search goes to any depth and also returns helper widgets such as viewports and
            // scroll bars, which must lie inside the window as well.
            for (QWidget *const control : named("TabItem3")->findChildren<QWidget *>()) {
                // The scrolled content is checked above: as wide as the scroll area shows.
                if (!control->isVisibleTo(window.get()) || control == scroll->widget())
                    continue;
                ++checked;
                if (scroll->widget()->isAncestorOf(control)) {
                    // ensureVisible takes coordinates of the scrolled content, not of the window.
                    const QRect inContent(control->mapTo(scroll->widget(), QPoint(0, 0)),
                                          control->size());
                    // The margins reach from the centre past both edges. A control at y 300 and 40
                    // high has its centre at 319 and a margin of 21, so 298 to 340 is asked for,
                    // which covers its rows 300 to 339.
                    scroll->ensureVisible(inContent.center().x(), inContent.center().y(),
                                          inContent.width() / 2 + 1, inContent.height() / 2 + 1);
                }
                // Measured only after the scrolling, which moves the control within the window.
                const QRect place = inWindow(*window, *control);
                QVERIFY2(
                    inside.contains(place),
                    qPrintable(QStringLiteral("%1 (%2) at %3,%4 %5×%6, text «%7»")
                                   .arg(control->objectName(), control->metaObject()->className())
                                   .arg(place.x())
                                   .arg(place.y())
                                   .arg(place.width())
                                   .arg(place.height())
                                   .arg(text)));
                // A caption is whole: a button as wide as it needs, or as high where it wraps.
                const auto *const button = qobject_cast<const QAbstractButton *>(control);
                if (button && !button->text().isEmpty()) {
                    QVERIFY2(button->width() >= button->minimumSizeHint().width() &&
                                 button->height() >= (button->hasHeightForWidth()
                                                          ? button->heightForWidth(button->width())
                                                          : button->minimumSizeHint().height()),
                             qPrintable(button->text()));
                }
            }
            QVERIFY(checked > 10);
        }
        for (const char *const name :
             {"edtText", "btnResetText", "btnResetAll", "mPreview", "btnExport", "btnImport"})
            QVERIFY2(named(name)->isVisibleTo(window.get()), name);
    }

    void theUserClicksLandOnTheControlsDrawnThere()
    {
        const Controls c(*window);
        QVERIFY(c.Complete());
        const QList<const QWidget *> controls = {c.edtName, c.edtPV,  c.cbSolmerit,  c.rbFem,
                                                 c.rbMal,   c.rbThou, c.rbYou,       c.btnGenerate,
                                                 c.btnCopy, c.mText,  c.btnInstagram};
        for (const QWidget *const control : controls) {
            // childAt returns the deepest visible child, which for a text box is its viewport
            // rather than the box itself, so a descendant of the control counts as a hit. A null
            // result fails both conditions.
            const QWidget *const hit = window->childAt(CentreOf(*window, *control));
            QVERIFY2(hit == control || control->isAncestorOf(hit),
                     qPrintable(control->objectName()));
        }
    }

    void focusStartsOnThePageAndTabFollowsTheInputs()
    {
        // Without an active window there is no focus widget to compare or to send keys to.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(QApplication::focusWidget(), named("TabItem1"));
        // Only rbFem and rbThou appear: Tab enters a group of radio buttons at the checked one,
        // and these two are checked at the start.
        const QStringList order = {"edtName", "edtPV",       "cbSolmerit", "rbFem",
                                   "rbThou",  "btnGenerate", "btnCopy",    "mText"};
        for (const QString &name : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
        // The text box is editable, so Tab could have been typed into it. It has to move the focus
        // on instead, and the last check makes sure no tab character was left in the text.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("btnInstagram"));
        QCOMPARE(named<QPlainTextEdit>("mText")->toPlainText().contains(QLatin1Char('\t')), false);
    }

    void captionsNameTheirInputs_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("caption");
        QTest::newRow("name") << QStringLiteral("edtName") << sPartnerNameCaption;
        QTest::newRow("volume") << QStringLiteral("edtPV") << sPersonalVolumeCaption;
        QTest::newRow("loyalty") << QStringLiteral("cbSolmerit") << sLoyaltyCaption;
        // For the two radio rows the name belongs to the panel around the buttons, as the buttons
        // have texts of their own.
        QTest::newRow("sex") << QStringLiteral("Panel4") << sSexCaption;
        QTest::newRow("address") << QStringLiteral("Panel3") << sAddressCaption;
        QTest::newRow("currency") << QStringLiteral("edtcurrency") << sCurrencyCaption;
        QTest::newRow("unit price") << QStringLiteral("edtuE") << sUnitPriceCaption;
        QTest::newRow("gift price") << QStringLiteral("edtGFT") << sGiftPriceCaption;
    }

    void captionsNameTheirInputs()
    {
        QFETCH(QString, input);
        QFETCH(QString, caption);
        const QWidget *const control = window->findChild<QWidget *>(input);
        QVERIFY(control);
        QCOMPARE(control->accessibleName(), caption);
    }

    void panelsAndTheNameFieldShowTheirColours()
    {
        const Controls c(*window);
        QVERIFY(c.Complete());
        // grab() paints the window into a picture at its device pixel ratio, which is why each
        // lookup passes the scale.
        const QImage grab = window->grab().toImage();
        const qreal scale = window->devicePixelRatioF();
        const QColor fill(0xF0, 0xF0, 0xF0);
        const QColor border(0xCC, 0xCC, 0xCC);
        QCOMPARE(colourAt(grab, {150, 53}, scale), fill);    // input area left of the captions
        QCOMPARE(colourAt(grab, {0.2, 100}, scale), border); // its left edge
        QCOMPARE(colourAt(grab, {300, 172}, scale), fill);   // between the radio rows
        QCOMPARE(colourAt(grab, {380, 157}, scale), fill);   // right of "муж"
        QCOMPARE(colourAt(grab, {199 + 150, 53 + 16}, scale), QColor(Qt::white)); // name field

        // The first picture is a copy and does not change with the page, so the settings page
        // needs a grab of its own.
        c.TabControl->setCurrentIndex(1);
        const QImage settings = window->grab().toImage();
        QCOMPARE(colourAt(settings, {100, 200}, scale), fill);
        QCOMPARE(colourAt(settings, {383.8, 300}, scale), border); // right edge of Panel1
    }

    void aLockedSelectorIsDrawnDimmed()
    {
        const Controls c(*window);
        QVERIFY(c.Complete());
        const auto *const effect =
            qobject_cast<QGraphicsOpacityEffect *>(c.cbSolmerit->graphicsEffect());
        QVERIFY(effect);
        // The effect is attached from the start and only switched on and off, so an unlocked
        // selector is drawn without it.
        QVERIFY(!effect->isEnabled());
        QTest::keyClicks(c.edtPV, QStringLiteral("200"));
        QVERIFY(!c.cbSolmerit->isEnabled());
        QVERIFY(effect->isEnabled());
        QCOMPARE(effect->opacity(), 0.6);
        // Removing the last digit turns 200 into 20, which has to unlock the selector again.
        // Nothing waits here: the change must be complete when the key event returns.
        QTest::keyClick(c.edtPV, Qt::Key_Backspace);
        QVERIFY(c.cbSolmerit->isEnabled());
        QVERIFY(!effect->isEnabled());
    }

    void picturesAreDrawnSharpAtTheScreensScale()
    {
        const qreal scale = window->devicePixelRatioF();
        const QPixmap icon = window->windowIcon().pixmap(QSize(48, 48), scale);
        // The size is in device pixels: at scale 2 the icon must have 96 x 96 real pixels, not 48
        // x 48 stretched.
        QCOMPARE(icon.size(), QSize(48, 48) * scale);
        QVERIFY(greenShare(icon.toImage()) > 0.5);

        auto *const tools = window->findChild<TImageList *>(QStringLiteral("ImageList"));
        QVERIFY(tools);
        QCOMPARE(tools->Count(), 2); // the camera stays in the list
        for (int entry = 0; entry < tools->Count(); ++entry) {
            const QPixmap picture = tools->Bitmap(entry, QSizeF(16, 16), scale);
            // The size in pixels and the ratio are checked together: 32 x 32 pixels with a ratio
            // of 2 are drawn as 16 x 16 units, while a missing ratio would show the picture at
            // double size.
            QCOMPARE(picture.size(), QSize(16, 16) * scale);
            QCOMPARE(picture.devicePixelRatio(), scale);
        }
        QVERIFY(greenShare(tools->Bitmap(1, QSizeF(16, 16), scale).toImage()) > 0.3);
        // With two entries, index 2 is one past the end. It and the width of 0.4 below must each
        // give a null pixmap.
        QVERIFY(tools->Bitmap(2, QSizeF(16, 16), scale).isNull());
        QVERIFY(tools->Bitmap(1, QSizeF(0.4, 16), scale).isNull());

        const auto *const image = window->findChild<TImage *>(QStringLiteral("Image1"));
        QVERIFY(image);
        QCOMPARE(image->Bitmap().size(), QSize(144, 33) * scale);
        QCOMPARE(image->Bitmap().devicePixelRatio(), scale);
    }

    // The logo shows at its natural 144 x 33 in the middle of the information block's bottom.
    void theLogoIsCentredUnderTheCreditLine()
    {
        named<QStackedWidget>("TabControl")->setCurrentIndex(1);
        auto *const image = window->findChild<TImage *>(QStringLiteral("Image1"));
        QVERIFY(image);
        const qreal scale = window->devicePixelRatioF();
        // The control's place in device pixels, because it is used to cut the control out of the
        // grab.
        const QRect place(image->mapTo(window.get(), QPoint(0, 0)) * scale, image->size() * scale);
        // Without its last row: the page's bottom border runs there.
        const QImage grab = window->grab().toImage().copy(place.adjusted(0, 0, 0, -int(scale)));
        const QRect drawn = drawnArea(grab, QColor(0xF0, 0xF0, 0xF0));
        // Relative to the cut-out: the control is 374 wide, so the logo should start at (374 -
        // 144) / 2 = 115 and end at 259.
        const QRectF logo(QPointF((374 - 144) / 2.0, 0), QSizeF(144, 33));
        // If nothing is drawn, the area is null and sits at the origin, far left of 115, so this
        // check fails.
        QVERIFY2(QRectF(drawn.topLeft() / scale, drawn.size() / scale)
                     .adjusted(-1, -1, 1, 1)
                     .intersects(logo),
                 "the logo is drawn");
        // One unit of tolerance on every side allows for rounding between device pixels and layout
        // units.
        QVERIFY(logo.adjusted(-1, -1, 1, 1)
                    .contains(QRectF(drawn.topLeft() / scale, drawn.size() / scale)));
        QVERIFY(drawn.width() / scale > 130); // nearly its whole width has ink
    }
};

// Supplies main() with the application object that widgets need. The class is defined in a source
// file, so the moc output for its Q_OBJECT macro has to be included after it.
QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
