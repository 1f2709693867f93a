// The report following the user: every edit of the volume, every change of sex, address or
// tier recalculates at once, and the loyalty selector is preset and locked by the volume; once a
// report is shown, the name, the money settings and the message texts rebuild it too, so the
// copied message is always the one the fields show.
#include "SharedTexts.h"
#include "TabControl.h"
#include "WindowTesting.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>

// Drives a live calculator window with keystrokes and clicks, then compares the report box, the
// loyalty selector and the number of recalculations with reports computed separately through
// ExpectedReport or BuildReport. Each test, and each row of a data-driven test, gets a new window
// and a new log from init(). Tests that count runs call log->Clear() just before the action, so
// earlier typing is not counted. The counts follow one rule: an edit of the volume runs once, and
// once more if it moves the selector to another index. A failed check inside a helper leaves only
// that helper, so callers whose next steps depend on it ask QTest::currentTestFailed().
class LiveRecalculationTest : public CalculatorWindowTest
{
    Q_OBJECT

    std::unique_ptr<ReportBoxLog> log;

    // The selector's state and the report after an action.
    void verifySelector(int index, const QString &item0, bool enabled)
    {
        // The count at the end guards the list itself: renaming item 0 must not add or drop a
        // tier.
        QCOMPARE(c->cbSolmerit->currentIndex(), index);
        QCOMPARE(c->cbSolmerit->itemText(0), item0);
        QCOMPARE(c->cbSolmerit->isEnabled(), enabled);
        QCOMPARE(c->cbSolmerit->count(), 5);
    }

    // The page shown alone in its place, once its slide has ended.
    void showPage(int index)
    {
        // A slide still running from an earlier step would move the controls while a click
        // position is being worked out, so it has to end first.
        auto *const pages = qobject_cast<TTabControl *>(c->TabControl);
        QVERIFY(pages);
        QTRY_VERIFY(!pages->Sliding());
        // The message text page does not exist until the link on the settings page is first
        // clicked, so index 2 cannot simply be set: the helper goes to page 1 and follows the link
        // as a user does.
        if (index == 2) {
            pages->setCurrentIndex(1);
            auto *const link = window->findChild<QWidget *>(QStringLiteral("btnMessageText"));
            QTRY_VERIFY(link->isVisible());
            // The link takes clicks on its text, on the bottom line of its box.
            ClickAt(*window,
                    link->mapTo(window.get(),
                                QPoint(link->width() / 2,
                                       link->height() - link->fontMetrics().height() / 2 - 3)));
        } else {
            pages->setCurrentIndex(index);
        }
        // Both conditions are polled together, because the index alone may already be right while
        // the page is still moving.
        QTRY_VERIFY(!pages->Sliding() && pages->currentIndex() == index);
    }

    // Types into the field in place of its text, on its own page.
    void retype(const QString &field, const QString &text)
    {
        // The text editor appears only with its page, so the page has to be opened before
        // findChild looks for edtText. The list row is the numeric value of the text's id, and
        // choosing it loads that text into the editor.
        if (field == QLatin1String("edtText")) {
            showPage(2);
            if (QTest::currentTestFailed())
                return;
            auto *const list = window->findChild<QListWidget *>(QStringLiteral("lstTexts"));
            QVERIFY(list);
            // With the window's initial choices, a woman addressed informally, this is the
            // personal text the report uses, so editing it must show up in the message.
            list->setCurrentRow(int(TTextId::PersonalThouFem));
        } else {
            showPage(field == QLatin1String("edtName") ? 0 : 1);
        }
        // Looked up as a plain QWidget because the fields differ in class: edtText is a multi-line
        // editor, the others are line edits.
        auto *const edit = window->findChild<QWidget *>(field);
        QVERIFY(edit);
        edit->setFocus();
        // Ctrl+A makes the first typed character replace the old text, so the change reaches the
        // program as user editing and not as a setText call.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        TypeText(edit, text);
        // Back to the calculator page, where the caller goes on to click the copy button.
        showPage(0);
    }

    // Checks the count and also every report logged on the way. When an edit runs twice, the first
    // run must already show the final report, so a brief report with the old tier fails here. The
    // loop passes on an empty log, which is why the box is compared as well.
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
        // If the window did not open, the controls used below may be missing, so init stops before
        // touching them.
        OpenWindow();
        if (QTest::currentTestFailed())
            return;
        // Attached after the window is up, so the log holds only what the test itself causes.
        log = std::make_unique<ReportBoxLog>(c->mText);
        c->edtPV->setFocus();
    }

    void cleanup()
    {
        // The log watches a box owned by the window, so it goes first, while that box still
        // exists.
        log.reset();
        CloseWindow();
    }

    // Both limits belong to the upper range: 24.99 leaves index 0 and 25 presets index 1; 199.99
    // still presets 1, while 200 returns to index 0, renames that item and disables the selector.
    // Text that is no number, negative values and zero behave like a volume below 25.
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
        // A comma works as the decimal separator, so this is 25.5 and falls in the range from 25.
        QTest::newRow("comma decimal") << "25,5" << 1 << sNoLoyalty << true;
        QTest::newRow("just below 200") << "199.99" << 1 << sNoLoyalty << true;
        QTest::newRow("200") << "200" << 0 << sNoLoyaltyFrom200 << false;
        QTest::newRow("260") << "260" << 0 << sNoLoyaltyFrom200 << false;
        // A number too large for the type counts as a volume above 200, not as unreadable text.
        QTest::newRow("overflowing exponent") << "1e400" << 0 << sNoLoyaltyFrom200 << false;
    }

    void theSelectorFollowsTheVolume()
    {
        QFETCH(QString, typed);
        QFETCH(int, index);
        QFETCH(QString, item0);
        QFETCH(bool, enabled);
        // Typed key by key, so "199.99" passes through "1", "19" and "199" with the selector
        // moving on the way. Only the state after the last key is compared, which shows that
        // nothing is left over from the intermediate volumes.
        QTest::keyClicks(c->edtPV, typed);
        verifySelector(index, item0, enabled);
        QCOMPARE(BoxText(*c->mText), ExpectedReport(typed, index));
    }

    // An emptied field brings up the request for a volume, not the help text of a new window. "30"
    // has preset index 1, so the first Backspace moves the selector and the second does not.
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
        // Each row starts from the state the previous one left, so the order matters. "2" keeps
        // index 0 and runs once; the later rows each move the index (0 to 1, 1 to 0, 0 to 1, 1 to
        // 0) and run twice. Going from "250" back to "25" unlocks the selector but leaves item 0
        // with its wording for 200 and above; that changes back only at "2".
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

    // A tier chosen by hand is not remembered. 120 presets index 1 and the user moves to 3;
    // deleting a digit gives 12 and index 0, and typing the 0 again gives 120 with the preset 1,
    // not the picked 3.
    void aPickedTierLastsOnlyUntilTheNextEdit()
    {
        QTest::keyClicks(c->edtPV, QStringLiteral("120"));
        c->cbSolmerit->setFocus();
        // The tier follows from the preset: Down moves from 1 to 2, then from 2 to 3. Each move is
        // a single run, because the volume was not edited.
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
        // Two runs, since the edit also moves the index from the picked 3 to 0.
        verifyRuns(2, ExpectedReport(QStringLiteral("12"), 0));

        log->Clear();
        QTest::keyClick(c->edtPV, Qt::Key_0);
        verifySelector(1, sNoLoyalty, true);
        verifyRuns(2, ExpectedReport(QStringLiteral("120"), 1));
    }

    // Neither a click nor the arrow keys may open the list, move the index or start a run while
    // the volume is 200 or more.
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
        // 250 becomes 2500 and the index stays at 0, so the edit runs only once.
        verifyRuns(1, ExpectedReport(QStringLiteral("2500"), 0));
    }

    // Every row moves the index between 0 and 1, so each expects two runs for one key sequence:
    // 150 pasted into an empty field goes from 0 to 1, and emptying the field goes from 1 to 0.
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
        // Set before typing so the paste rows have something to insert; the cut rows overwrite it.
        QGuiApplication::clipboard()->setText(QStringLiteral("150"));
        QTest::keyClicks(c->edtPV, before);
        // Cutting needs a selection. Undo is left without one: it takes back the three typed
        // digits in one step, so the field ends up empty.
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
        // Keyboard focus moves between widgets only in the active window, so without this wait the
        // Tab check below could fail for reasons outside the program.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClicks(c->edtPV, QStringLiteral("260"));
        const QString report = BoxText(*c->mText);
        log->Clear();
        QTest::keyClick(c->edtPV, Qt::Key_Return);
        QTest::keyClick(c->edtPV, Qt::Key_Enter);
        QTest::keyClick(c->edtPV, Qt::Key_Left);
        QTest::keyClick(c->edtPV, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), c->rbFem); // the locked selector takes no focus
        // Stricter than counting runs: nothing at all may have been written to the box, not even
        // the "Расчет..." text.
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

    // One click changes two buttons, the one checked and the one released, and that accounts for
    // the two runs. At 100 PV the preset tier is 1, so the expected report uses that index with
    // the new sex or form of address.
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
        // The connection ends with this object. It is declared after the list the lambda writes
        // to, so it is destroyed first, also when a failed check returns early, and a later change
        // of the box cannot reach a list that is gone.
        QObject context;
        // Connected after the volume was typed, so the changes caused by typing are not recorded.
        connect(c->mText, &QPlainTextEdit::textChanged, &context,
                [&] { otherCheckedAtRuns << other->isChecked(); });
        log->Clear();
        // The far right of the button's area, away from its mark and caption.
        ClickAt(*window, button->mapTo(window.get(), QPoint(button->width() - 4, 13)));
        QVERIFY(button->isChecked() && !other->isChecked());
        verifyRuns(2, expected);
        // Four entries for two runs, because each run changes the box twice: first "Расчет...",
        // then the report.
        QCOMPARE(otherCheckedAtRuns, QList<bool>(4, false));

        log->Clear();
        // A second click and the Space key on a button already checked change no state, so they
        // start nothing.
        ClickAt(*window, CentreOf(*window, *button));
        QTest::keyClick(button, Qt::Key_Space);
        QVERIFY(button->isChecked());
        QCOMPARE(log->Runs(), 0);
    }

    // With no volume typed, the new window still shows its help text. Clicks on the two buttons
    // checked from the start must leave it there.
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
        // The list may need several turns of the event loop to open or close, so its visibility is
        // polled before keys are sent to it.
        QTRY_VERIFY(c->cbSolmerit->view()->isVisible());
        QTest::keyClick(c->cbSolmerit->view(), Qt::Key_Down);
        QTest::keyClick(c->cbSolmerit->view(), Qt::Key_Return);
        QTRY_VERIFY(!c->cbSolmerit->view()->isVisible());
        // 100 PV preset index 1, so one Down in the list lands on 2.
        QCOMPARE(c->cbSolmerit->currentIndex(), 2);
        verifyRuns(1, ExpectedReport(QStringLiteral("100"), 2));

        log->Clear();
        c->cbSolmerit->showPopup();
        QTRY_VERIFY(c->cbSolmerit->view()->isVisible());
        // Return without moving picks the current tier again; the index stays 2 and no run may
        // follow.
        QTest::keyClick(c->cbSolmerit->view(), Qt::Key_Return);
        QTRY_VERIFY(!c->cbSolmerit->view()->isVisible());
        QCOMPARE(c->cbSolmerit->currentIndex(), 2);
        QCOMPARE(log->Runs(), 0);
    }

    // "Рассчитать" shows "Расчет..." and then the report, read from every input, the name and
    // the settings included.
    void calculateReadsEveryInput()
    {
        QTest::keyClicks(c->edtPV, QStringLiteral("100"));
        TypeText(c->edtName, QStringLiteral(" Анна "));
        c->edtcurrency->setText(QStringLiteral("€"));
        c->edtuE->setText(QStringLiteral("5"));
        c->edtGFT->setText(QStringLiteral("5,5"));
        // Filling the fields may itself write to the box; clearing here leaves only what the
        // button does.
        log->Clear();

        ClickAt(*window, CentreOf(*window, *c->btnGenerate));
        // LoyaltyIndex is 1 because 100 PV presets it; nobody picked a tier.
        const ReportInputs inputs{.PvText = "100",
                                  .PartnerName = " Анна ",
                                  .LoyaltyIndex = 1,
                                  .CurrencyText = "€",
                                  .UnitPriceText = "5",
                                  .GiftPriceText = "5,5"};
        const QString expected = QString::fromStdString(BuildReport(inputs, russianFormat));
        QCOMPARE(log->Shown(), QStringList({sCalculatingText, expected}));
        // The name was typed with spaces around it, yet the message has to start with the name
        // itself. Checking this separately matters because the comparison above takes its expected
        // text from the same BuildReport.
        QVERIFY(expected.startsWith(QStringLiteral("Анна")));
    }

    // A field edited after the volume rebuilds the report at once, and "Копировать" copies the
    // report as the fields now make it; before any report the help text stays.
    void theCopiedReportIsTheOneTheFieldsShow_data()
    {
        // Rows with a volume need one whose report really uses the edited field, since the test
        // requires the report to change. Rows without a volume check that an edit alone does not
        // replace the help text.
        QTest::addColumn<QString>("nameBefore"); // typed before the volume
        QTest::addColumn<QString>("volume");     // nothing typed when empty
        QTest::addColumn<QString>("field");      // then edited, in place of its text
        QTest::addColumn<QString>("typed");
        QTest::newRow("the name changed after the volume") << "Анна"
                                                           << "260"
                                                           << "edtName"
                                                           << "Мария";
        QTest::newRow("the name typed after the volume") << ""
                                                         << "260"
                                                         << "edtName"
                                                         << "Мария";
        QTest::newRow("the name typed before any volume") << ""
                                                          << ""
                                                          << "edtName"
                                                          << "Мария";
        QTest::newRow("the currency on the settings page") << ""
                                                           << "260"
                                                           << "edtcurrency"
                                                           << "€";
        QTest::newRow("the unit price") << ""
                                        << "260"
                                        << "edtuE"
                                        << "50";
        QTest::newRow("the gift price") << ""
                                        << "500"
                                        << "edtGFT"
                                        << "1,5";
        QTest::newRow("a message text") << "Анна"
                                        << "260"
                                        << "edtText"
                                        << "Лично тебе: %PV4% %CUR%.";
        QTest::newRow("a message text before any volume") << ""
                                                          << ""
                                                          << "edtText"
                                                          << "Лично тебе: %PV4% %CUR%.";
    }

    void theCopiedReportIsTheOneTheFieldsShow()
    {
        QFETCH(QString, nameBefore);
        QFETCH(QString, volume);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        TypeText(c->edtName, nameBefore);
        TypeText(c->edtPV, volume);
        // Kept so that the test can later prove the edit made a difference.
        const QString before = BoxText(*c->mText);
        retype(field, typed);
        if (QTest::currentTestFailed())
            return;

        // Starts from what was typed before the edit; the branches below then replace only the one
        // value the row edits, leaving the others at their defaults. The tier is read from the
        // selector, as the volume has preset it.
        ReportInputs inputs{.PvText = volume.toStdString(),
                            .PartnerName = nameBefore.toStdString(),
                            .LoyaltyIndex = c->cbSolmerit->currentIndex()};
        TReportTexts texts = BuiltInReportTexts();
        if (field == QLatin1String("edtName"))
            inputs.PartnerName = typed.toStdString();
        else if (field == QLatin1String("edtcurrency"))
            inputs.CurrencyText = typed.toStdString();
        else if (field == QLatin1String("edtuE"))
            inputs.UnitPriceText = typed.toStdString();
        else if (field == QLatin1String("edtGFT"))
            inputs.GiftPriceText = typed.toStdString();
        else
            texts[TTextId::PersonalThouFem] = typed.toStdString();
        const QString expected =
            volume.isEmpty() ? helpLines.join(QStringLiteral("\r\n"))
                             : QString::fromStdString(BuildReport(inputs, texts, russianFormat));
        QCOMPARE(BoxText(*c->mText), expected);
        // Without this, a row whose field does not appear in the report would pass even if the
        // edit were ignored.
        if (!volume.isEmpty())
            QVERIFY2(expected != before, "the edit changes the report");
        if (!volume.isEmpty() && field == QLatin1String("edtName"))
            QVERIFY2(expected.startsWith(typed), "the message greets the partner by name");

        // A known earlier content makes a copy button that does nothing fail, instead of passing
        // on a clipboard left by the previous row.
        QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
        ClickAt(*window, CentreOf(*window, *c->btnCopy));
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    }
};

// Supplies main(), which creates the application and runs the private slots as tests, with the
// _data slots providing their rows. The .moc include has to follow because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_MAIN(LiveRecalculationTest)
#include "live_recalculation_test.moc"
