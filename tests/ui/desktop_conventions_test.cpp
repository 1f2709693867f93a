// What users expect of any desktop program: Qt's own menus in Russian like every other text,
// and Enter or the keypad's Enter pressing the focused button as Space does.
#include "QtTranslations.h"
#include "WindowTesting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QMenu>
#include <QSignalSpy>

namespace {

// The menu entries as the user reads them: no mnemonic marks, no shortcuts, no separators.
QStringList entriesOf(const QMenu &menu)
{
    QStringList entries;
    // Disabled entries are kept, so the list does not depend on what can be undone or pasted at
    // the moment. A text such as "&Копировать\tCtrl+C" becomes "Копировать": the part after the
    // tab goes first, then the mark.
    for (const QAction *const action : menu.actions()) {
        if (!action->isSeparator())
            entries << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    }
    return entries;
}

} // namespace

// Stands in for the browser, so that pressing the subscription button opens nothing.
class IgnoredPages : public QObject
{
    Q_OBJECT

public slots:
    // Nothing needs recording here, since the tests count the button's clicks and not the pages
    // opened.
    void open(const QUrl &) {}
};

class DesktopConventionsTest : public CalculatorWindowTest
{
    Q_OBJECT

    IgnoredPages browser;

private slots:
    void initTestCase()
    {
        // This runs before the first init(), so the translations are in place before any window is
        // created. If it fails, Qt Test runs none of the test functions.
        QVERIFY2(LoadQtTranslations(qApp), "Qt's Russian translations are installed");
        // The handler is a member and is set once, so it outlives each test function's window and
        // stays registered until cleanupTestCase().
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    }

    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    void init() { OpenWindow(); }

    void cleanup() { CloseWindow(); }

    void theVolumeFieldsMenuReadsRussian()
    {
        QTest::keyClicks(c->edtPV, QStringLiteral("260"));
        const QPoint centre = c->edtPV->rect().center();
        // The event goes straight to the field and carries the same point twice, in the field's
        // coordinates and in the screen's, where the menu is placed.
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, centre,
                                     c->edtPV->mapToGlobal(centre));
        QApplication::sendEvent(c->edtPV, &rightClick);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        auto *const menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // The entries are copied before the menu is closed, because closing may delete it. It is
        // closed before the comparison, so that a failed check does not leave a popup holding the
        // input.
        const QStringList entries = entriesOf(*menu);
        menu->close();
        QCOMPARE(entries, QStringList({"Отменить действие", "Повторить действие", "Вырезать",
                                       "Копировать", "Вставить", "Удалить", "Выделить всё"}));
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Each call adds two rows for a button, so the five calls below give ten. The keypad's
        // Enter differs in both key code and modifier, and a handler that accepts only Key_Return
        // or only an empty modifier set would fail its row.
        const auto rows = [](const char *button, int page) {
            const QString name = QString::fromLatin1(button);
            QTest::addRow("%s, Enter", button) << name << page << int(Qt::Key_Return) << 0;
            QTest::addRow("%s, keypad Enter", button)
                << name << page << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        };
        rows("btnGenerate", 0);
        rows("btnCopy", 0);
        rows("btnInstagram", 0);
        rows("btnSettings", 0);
        rows("btnBack", 1);
    }

    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, button);
        QFETCH(int, page);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        if (page == 1) {
            // The second page is reached through the settings button, as a user gets there, so the
            // back button is tried in its real state after the slide.
            window->findChild<QAbstractButton *>(QStringLiteral("btnSettings"))->click();
            const auto *const back = window->findChild<QWidget *>(QStringLiteral("btnBack"));
            QTRY_VERIFY(back->isVisible() && back->isEnabled()); // once the page has slid in
        }
        auto *const pressed = window->findChild<QAbstractButton *>(button);
        QVERIFY(pressed && pressed->isVisible());
        pressed->setFocus();
        // The spy is created after the page change and just before the key, so it counts that key
        // alone. Exactly one click is wanted: two would mean that the key was handled twice.
        QSignalSpy clicks(pressed, &QAbstractButton::clicked);
        QTest::keyClick(pressed, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(clicks.count(), 1);
    }

    void enterWithAModifierPressesNothing()
    {
        c->btnCopy->setFocus();
        QSignalSpy clicks(c->btnCopy, &QAbstractButton::clicked);
        // Both keys go to the same spy, so a click from either Ctrl+Enter or Alt+Enter makes the
        // count differ from 0.
        for (const Qt::KeyboardModifier modifier : {Qt::ControlModifier, Qt::AltModifier})
            QTest::keyClick(c->btnCopy, Qt::Key_Return, modifier);
        QCOMPARE(clicks.count(), 0);
    }

    void enterOnTheCalculateButtonShowsTheReport()
    {
        QTest::keyClicks(c->edtPV, QStringLiteral("260"));
        // Typing the volume has already put the report in the box. Without clearing it, the
        // comparison would pass even if Enter did nothing.
        c->mText->clear();
        c->btnGenerate->setFocus();
        QTest::keyClick(c->btnGenerate, Qt::Key_Return);
        QCOMPARE(BoxText(*c->mText), ExpectedReport(QStringLiteral("260"), 0));
    }
};

QTEST_MAIN(DesktopConventionsTest)
#include "desktop_conventions_test.moc"
