// Moving between the calculator and the settings page: the buttons and back keys, the slide and
// its direction, what a slide refuses, and the title bar that follows the page shown; the team
// page one click from the calculator page; every page of the shared page table opening from its
// button.
#include "SharedTexts.h"
#include "TabControl.h"
#include "WindowPages.h"
#include "WindowTesting.h"
#include "WindowWaits.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

namespace {

const QString settingsCaption = QStringLiteral("Caption Tab Item #2");

// How a page change is asked for: a click on a button, or a key.
struct Press {
    QString button;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;

    static Press Click(const char *button) { return {QLatin1String(button)}; }
    static Press Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return {QString(), key, modifiers};
    }
};

} // namespace

Q_DECLARE_METATYPE(Press)

class PageNavigationTest : public QObject
{
    Q_OBJECT

    TemporarySettingsFolder settings;
    std::unique_ptr<TIncomeCalc> window;
    TTabControl *TabControl = nullptr;
    QWidget *TabItem1 = nullptr;
    QWidget *TabItem2 = nullptr;
    QToolButton *btnBack = nullptr;
    QToolButton *btnSettings = nullptr;
    QLabel *ToolBarLabel = nullptr;
    QAction *TitleAction = nullptr;
    QAction *NextTabAction1 = nullptr;
    QAction *PreviousTabAction1 = nullptr;

    template <typename Control = QWidget> Control *named(const char *name) const
    {
        return window->findChild<Control *>(QLatin1String(name));
    }

    QWidget *page(int index) const { return index == 0 ? TabItem1 : TabItem2; }

    void press(const Press &how)
    {
        if (!how.button.isEmpty()) {
            const auto *const button = window->findChild<QWidget *>(how.button);
            ClickAt(*window, CentreOf(*window, *button));
        } else {
            QTest::keyClick(window->windowHandle(), how.key, how.modifiers);
        }
    }

    // The page alone on screen, in its place: no slide is running.
    bool onlyShown(const QWidget *shown) const
    {
        const QWidget *const other = shown == TabItem1 ? TabItem2 : TabItem1;
        return TabControl->currentWidget() == shown && shown->isVisible() && !other->isVisible() &&
               shown->pos() == QPoint(0, 0);
    }

    bool titleUpdated() { return WaitForTitleUpdates(*window); }

    // The settings page current, with the bar already in step.
    bool onSettingsPage()
    {
        TabControl->setCurrentIndex(1);
        return titleUpdated() && btnBack->isVisible() && btnBack->isEnabled();
    }

    // A button clicked in its middle, once it is shown, enabled and no slide runs.
    void clickOn(const char *name)
    {
        QWidget *const button = named(name);
        QTRY_VERIFY(button->isVisible() && button->isEnabled() && !TabControl->Sliding());
        ClickAt(*window, CentreOf(*window, *button));
    }

    // The settings page's link to the texts page, clicked on its text.
    void openTextsPage() { clickOnLink("btnMessageText"); }

    void clickOnLink(const char *name)
    {
        QWidget *const link = named(name);
        QTRY_VERIFY(link->isVisible() && !TabControl->Sliding());
        const QPoint onText(link->width() / 2,
                            link->height() - link->fontMetrics().height() / 2 - 3);
        ClickAt(*window, link->mapTo(window.get(), onText));
    }

    // From the calculator page to the row's page: on to the page its button is on, where the
    // button shows the row's text and hint, and a click on it.
    void openFromItsButton(const TPageRow &row)
    {
        const QByteArray name = row.Button.Name.toUtf8();
        if (row.Before != TabItem1->objectName())
            clickOn("btnSettings");
        QTRY_VERIFY(TabControl->currentWidget() == named(row.Before.toUtf8()) &&
                    !TabControl->Sliding());
        QVERIFY(titleUpdated());
        const auto *const button = named<QAbstractButton>(name);
        QVERIFY2(button && button->isVisible(), name);
        QCOMPARE(button->text(), row.Button.Text);
        QCOMPARE(button->toolTip(), row.Button.Hint);
        if (row.Button.Look == TButtonLook::Link)
            clickOnLink(name);
        else
            clickOn(name);
        QTRY_VERIFY(TabControl->currentWidget()->objectName() == row.Page &&
                    !TabControl->Sliding());
    }

    // The way back from the row's page: to the page its button is on, then to the calculator.
    void backToTheCalculator(const TPageRow &row)
    {
        clickOn("btnBack");
        QTRY_VERIFY(TabControl->currentWidget() == named(row.Before.toUtf8()) &&
                    !TabControl->Sliding());
        if (row.Before != TabItem1->objectName())
            clickOn("btnBack");
        QTRY_VERIFY(onlyShown(TabItem1));
    }

private slots:
    void init()
    {
        window = ShowWindowWithCurrentStore();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        TabControl = named<TTabControl>("TabControl");
        TabItem1 = named("TabItem1");
        TabItem2 = named("TabItem2");
        btnBack = named<QToolButton>("btnBack");
        btnSettings = named<QToolButton>("btnSettings");
        ToolBarLabel = named<QLabel>("ToolBarLabel");
        TitleAction = named<QAction>("TitleAction");
        NextTabAction1 = named<QAction>("NextTabAction1");
        PreviousTabAction1 = named<QAction>("PreviousTabAction1");
        QVERIFY(TabControl && TabItem1 && TabItem2 && btnBack && btnSettings && ToolBarLabel &&
                TitleAction && NextTabAction1 && PreviousTabAction1);
    }

    void cleanup() { window.reset(); }

    void theWindowOpensOnTheCalculatorPageWithItsBar()
    {
        // Right from the first frame, before any title update has run.
        const TIncomeCalc created(russianFormat);
        QVERIFY(created.findChild<QWidget *>(QStringLiteral("btnBack"))->isHidden());
        QVERIFY(!created.findChild<QWidget *>(QStringLiteral("btnSettings"))->isHidden());

        QVERIFY(onlyShown(TabItem1));
        QVERIFY(btnSettings->isVisible());
        QVERIFY(!btnBack->isVisible());
        QCOMPARE(ToolBarLabel->text(), sToolBarTitle);
    }

    // After the clicks and the next title update.
    void theBarFollowsThePage_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("page");
        QTest::newRow("at start") << QStringList() << 0;
        QTest::newRow("Настройки") << QStringList{"btnSettings"} << 1;
        QTest::newRow("Настройки, Назад") << QStringList{"btnSettings", "btnBack"} << 0;
        QTest::newRow("Настройки, Назад, Настройки")
            << QStringList{"btnSettings", "btnBack", "btnSettings"} << 1;
    }

    void theBarFollowsThePage()
    {
        QFETCH(QStringList, clicks);
        QFETCH(int, page);
        for (const QString &name : clicks) {
            const auto *const button = window->findChild<QToolButton *>(name);
            QTRY_VERIFY(button->isVisible() && button->isEnabled());
            ClickAt(*window, CentreOf(*window, *button));
            QTRY_VERIFY(onlyShown(name == QStringLiteral("btnSettings") ? TabItem2 : TabItem1));
        }
        QVERIFY(titleUpdated());

        const bool mainPage = page == 0;
        QVERIFY(onlyShown(this->page(page)));
        QCOMPARE(btnBack->isVisible(), !mainPage);
        QCOMPARE(btnSettings->isVisible(), mainPage);
        QCOMPARE(ToolBarLabel->text(), mainPage ? sToolBarTitle : QString());
        QCOMPARE(TitleAction->text(), mainPage ? QString() : settingsCaption);
        // The bar keeps texts of its own; the action's text shows nowhere.
        QCOMPARE(btnBack->text(), sBack);
        QCOMPARE(btnSettings->text(), sSettings);
        QVERIFY(!btnSettings->icon().isNull());
        if (!mainPage) // the style's back arrow, read when the button is first drawn
            QCOMPARE(btnBack->icon().pixmap(16).toImage(),
                     btnBack->style()
                         ->standardIcon(QStyle::SP_ArrowBack, nullptr, btnBack)
                         .pixmap(16)
                         .toImage());
        QCOMPARE(btnSettings->isEnabled(), mainPage);
        QCOMPARE(btnBack->isEnabled(), !mainPage);
    }

    // The new page comes in from the right going to the settings and from the left going back,
    // side by side with the old one, linearly over 0.3 s; it is the current page at once.
    void theNewPageSlidesInFromItsSide_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<Press>("how");
        QTest::addColumn<int>("side");
        QTest::newRow("Настройки") << 0 << Press::Click("btnSettings") << +1;
        QTest::newRow("Назад") << 1 << Press::Click("btnBack") << -1;
        QTest::newRow("back key") << 1 << Press::Key(Qt::Key_Back) << -1;
        QTest::newRow("Escape") << 1 << Press::Key(Qt::Key_Escape) << -1;
    }

    void theNewPageSlidesInFromItsSide()
    {
        QFETCH(int, from);
        QFETCH(Press, how);
        QFETCH(int, side);
        if (from == 1)
            QVERIFY(onSettingsPage());
        QWidget *const leaving = page(from);
        QWidget *const entering = page(1 - from);
        const int width = TabControl->width();

        QElapsedTimer clock;
        clock.start();
        press(how);
        QCOMPARE(TabControl->currentWidget(), entering);
        QVERIFY2(side * entering->x() > width * 3 / 4 && side * entering->x() <= width,
                 "the new page starts just outside, on its side");

        int lastOffset = width;
        int midway = 0;
        while (leaving->isVisible() && clock.elapsed() < 5000) {
            const double elapsed = clock.elapsed();
            const int offset = side * entering->x();
            QCOMPARE(leaving->x(), entering->x() - side * width);
            QCOMPARE(entering->y(), 0);
            QVERIFY2(offset <= lastOffset, "the page moves one way only");
            QVERIFY2(offset > 0, "the page arrives only when the slide ends");
            // Linear: never ahead of the clock. How far behind it a frame comes depends on the
            // machine's load, so that is left to the benchmarks.
            const double travelled = 1.0 - double(offset) / width;
            QVERIFY2(travelled <= elapsed / 300 + 0.05, qPrintable(QString::number(elapsed)));
            if (offset < width * 3 / 4 && offset > width / 4)
                ++midway;
            lastOffset = offset;
            QTest::qWait(5);
        }
        QVERIFY(clock.elapsed() >= 300);
        QVERIFY(midway > 0);
        QVERIFY(onlyShown(entering));
    }

    // Presses and clicks while a slide runs, before and after the bar follows the new page.
    void aSlideTakesNoFurtherPageChange_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<Press>("how");
        QTest::newRow("going to the settings") << 0 << Press::Click("btnSettings");
        QTest::newRow("going back") << 1 << Press::Click("btnBack");
    }

    void aSlideTakesNoFurtherPageChange()
    {
        QFETCH(int, from);
        QFETCH(Press, how);
        if (from == 1)
            QVERIFY(onSettingsPage());
        QWidget *const entering = page(1 - from);
        const QList<Press> attempts = {Press::Click("btnSettings"), Press::Click("btnBack"),
                                       Press::Key(Qt::Key_Back), Press::Key(Qt::Key_Escape)};

        press(how);
        const QWidget *const leaving = page(from);
        const int side = entering->x() > 0 ? 1 : -1;
        int offset = side * entering->x();
        int pressedDuringTheSlide = 0;
        for (const bool barInStep : {false, true}) {
            if (barInStep) {
                window->TitleActionUpdate(TitleAction); // the bar shows the new page's button
                QVERIFY(btnBack->isVisible() != btnSettings->isVisible());
            }
            for (const Press &attempt : attempts) {
                // Pressing lets the slide go on; on a busy machine it may end meanwhile.
                if (!leaving->isVisible())
                    break;
                QVERIFY(!NextTabAction1->isEnabled() && !PreviousTabAction1->isEnabled());
                QVERIFY(!btnBack->isEnabled() && !btnSettings->isEnabled());
                press(attempt);
                ++pressedDuringTheSlide;
                QCOMPARE(TabControl->currentWidget(), entering);
                if (leaving->isVisible()) {
                    QVERIFY2(side * entering->x() <= offset, "the slide goes on, not again");
                    offset = side * entering->x();
                }
            }
        }
        if (pressedDuringTheSlide < 2 * attempts.size())
            QSKIP("the slide ended before every press was made: the machine is too busy");

        QTRY_VERIFY(onlyShown(entering));
        // Whatever the presses queued has run once the bar has followed twice more.
        QSignalSpy slides(TabControl, SIGNAL(slidingChanged()));
        QVERIFY(WaitForTitleUpdates(*window, 2));
        QCOMPARE(slides.size(), 0);
        QVERIFY2(onlyShown(entering), "nothing started after the slide");
    }

    // The back key and Escape go back from the settings page only, and only without modifiers.
    void theBackKeys_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<Press>("how");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("to");
        const std::pair<Qt::Key, const char *> keys[] = {{Qt::Key_Back, "back key"},
                                                         {Qt::Key_Escape, "Escape"}};
        const std::pair<Qt::KeyboardModifiers, const char *> modifiers[] = {
            {Qt::NoModifier, ""},
            {Qt::ShiftModifier, " with Shift"},
            {Qt::ControlModifier, " with Ctrl"},
            {Qt::AltModifier, " with Alt"}};
        for (const auto &[key, keyName] : keys) {
            for (const auto &[modifier, modifierName] : modifiers) {
                for (const int from : {0, 1}) {
                    const QString name =
                        QStringLiteral("%1%2 on the %3 page")
                            .arg(keyName, modifierName, from == 0 ? "calculator" : "settings");
                    const int to = from == 1 && modifier == Qt::NoModifier ? 0 : from;
                    QTest::newRow(qPrintable(name))
                        << from << Press::Key(key, modifier) << QString() << to;
                }
            }
            QTest::newRow(qPrintable(QStringLiteral("%1 in a settings field").arg(keyName)))
                << 1 << Press::Key(key) << QStringLiteral("edtcurrency") << 0;
            QTest::newRow(qPrintable(QStringLiteral("%1 in the volume field").arg(keyName)))
                << 0 << Press::Key(key) << QStringLiteral("edtPV") << 0;
        }
    }

    void theBackKeys()
    {
        QFETCH(int, from);
        QFETCH(Press, how);
        QFETCH(QString, focus);
        QFETCH(int, to);
        if (from == 1)
            QVERIFY(onSettingsPage());
        if (!focus.isEmpty()) {
            auto *const field = window->findChild<QLineEdit *>(focus);
            ClickAt(*window, CentreOf(*window, *field));
            QTRY_VERIFY(field->hasFocus());
        }
        QSignalSpy slides(TabControl, SIGNAL(slidingChanged()));
        press(how);
        QCOMPARE(TabControl->currentWidget(), page(to));
        QTRY_VERIFY(onlyShown(page(to)));
        // One slide, begun and ended, where the page changes; none where it stays.
        RunQueuedEvents();
        QCOMPARE(slides.size(), to == from ? 0 : 2);
        QVERIFY(onlyShown(page(to)));
    }

    // Neither page has a page beyond it: the action that would lead there stays disabled and
    // does nothing when run.
    void thereIsNoWrapAround_data()
    {
        QTest::addColumn<int>("from");
        QTest::newRow("calculator page") << 0;
        QTest::newRow("settings page") << 1;
    }

    void thereIsNoWrapAround()
    {
        QFETCH(int, from);
        if (from == 1)
            QVERIFY(onSettingsPage());
        QAction *const onward = from == 0 ? PreviousTabAction1 : NextTabAction1;
        QAction *const toOther = from == 0 ? NextTabAction1 : PreviousTabAction1;
        QVERIFY(!onward->isEnabled());
        QVERIFY(toOther->isEnabled());
        QSignalSpy slides(TabControl, SIGNAL(slidingChanged()));
        onward->trigger();
        RunQueuedEvents();
        QCOMPARE(slides.size(), 0);
        QVERIFY(onlyShown(page(from)));
        QCOMPARE((from == 0 ? btnBack : btnSettings)->isVisible(), false);
    }

    // Run by anything but an action, the title update changes nothing and saves nothing.
    void aTitleUpdateFromSomethingElseDoesNothing()
    {
        const QByteArray defaults = "[General]\nCurrency=руб\nGFT=42\nUE=42\n";
        QTRY_COMPARE(settings.FileText().value_or("<no file>"), defaults);
        QVERIFY(titleUpdated());
        const FileStamp stored = FileStamp::Of(settings.FilePath());

        // Nothing runs the update between these lines and the checks below.
        TabControl->setCurrentIndex(1);
        window->findChild<QLineEdit *>(QStringLiteral("edtuE"))->setText(QStringLiteral("7"));
        TitleAction->setText(QStringLiteral("unchanged"));
        const QList<QObject *> senders = {btnBack, window.get(), nullptr};
        for (QObject *const sender : senders)
            window->TitleActionUpdate(sender);
        QVERIFY(!btnBack->isVisible());
        QVERIFY(btnSettings->isVisible());
        QCOMPARE(ToolBarLabel->text(), sToolBarTitle);
        QCOMPARE(TitleAction->text(), QStringLiteral("unchanged"));
        QCOMPARE(FileStamp::Of(settings.FilePath()), stored);

        window->TitleActionUpdate(TitleAction);
        QVERIFY(btnBack->isVisible());
        QCOMPARE(ToolBarLabel->text(), QString());
        QCOMPARE(TitleAction->text(), settingsCaption);
        QCOMPARE(settings.FileText().value_or("<no file>"),
                 QByteArray("[General]\nCurrency=руб\nGFT=42\nUE=7\n"));
    }

    // "Команда" leads from the calculator page to the team page in one click, and its way back
    // leads to the calculator page, however many pages were opened before; the texts page's way
    // back still leads to the settings page.
    void theTeamPageIsOneClickFromTheCalculator_data()
    {
        QTest::addColumn<bool>("textsPageFirst");
        QTest::addColumn<Press>("back");
        QTest::newRow("Назад") << false << Press::Click("btnBack");
        QTest::newRow("Escape") << false << Press::Key(Qt::Key_Escape);
        QTest::newRow("Назад, the texts page opened before") << true << Press::Click("btnBack");
    }

    void theTeamPageIsOneClickFromTheCalculator()
    {
        QFETCH(bool, textsPageFirst);
        QFETCH(Press, back);
        if (textsPageFirst) {
            clickOn("btnSettings");
            openTextsPage();
            QTRY_COMPARE(TabControl->currentWidget(), named("TabItem3"));
            clickOn("btnBack");
            clickOn("btnBack");
            QTRY_VERIFY(onlyShown(TabItem1));
        }
        clickOn("btnTeam");
        QWidget *const team = named("TabItem4");
        QVERIFY(team);
        QTRY_VERIFY(TabControl->currentWidget() == team && !TabControl->Sliding());
        QVERIFY(titleUpdated());
        QCOMPARE(TitleAction->text(), sTeam);
        QVERIFY(btnBack->isVisible());
        QVERIFY(!btnSettings->isVisible() && !named("btnTeam")->isVisible());

        press(back);
        QTRY_VERIFY(onlyShown(TabItem1));
        QVERIFY(titleUpdated());
        QVERIFY(named("btnTeam")->isVisible());
        if (textsPageFirst) {
            clickOn("btnSettings");
            openTextsPage();
            QTRY_VERIFY(TabControl->currentWidget() == named("TabItem3") && !TabControl->Sliding());
            clickOn("btnBack");
            QTRY_VERIFY(onlyShown(TabItem2));
        }
    }

    // The pages stand side by side in the shared table's order whichever was opened first, so
    // each slides in from the same side every time: here they are opened last row first.
    void thePagesStandInTheSharedOrder()
    {
        for (auto row = Pages.crbegin(); row != Pages.crend(); ++row) {
            if (row->Button.Look == TButtonLook::None)
                continue;
            openFromItsButton(*row);
            backToTheCalculator(*row);
            if (QTest::currentTestFailed())
                return;
        }
        QStringList order;
        for (int index = 0; index < TabControl->count(); ++index)
            order << TabControl->widget(index)->objectName();
        QCOMPARE(order, PageOrder);
    }

    // Each page the window builds on first use opens from the button its row in the shared table
    // gives, on the page the row names, and its way back leads there again.
    void everyPageOfTheTableOpensFromItsButton()
    {
        for (const TPageRow &row : Pages) {
            if (row.Button.Look == TButtonLook::None)
                continue;
            const auto *const button = named<QAbstractButton>(row.Button.Name.toUtf8());
            openFromItsButton(row);
            if (QTest::currentTestFailed())
                return;
            QVERIFY(titleUpdated());
            QCOMPARE(TitleAction->text(), row.Title);
            QCOMPARE(TabControl->currentWidget()->accessibleName(), row.Title);
            QVERIFY(!button->isVisible());
            backToTheCalculator(row);
        }
    }

    // A file dropped on the window is read as a team table, on the team page: from the
    // calculator page, and onto the team page itself, over its list or its message. Delivered
    // like a real drop: the window finds the control under the pointer that takes drops.
    void aTableDroppedOnTheWindowOpensOnTheTeamPage_data()
    {
        QTest::addColumn<bool>("teamPageShown");
        QTest::addColumn<QString>("over");
        QTest::newRow("the calculator page") << false << QStringLiteral("Label2");
        QTest::newRow("the team page's list") << true << QStringLiteral("lstTeam");
        QTest::newRow("the team page's message") << true << QStringLiteral("mTeamMessage");
    }

    void aTableDroppedOnTheWindowOpensOnTheTeamPage()
    {
        QFETCH(bool, teamPageShown);
        QFETCH(QString, over);
        if (teamPageShown) {
            clickOn("btnTeam");
            QTRY_VERIFY(TabControl->currentWidget() == named("TabItem4") && !TabControl->Sliding());
        }
        QTemporaryDir files;
        const QString path = files.filePath(QStringLiteral("team.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Имя;ЛО\r\nАнна;120\r\nБорис;760\r\n");
        file.close();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QWidget *const target = window->findChild<QWidget *>(over);
        QVERIFY(target && target->isVisible());
        const QPoint at = CentreOf(*window, *target);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window->windowHandle(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window->windowHandle(), &drop);
        QVERIFY(drop.isAccepted());
        QTRY_VERIFY(TabControl->currentWidget() == named("TabItem4"));
        const QAbstractItemModel *const partners = named<QAbstractItemView>("lstTeam")->model();
        QCOMPARE(partners->rowCount(), 2);
        QVERIFY(
            partners->index(0, 0).data().toString().startsWith(QStringLiteral("Анна — 120 PV")));
        QVERIFY(
            partners->index(1, 0).data().toString().startsWith(QStringLiteral("Борис — 760 PV")));
    }
};

QTEST_MAIN(PageNavigationTest)
#include "page_navigation_test.moc"
