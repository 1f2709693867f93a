// A paste or a drop far longer than a field holds, into each of the window's text fields and by
// each way a user pastes: cut once to what the field holds, told at the field, and the window
// answers again at once.
#include "PasteLimit.h"
#include "WindowTesting.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QToolTip>

namespace {

// The ways a user puts a text into a field; each pastes `text` at the field's cursor.
enum class Way { Keys, ContextMenu, MiddleClick, Drop };

// Where the field shows its cursor.
QPoint cursorPoint(const QLineEdit *field)
{
    return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
}

void pasteByContextMenu(QLineEdit *field)
{
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, cursorPoint(field),
                                field->mapToGlobal(cursorPoint(field)));
    QApplication::sendEvent(field, &menuEvent);
    auto *const menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // The menu item as the user finds it, by its text.
    const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
    QAction *pasteAction = nullptr;
    for (QAction *const action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) == pasteText)
            pasteAction = action;
    }
    QVERIFY(pasteAction);
    menu->close();
    pasteAction->trigger();
}

void dropOn(QLineEdit *field, const QString &text)
{
    QMimeData data;
    data.setText(text);
    const QPoint at = cursorPoint(field);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
    QVERIFY(drop.isAccepted());
}

void put(QLineEdit *field, Way way, const QString &text)
{
    QClipboard *const clipboard = QGuiApplication::clipboard();
    switch (way) {
    case Way::Keys:
        clipboard->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::ContextMenu:
        clipboard->setText(text);
        pasteByContextMenu(field);
        break;
    case Way::MiddleClick:
        clipboard->setText(text, QClipboard::Selection);
        QTest::mouseClick(field, Qt::MiddleButton, {}, cursorPoint(field));
        break;
    case Way::Drop: dropOn(field, text); break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Way)

class LongPasteTest : public CalculatorWindowTest
{
    Q_OBJECT

    // The field on its page, holding "ab" with the cursor between the two.
    QLineEdit *fieldReady(const QString &name)
    {
        auto *const field = window->findChild<QLineEdit *>(name);
        if (!field)
            return nullptr;
        const bool onSettingsPage =
            name != QLatin1String("edtName") && name != QLatin1String("edtPV");
        c->TabControl->setCurrentIndex(onSettingsPage ? 1 : 0);
        field->setText(QStringLiteral("ab"));
        field->setCursorPosition(1);
        return field;
    }

private slots:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void aLongPasteIsCutOnceAndTold_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<Way>("way");
        const std::pair<const char *, Way> ways[] = {{"keys", Way::Keys},
                                                     {"context menu", Way::ContextMenu},
                                                     {"middle click", Way::MiddleClick},
                                                     {"drop", Way::Drop}};
        for (const char *field : {"edtName", "edtPV", "edtcurrency", "edtuE", "edtGFT"}) {
            for (const auto &[wayName, way] : ways)
                QTest::addRow("%s, %s", field, wayName) << QString::fromLatin1(field) << way;
        }
    }

    void aLongPasteIsCutOnceAndTold()
    {
        QFETCH(QString, field);
        QFETCH(Way, way);
        if (way == Way::MiddleClick && !QGuiApplication::clipboard()->supportsSelection())
            QSKIP("this platform has no selection to paste with the middle button");
        QLineEdit *const edit = fieldReady(field);
        QVERIFY(edit);
        int edits = 0;
        connect(edit, &QLineEdit::textEdited, this, [&edits] { ++edits; });
        QToolTip::hideText();

        put(edit, way, QString(2'000'000, u'7'));
        QCOMPARE(edit->text().size(), edit->maxLength());
        QVERIFY(edit->text().startsWith(QStringLiteral("a7777")));
        QVERIFY(edit->text().endsWith(QStringLiteral("777b")));
        QCOMPARE(edit->cursorPosition(), edit->maxLength() - 1);
        QCOMPARE(edits, 1);
        QCOMPARE(QToolTip::text(), QString::fromUtf8(sPasteCut).arg(edit->maxLength()));
    }

    // The name keeps Qt's limit; ten megabytes are cut to it in one step, not character by
    // character (./dev bench times it).
    void tenMegabytesIntoTheNameAreCutToItsLimit()
    {
        QLineEdit *const edit = fieldReady(QStringLiteral("edtName"));
        QVERIFY(edit);
        QCOMPARE(edit->maxLength(), 32767);
        put(edit, Way::Keys, QString(10'000'000, u'Я'));
        QCOMPARE(edit->text().size(), 32767);
        QCOMPARE(QToolTip::text(), QString::fromUtf8(sPasteCut).arg(32767));
    }

    void aShortPasteOrDropGoesInAsEver_data()
    {
        QTest::addColumn<Way>("way");
        QTest::newRow("keys") << Way::Keys;
        QTest::newRow("drop") << Way::Drop;
    }

    void aShortPasteOrDropGoesInAsEver()
    {
        QFETCH(Way, way);
        auto *const edit = window->findChild<QLineEdit *>("edtuE");
        edit->setText(QString());
        put(edit, way, QStringLiteral("12,5"));
        QCOMPARE(edit->text(), QStringLiteral("12,5"));
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edit->text(), QString());
    }
};

QTEST_MAIN(LongPasteTest)
#include "long_paste_test.moc"
