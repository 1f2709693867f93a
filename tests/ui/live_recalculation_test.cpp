// The report following the user: every edit of the volume, every change of sex, address or
// tier recalculates at once, and the loyalty selector is preset and locked by the volume.
#include "SharedTexts.h"
#include "WindowTesting.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>

class LiveRecalculationTest : public CalculatorWindowTest
{
    Q_OBJECT

    std::unique_ptr<ReportBoxLog> log;

    // The selector's state and the report after an action.
    void verifySelector(int index, const QString &item0, bool enabled)
    {
        QCOMPARE(c->cbSolmerit->currentIndex(), index);
        QCOMPARE(c->cbSolmerit->itemText(0), item0);
        QCOMPARE(c->cbSolmerit->isEnabled(), enabled);
        QCOMPARE(c->cbSolmerit->count(), 5);
    }

    void verifyRuns(int runs, const QString &report)
    {
        QCOMPARE(log->Runs(), runs);
        for (const QString &shown : log->Reports())
            QCOMPARE(shown, report);
        QCOMPARE(BoxText(*c->mText), report);
    }

private slots:
    void init()
    {
        OpenWindow();
        if (QTest::currentTestFailed())
            return;
        log = std::make_unique<ReportBoxLog>(c->mText);
        c->edtPV->setFocus();
    }

    void cleanup()
    {
        log.reset();
        CloseWindow();
    }

    void theSelectorFollowsTheVolume_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("item0");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("not a number") << "abc" << 0 << sNoLoyalty << true;
        QTest::newRow("negative") << "-300" << 0 << sNoLoyalty << true;
        QTest::newRow("zero") << "0" << 0 << sNoLoyalty << true;
        QTest::newRow("just below 25") << "24.99" << 0 << sNoLoyalty << true;
        QTest::newRow("25") << "25" << 1 << sNoLoyalty << true;
        QTest::newRow("comma decimal") << "25,5" << 1 << sNoLoyalty << true;
        QTest::newRow("just below 200") << "199.99" << 1 << sNoLoyalty << true;
        QTest::newRow("200") << "200" << 0 << sNoLoyaltyFrom200 << false;
        QTest::newRow("260") << "260" << 0 << sNoLoyaltyFrom200 << false;
        QTest::newRow("overflowing exponent") << "1e400" << 0 << sNoLoyaltyFrom200 << false;
    }

    void theSelectorFollowsTheVolume()
    {
        QFETCH(QString, typed);
        QFETCH(int, index);
        QFETCH(QString, item0);
        QFETCH(bool, enabled);
        QTest::keyClicks(c->edtPV, typed);
        verifySelector(index, item0, enabled);
        QCOMPARE(BoxText(*c->mText), ExpectedReport(typed, index));
    }

    void clearingTheFieldAsksForAVolume()
    {
        QTest::keyClicks(c->edtPV, QStringLiteral("30"));
        log->Clear();
        QTest::keyClick(c->edtPV, Qt::Key_Backspace);
        QTest::keyClick(c->edtPV, Qt::Key_Backspace);
        verifySelector(0, sNoLoyalty, true);
        QCOMPARE(BoxText(*c->mText), QStringLiteral("Введите корректное количество PV"));
        QCOMPARE(log->Runs(), 3); // 3 -> index 0 runs twice, "" once
    }

    // Typing 250 and deleting back to 2, one key at a time.
    void eachKeyRecalculatesOnceOrTwice()
    {
        struct Step {
            Qt::Key key;
            const char *text;
            int index;
            QString item0;
            bool enabled;
            int runs;
        };
        const Step steps[] = {
            {Qt::Key_2, "2", 0, sNoLoyalty, true, 1},
            {Qt::Key_5, "25", 1, sNoLoyalty, true, 2},
            {Qt::Key_0, "250", 0, sNoLoyaltyFrom200, false, 2},
            {Qt::Key_Backspace, "25", 1, sNoLoyaltyFrom200, true, 2},
            {Qt::Key_Backspace, "2", 0, sNoLoyalty, true, 2},
        };
        for (const Step &step : steps) {
            log->Clear();
            QTest::keyClick(c->edtPV, step.key);
            QCOMPARE(c->edtPV->text(), QLatin1String(step.text));
            verifySelector(step.index, step.item0, step.enabled);
            verifyRuns(step.runs, ExpectedReport(QLatin1String(step.text), step.index));
        }
    }

    void aPickedTierLastsOnlyUntilTheNextEdit()
    {
        QTest::keyClicks(c->edtPV, QStringLiteral("120"));
        c->cbSolmerit->setFocus();
        for (const int tier : {2, 3}) {
            log->Clear();
            QTest::keyClick(c->cbSolmerit, Qt::Key_Down);
            QCOMPARE(c->cbSolmerit->currentIndex(), tier);
            verifyRuns(1, ExpectedReport(QStringLiteral("120"), tier));
        }

        c->edtPV->setFocus();
        log->Clear();
        QTest::keyClick(c->edtPV, Qt::Key_Backspace);
        verifySelector(0, sNoLoyalty, true);
        verifyRuns(2, ExpectedReport(QStringLiteral("12"), 0));

        log->Clear();
        QTest::keyClick(c->edtPV, Qt::Key_0);
        verifySelector(1, sNoLoyalty, true);
        verifyRuns(2, ExpectedReport(QStringLiteral("120"), 1));
    }

    void aLockedSelectorIgnoresTheUserAndStaysLocked()
    {
        QTest::keyClicks(c->edtPV, QStringLiteral("250"));
        log->Clear();
        ClickAt(*window, CentreOf(*window, *c->cbSolmerit));
        QTest::keyClick(c->cbSolmerit, Qt::Key_Down);
        QTest::keyClick(c->cbSolmerit, Qt::Key_Up);
        QVERIFY(!c->cbSolmerit->view()->isVisible());
        verifySelector(0, sNoLoyaltyFrom200, false);
        QCOMPARE(log->Runs(), 0);

        c->edtPV->setFocus();
        QTest::keyClick(c->edtPV, Qt::Key_0);
        verifySelector(0, sNoLoyaltyFrom200, false);
        verifyRuns(1, ExpectedReport(QStringLiteral("2500"), 0));
    }

    void pastingAndCuttingRecalculateLikeTyping_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("runs");
        QTest::newRow("Ctrl+V") << "" << QKeySequence(Qt::CTRL | Qt::Key_V) << "150" << 1 << 2;
        QTest::newRow("Shift+Insert")
            << "" << QKeySequence(Qt::SHIFT | Qt::Key_Insert) << "150" << 1 << 2;
        QTest::newRow("Ctrl+X") << "150" << QKeySequence(Qt::CTRL | Qt::Key_X) << "" << 0 << 2;
        QTest::newRow("Shift+Delete")
            << "150" << QKeySequence(Qt::SHIFT | Qt::Key_Delete) << "" << 0 << 2;
        QTest::newRow("Ctrl+Z") << "150" << QKeySequence(Qt::CTRL | Qt::Key_Z) << "" << 0 << 2;
    }

    void pastingAndCuttingRecalculateLikeTyping()
    {
        QFETCH(QString, before);
        QFETCH(QKeySequence, keys);
        QFETCH(QString, after);
        QFETCH(int, index);
        QFETCH(int, runs);
        QGuiApplication::clipboard()->setText(QStringLiteral("150"));
        QTest::keyClicks(c->edtPV, before);
        if (!before.isEmpty() && keys != QKeySequence(Qt::CTRL | Qt::Key_Z))
            c->edtPV->selectAll();
        log->Clear();
        QTest::keySequence(c->edtPV, keys);
        QCOMPARE(c->edtPV->text(), after);
        QCOMPARE(c->cbSolmerit->currentIndex(), index);
        verifyRuns(runs, ExpectedReport(after, index));
    }

    void enterOrLeavingTheFieldChangesNothing()
    {
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClicks(c->edtPV, QStringLiteral("260"));
        const QString report = BoxText(*c->mText);
        log->Clear();
        QTest::keyClick(c->edtPV, Qt::Key_Return);
        QTest::keyClick(c->edtPV, Qt::Key_Enter);
        QTest::keyClick(c->edtPV, Qt::Key_Left);
        QTest::keyClick(c->edtPV, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), c->rbFem); // the locked selector takes no focus
        QCOMPARE(log->Shown(), QStringList());
        QCOMPARE(BoxText(*c->mText), report);
    }

    // Clicks at the buttons' places in the window, like a user's.
    void aRadioClickRecalculatesTwiceWithTheFinalChoice_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("released");
        QTest::addColumn<bool>("female");
        QTest::addColumn<bool>("informal");
        QTest::newRow("муж") << "rbMal"
                             << "rbFem" << false << true;
        QTest::newRow("на \"Вы\"") << "rbYou"
                                   << "rbThou" << true << false;
    }

    void aRadioClickRecalculatesTwiceWithTheFinalChoice()
    {
        QFETCH(QString, clicked);
        QFETCH(QString, released);
        QFETCH(bool, female);
        QFETCH(bool, informal);
        auto *const button = window->findChild<QRadioButton *>(clicked);
        auto *const other = window->findChild<QRadioButton *>(released);
        QTest::keyClicks(c->edtPV, QStringLiteral("100"));
        const QString expected = ExpectedReport(QStringLiteral("100"), 1, female, informal);

        // Both runs see the new state: the released button already unchecked.
        QList<bool> otherCheckedAtRuns;
        QObject context;
        connect(c->mText, &QPlainTextEdit::textChanged, &context,
                [&] { otherCheckedAtRuns << other->isChecked(); });
        log->Clear();
        // The far right of the button's area, away from its mark and caption.
        ClickAt(*window, button->mapTo(window.get(), QPoint(button->width() - 4, 13)));
        QVERIFY(button->isChecked() && !other->isChecked());
        verifyRuns(2, expected);
        QCOMPARE(otherCheckedAtRuns, QList<bool>(4, false));

        log->Clear();
        ClickAt(*window, CentreOf(*window, *button));
        QTest::keyClick(button, Qt::Key_Space);
        QVERIFY(button->isChecked());
        QCOMPARE(log->Runs(), 0);
    }

    void clickingTheCheckedButtonRunsNothing()
    {
        log->Clear();
        ClickAt(*window, CentreOf(*window, *c->rbFem));
        ClickAt(*window, CentreOf(*window, *c->rbThou));
        QCOMPARE(log->Runs(), 0);
        QCOMPARE(BoxText(*c->mText), helpLines.join(QStringLiteral("\r\n")));
    }

    void choosingATierFromTheListRecalculatesOnlyWhenItChanges()
    {
        QTest::keyClicks(c->edtPV, QStringLiteral("100"));
        log->Clear();
        c->cbSolmerit->showPopup();
        QTRY_VERIFY(c->cbSolmerit->view()->isVisible());
        QTest::keyClick(c->cbSolmerit->view(), Qt::Key_Down);
        QTest::keyClick(c->cbSolmerit->view(), Qt::Key_Return);
        QTRY_VERIFY(!c->cbSolmerit->view()->isVisible());
        QCOMPARE(c->cbSolmerit->currentIndex(), 2);
        verifyRuns(1, ExpectedReport(QStringLiteral("100"), 2));

        log->Clear();
        c->cbSolmerit->showPopup();
        QTRY_VERIFY(c->cbSolmerit->view()->isVisible());
        QTest::keyClick(c->cbSolmerit->view(), Qt::Key_Return);
        QTRY_VERIFY(!c->cbSolmerit->view()->isVisible());
        QCOMPARE(c->cbSolmerit->currentIndex(), 2);
        QCOMPARE(log->Runs(), 0);
    }

    // "Рассчитать" shows "Расчет..." and then the report, read from every input, the name and
    // settings included, which recalculate nothing by themselves.
    void calculateReadsEveryInput()
    {
        QTest::keyClicks(c->edtPV, QStringLiteral("100"));
        log->Clear();
        TypeText(c->edtName, QStringLiteral(" Анна "));
        c->edtcurrency->setText(QStringLiteral("€"));
        c->edtuE->setText(QStringLiteral("5"));
        c->edtGFT->setText(QStringLiteral("5,5"));
        QCOMPARE(log->Runs(), 0);

        ClickAt(*window, CentreOf(*window, *c->btnGenerate));
        const ReportInputs inputs{.PvText = "100",
                                  .PartnerName = " Анна ",
                                  .LoyaltyIndex = 1,
                                  .CurrencyText = "€",
                                  .UnitPriceText = "5",
                                  .GiftPriceText = "5,5"};
        const QString expected = QString::fromStdString(BuildReport(inputs, russianFormat));
        QCOMPARE(log->Shown(), QStringList({sCalculatingText, expected}));
        QVERIFY(expected.startsWith(QStringLiteral("Анна")));
    }
};

QTEST_MAIN(LiveRecalculationTest)
#include "live_recalculation_test.moc"
