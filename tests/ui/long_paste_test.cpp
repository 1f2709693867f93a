// A paste far longer than a settings field holds: cut once to what the field holds, told at the
// field, and the window answers again at once.
#include "PasteLimit.h"
#include "WindowTesting.h"

#include <QApplication>
#include <QClipboard>
#include <QToolTip>

class LongPasteTest : public CalculatorWindowTest
{
    Q_OBJECT

private slots:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void aLongPasteIsCutOnceAndTold_data()
    {
        QTest::addColumn<QString>("field");
        for (const char *field : {"edtcurrency", "edtuE", "edtGFT"})
            QTest::newRow(field) << QString::fromLatin1(field);
    }

    void aLongPasteIsCutOnceAndTold()
    {
        QFETCH(QString, field);
        c->TabControl->setCurrentIndex(1);
        auto *const edit = window->findChild<QLineEdit *>(field);
        QVERIFY(edit);
        edit->setText(QStringLiteral("ab"));
        edit->setCursorPosition(1);
        QGuiApplication::clipboard()->setText(QString(2'000'000, u'7'));
        int edits = 0;
        connect(edit, &QLineEdit::textEdited, this, [&edits] { ++edits; });
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text().size(), edit->maxLength());
        QVERIFY(edit->text().startsWith(QStringLiteral("a7777")));
        QVERIFY(edit->text().endsWith(QStringLiteral("777b")));
        QCOMPARE(edits, 1);
        QCOMPARE(QToolTip::text(), QString::fromUtf8(sPasteCut).arg(edit->maxLength()));
    }

    void aShortPasteGoesInAsEver()
    {
        auto *const edit = window->findChild<QLineEdit *>("edtuE");
        edit->setText(QString());
        QGuiApplication::clipboard()->setText(QStringLiteral("12,5"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("12,5"));
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edit->text(), QString());
    }
};

QTEST_MAIN(LongPasteTest)
#include "long_paste_test.moc"
