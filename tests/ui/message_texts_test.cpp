// The page "Текст сообщения": opened from the settings page and left again like it, the texts
// listed and marked when edited, the preview following each keystroke, the placeholder buttons,
// returning texts to the built-in ones, a texts file saved and loaded, and the edited texts in
// the report, on the clipboard and in the settings file after a restart.
#include "FileDialogAnswer.h"
#include "MessageBoxReader.h"
#include "ReportTexts.h"
#include "SharedTexts.h"
#include "TextsFile.h"
#include "WindowTesting.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

#include <sys/stat.h>

#define OPEN_TEXTS_PAGE()                                                                          \
    do {                                                                                           \
        openTextsPage();                                                                           \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString captionOf(TTextId id)
{
    return fromUtf8(TextCaption(id));
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class MessageTextsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporarySettingsFolder> folder;
    std::unique_ptr<TIncomeCalc> window;
    std::unique_ptr<Controls> c;
    QTemporaryDir files;

    template <typename Control = QWidget> Control *named(const char *name) const
    {
        return window->findChild<Control *>(QLatin1String(name));
    }

    QListWidget *list() const { return named<QListWidget>("lstTexts"); }
    QPlainTextEdit *editor() const { return named<QPlainTextEdit>("edtText"); }
    QPlainTextEdit *preview() const { return named<QPlainTextEdit>("mPreview"); }
    QWidget *page() const { return named("TabItem3"); }

    void showWindow()
    {
        window = ShowWindowWithCurrentStore();
        QVERIFY(window);
        c = std::make_unique<Controls>(*window);
        QVERIFY(c->Complete());
    }

    void click(const char *name)
    {
        QWidget *const control = named(name);
        QVERIFY2(control, name);
        QTRY_VERIFY(control->isVisible() && control->isEnabled());
        ClickAt(*window, CentreOf(*window, *control));
    }

    // The link takes clicks on its text, on the bottom line of its box.
    void clickLink()
    {
        QWidget *const link = named("btnMessageText");
        QTRY_VERIFY(link->isVisible());
        const QPoint onText(link->width() / 2,
                            link->height() - link->fontMetrics().height() / 2 - 3);
        ClickAt(*window, link->mapTo(window.get(), onText));
    }

    // The page alone on screen, in its place: no slide is running.
    bool onlyShown(int index) const
    {
        for (int i = 0; i < c->TabControl->count(); ++i) {
            if (c->TabControl->widget(i)->isVisible() != (i == index))
                return false;
        }
        return c->TabControl->currentIndex() == index &&
               c->TabControl->widget(index)->pos() == QPoint(0, 0);
    }

    // Настройки, then "Настроить текст сообщения", as a user clicks them. Through the macro
    // below, a test stops when the page did not open.
    void openTextsPage()
    {
        click("btnSettings");
        QTRY_VERIFY(onlyShown(1));
        clickLink();
        QVERIFY(page());
        QVERIFY(list());
        QCOMPARE(c->TabControl->currentWidget(), page());
        QTRY_VERIFY(onlyShown(2));
    }

    void choose(TTextId id)
    {
        list()->setCurrentRow(int(id));
        QCOMPARE(editor()->accessibleName(), sTextLabel.arg(captionOf(id)));
    }

    // What the user types goes where the caret is: at the end unless moved.
    void typeAtEnd(const QString &text)
    {
        editor()->setFocus();
        editor()->moveCursor(QTextCursor::End);
        TypeText(editor(), text);
    }

    QString report(const TReportTexts &texts) const
    {
        ReportInputs inputs;
        inputs.PvText = c->edtPV->text().toStdString();
        inputs.PartnerName = c->edtName->text().toStdString();
        inputs.Informal = c->rbThou->isChecked();
        inputs.Female = c->rbFem->isChecked();
        inputs.LoyaltyIndex = c->cbSolmerit->currentIndex();
        return QString::fromStdString(BuildReport(inputs, texts, russianFormat));
    }

    // A partner's name, so the report starts with the greeting, and a volume.
    void typeVolume(const QString &pv)
    {
        c->edtName->setText(QStringLiteral("Анна"));
        c->edtPV->setFocus();
        TypeText(c->edtPV, pv);
        QCOMPARE(BoxText(*c->mText), report(BuiltInReportTexts()));
    }

private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        QVERIFY(files.isValid());
    }

    void init()
    {
        folder = std::make_unique<TemporarySettingsFolder>();
        showWindow();
    }

    void cleanup()
    {
        c.reset();
        window.reset();
        folder.reset();
    }

    // Start-up stays as it was: nothing of the page exists until it is first opened.
    void thePageIsBuiltWhenFirstOpened()
    {
        QVERIFY(!page());
        QVERIFY(!list());
        QCOMPARE(c->TabControl->count(), 2);
        auto *const link = named<QAbstractButton>("btnMessageText");
        QVERIFY(link);
        QCOMPARE(link->text(), sMessageTextButton);
        QCOMPARE(link->font().underline(), true);
        OPEN_TEXTS_PAGE();
        QCOMPARE(c->TabControl->count(), 3);
        QVERIFY(list()->hasFocus());
        // The second opening shows the same page.
        QWidget *const built = page();
        click("btnBack");
        QTRY_VERIFY(onlyShown(1));
        clickLink();
        QTRY_VERIFY(onlyShown(2));
        QCOMPARE(page(), built);
        QCOMPARE(c->TabControl->count(), 3);
    }

    // The page enters from the right; back, Escape and the back key lead to the settings page,
    // from there to the calculator. The bar follows the rules of the settings page.
    void theWayBackLeadsThroughTheSettingsPage_data()
    {
        QTest::addColumn<int>("key"); // 0: the back button
        QTest::addColumn<bool>("fromEditor");
        QTest::newRow("Назад") << 0 << false;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
        QTest::newRow("Escape in the editor") << int(Qt::Key_Escape) << true;
        QTest::newRow("back key") << int(Qt::Key_Back) << false;
    }

    void theWayBackLeadsThroughTheSettingsPage()
    {
        QFETCH(int, key);
        QFETCH(bool, fromEditor);
        click("btnSettings");
        QTRY_VERIFY(onlyShown(1));
        clickLink();
        QVERIFY(page());
        QVERIFY2(page()->x() > 0, "the page comes in from the right");
        QTRY_VERIFY(onlyShown(2));

        auto *const TitleAction = named<QAction>("TitleAction");
        TitleAction->setText(QStringLiteral("stale"));
        QTRY_COMPARE(TitleAction->text(), sTextsPageTitle);
        QVERIFY(named("btnBack")->isVisible());
        QVERIFY(!named("btnSettings")->isVisible());
        QCOMPARE(named<QLabel>("ToolBarLabel")->text(), QString());
        // No way onward from here, and none from the settings page but the link.
        QVERIFY(!named<QAction>("NextTabAction1")->isEnabled());

        if (fromEditor) {
            editor()->setFocus();
            QTRY_VERIFY(editor()->hasFocus());
        }
        const auto back = [&] {
            if (key == 0)
                click("btnBack");
            else
                QTest::keyClick(window->windowHandle(), Qt::Key(key));
        };
        back();
        QCOMPARE(c->TabControl->currentIndex(), 1);
        QTRY_VERIFY(onlyShown(1));
        QVERIFY(!named<QAction>("NextTabAction1")->isEnabled());
        back();
        QTRY_VERIFY(onlyShown(0));
    }

    // The sixteen texts in the order of the message, by the names the engine gives them; an
    // edited one reads bold with a dot, and says so to screen readers.
    void theListNamesEveryTextAndMarksEditedOnes()
    {
        OPEN_TEXTS_PAGE();
        QCOMPARE(list()->count(), ReportTextCount);
        for (const TTextId id : AllTextIds()) {
            const QListWidgetItem *const item = list()->item(int(id));
            QCOMPARE(item->text(), captionOf(id));
            QVERIFY(!item->font().bold());
        }
        QCOMPARE(captionOf(TTextId::GreetThou), QStringLiteral("Приветствие на «ты»"));

        choose(TTextId::Gift200);
        QCOMPARE(BoxText(*editor()), editorLines(BuiltInReportTexts()[TTextId::Gift200]));
        typeAtEnd(QStringLiteral("!"));
        const QListWidgetItem *const item = list()->item(int(TTextId::Gift200));
        QCOMPARE(item->text(), captionOf(TTextId::Gift200) + QStringLiteral(" •"));
        QVERIFY(item->font().bold());
        QCOMPARE(item->data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("изменён"));
        // Undone, the text is the built-in one again.
        QTest::keySequence(editor(), QKeySequence::Undo);
        QCOMPARE(item->text(), captionOf(TTextId::Gift200));
        QVERIFY(!item->font().bold());
        QTest::keySequence(editor(), QKeySequence::Redo);
        QVERIFY(item->font().bold());
    }

    // After each key the preview shows the whole report for the calculator's inputs with the
    // text as typed so far; the greeting and the personal text of a woman addressed as "ты".
    void thePreviewFollowsEachKeystroke()
    {
        typeVolume(QStringLiteral("260"));
        OPEN_TEXTS_PAGE();
        QCOMPARE(BoxText(*preview()), report(BuiltInReportTexts()));

        TReportTexts expected = BuiltInReportTexts();
        for (const TTextId id : {TTextId::GreetThou, TTextId::PersonalThouFem}) {
            choose(id);
            editor()->setFocus();
            editor()->moveCursor(QTextCursor::Start);
            const QString typed = QStringLiteral("Дорогая, ");
            for (qsizetype i = 0; i < typed.size(); ++i) {
                TypeText(editor(), typed.mid(i, 1));
                const std::string prefix = typed.left(i + 1).toStdString();
                TReportTexts now = expected;
                now[id] = prefix + expected[id];
                QCOMPARE(BoxText(*preview()), report(now));
            }
            expected[id] = typed.toStdString() + expected[id];
        }
        // A new line in the editor is a CR LF in the text.
        choose(TTextId::GreetThou);
        editor()->moveCursor(QTextCursor::End);
        QTest::keyClick(editor(), Qt::Key_Return);
        expected[TTextId::GreetThou] += "\r\n";
        QCOMPARE(BoxText(*preview()), report(expected));
    }

    // One button per placeholder of the chosen text, "meaning — value", inserting its word at
    // the caret; a word the text does not know is underlined and named.
    void thePlaceholderButtonsInsertAtTheCaret()
    {
        typeVolume(QStringLiteral("260"));
        OPEN_TEXTS_PAGE();
        const TTextId id = TTextId::PersonalThouFem;
        choose(id);
        const std::vector<TPlaceholder> placeholders = PlaceholdersOf(id);
        QVERIFY(!placeholders.empty());
        ReportInputs inputs;
        inputs.PvText = "260";
        const std::vector<std::string> values = PlaceholderValues(id, inputs, russianFormat);
        QCOMPARE(values.size(), placeholders.size());
        for (std::size_t i = 0; i < placeholders.size(); ++i) {
            const auto *const button =
                window->findChild<QPushButton *>(QStringLiteral("btnPlaceholder%1").arg(i + 1));
            QVERIFY(button);
            QCOMPARE(button->text(), fromUtf8(placeholders[i].Meaning) + QStringLiteral(" — ") +
                                         QString::fromStdString(values[i]));
        }

        editor()->setFocus();
        editor()->moveCursor(QTextCursor::Start);
        TypeText(editor(), QStringLiteral("Итого: "));
        click("btnPlaceholder1");
        QTRY_VERIFY(editor()->hasFocus());
        const QString word = fromUtf8(placeholders[0].Word);
        QVERIFY2(BoxText(*editor()).startsWith(QStringLiteral("Итого: ") + word),
                 qPrintable(BoxText(*editor())));
        QCOMPARE(editor()->textCursor().position(),
                 int(QStringLiteral("Итого: ").size() + word.size()));
        QVERIFY(!named("lblUnknown")->isVisible());

        TypeText(editor(), QStringLiteral(" %ЧТОТО%"));
        QVERIFY(named("lblUnknown")->isVisible());
        QVERIFY(named<QLabel>("lblUnknown")->text().contains(QStringLiteral("%ЧТОТО%")));
        QCOMPARE(editor()->extraSelections().size(), 1);
        QCOMPARE(editor()->extraSelections().front().cursor.selectedText(),
                 QStringLiteral("%ЧТОТО%"));

        // A text that knows none says so instead of showing buttons.
        choose(TTextId::UseForOrders);
        QVERIFY(PlaceholdersOf(TTextId::UseForOrders).empty());
        QVERIFY(!window->findChild<QPushButton *>(QStringLiteral("btnPlaceholder1")));
        QVERIFY(named("lblNoPlaceholders")->isVisible());
    }

    // Without a volume that gives a report the buttons name what each placeholder stands for,
    // with no value such as "— -50".
    void withoutAVolumeTheButtonsShowTheMeaningAlone_data()
    {
        QTest::addColumn<QString>("pv");
        QTest::newRow("empty") << QString();
        QTest::newRow("no number") << QStringLiteral("abc");
        QTest::newRow("50 PV") << QStringLiteral("50");
    }

    void withoutAVolumeTheButtonsShowTheMeaningAlone()
    {
        QFETCH(QString, pv);
        c->edtPV->setText(pv);
        OPEN_TEXTS_PAGE();
        for (const TTextId id : {TTextId::PersonalThouFem, TTextId::GroupBonus,
                                 TTextId::LoyaltyBonus, TTextId::Gift200, TTextId::Hint500You}) {
            choose(id);
            const std::vector<TPlaceholder> placeholders = PlaceholdersOf(id);
            QVERIFY(!placeholders.empty());
            for (std::size_t i = 0; i < placeholders.size(); ++i) {
                const auto *const button =
                    window->findChild<QPushButton *>(QStringLiteral("btnPlaceholder%1").arg(i + 1));
                QVERIFY(button);
                QCOMPARE(button->text(), fromUtf8(placeholders[i].Meaning));
            }
        }
    }

    // What a new user does: a report, then her own greeting and personal text; back on the
    // calculator page the report and its copy carry her words.
    void theReportAndItsCopyCarryTheEditedTexts()
    {
        typeVolume(QStringLiteral("260"));
        OPEN_TEXTS_PAGE();
        TReportTexts expected = BuiltInReportTexts();
        choose(TTextId::GreetThou);
        typeAtEnd(QStringLiteral("Как дела?"));
        expected[TTextId::GreetThou] += "Как дела?";
        choose(TTextId::PersonalThouFem);
        editor()->selectAll();
        TypeText(editor(), QStringLiteral("Твой объем "));
        click("btnPlaceholder1");
        expected[TTextId::PersonalThouFem] =
            "Твой объем " + std::string(PlaceholdersOf(TTextId::PersonalThouFem)[0].Word);

        click("btnBack");
        QTRY_VERIFY(onlyShown(1));
        click("btnBack");
        QTRY_VERIFY(onlyShown(0));
        const QString expectedReport = report(expected);
        QVERIFY(expectedReport.contains(QStringLiteral("Как дела?")));
        QCOMPARE(BoxText(*c->mText), expectedReport);
        click("btnCopy");
        QCOMPARE(QGuiApplication::clipboard()->text(), expectedReport);
        // And the next calculation too.
        TypeText(c->edtPV, QStringLiteral("0"));
        QCOMPARE(BoxText(*c->mText), report(expected));
    }

    // "Вернуть исходный текст" for the chosen text, undone with Ctrl+Z; "Вернуть все тексты"
    // only once the user agreed.
    void textsReturnToTheBuiltInOnes()
    {
        OPEN_TEXTS_PAGE();
        auto *const resetText = named<QPushButton>("btnResetText");
        auto *const resetAll = named<QPushButton>("btnResetAll");
        QVERIFY(!resetText->isEnabled());
        QVERIFY(!resetAll->isEnabled());
        choose(TTextId::Below25);
        typeAtEnd(QStringLiteral(" А"));
        choose(TTextId::GreetYou);
        QVERIFY(!resetText->isEnabled());
        typeAtEnd(QStringLiteral(" Б"));
        QVERIFY(resetText->isEnabled());
        QVERIFY(resetAll->isEnabled());

        click("btnResetText");
        const QString builtIn = editorLines(BuiltInReportTexts()[TTextId::GreetYou]);
        QCOMPARE(BoxText(*editor()), builtIn);
        QVERIFY(!list()->item(int(TTextId::GreetYou))->font().bold());
        QVERIFY(list()->item(int(TTextId::Below25))->font().bold());
        QTRY_VERIFY(editor()->hasFocus());
        QTest::keySequence(editor(), QKeySequence::Undo);
        QCOMPARE(BoxText(*editor()), builtIn + QStringLiteral(" Б"));
        QVERIFY(list()->item(int(TTextId::GreetYou))->font().bold());

        {
            MessageBoxReader reader({sCancel}, 50);
            click("btnResetAll");
            QTRY_COMPARE(reader.boxes.size(), 1);
            QTRY_COMPARE(reader.Open(), 0);
            QCOMPARE(reader.boxes[0].icon, QMessageBox::Question);
            QCOMPARE(reader.boxes[0].text, sResetAllQuestion);
            QCOMPARE(reader.boxes[0].informativeText, sResetAllDetails.arg(2));
            QCOMPARE(reader.boxes[0].buttons, (QStringList{sResetAllYes, sCancel}));
        }
        QVERIFY(list()->item(int(TTextId::Below25))->font().bold());
        QCOMPARE(BoxText(*editor()), builtIn + QStringLiteral(" Б"));
        {
            MessageBoxReader reader({sResetAllYes}, 50);
            click("btnResetAll");
            QTRY_COMPARE(reader.boxes.size(), 1);
            QTRY_COMPARE(reader.Open(), 0);
        }
        for (const TTextId id : AllTextIds())
            QVERIFY(!list()->item(int(id))->font().bold());
        QCOMPARE(BoxText(*editor()), builtIn);
        QVERIFY(!resetAll->isEnabled());
    }

    // A team leader's file: saved as the engine formats it, loaded after showing what changes
    // and asking, and saved again to the same bytes.
    void aTextsFileGoesOutAndComesBack()
    {
        OPEN_TEXTS_PAGE();
        choose(TTextId::GreetThou);
        typeAtEnd(QStringLiteral("Строка 1"));
        QTest::keyClick(editor(), Qt::Key_Return);
        TypeText(editor(), QStringLiteral("Строка 2 \"в кавычках\"; = \\"));
        choose(TTextId::From25To50);
        editor()->selectAll();
        TypeText(editor(), QStringLiteral(" пробелы "));
        const TReportTexts edited = [&] {
            TReportTexts texts = BuiltInReportTexts();
            texts[TTextId::GreetThou] += "Строка 1\r\nСтрока 2 \"в кавычках\"; = \\";
            texts[TTextId::From25To50] = " пробелы ";
            return texts;
        }();
        QCOMPARE(BoxText(*preview()), report(edited));

        const QString saved = files.filePath(QStringLiteral("команда.ini"));
        {
            FileDialogAnswer answer(saved);
            click("btnExport");
            QTRY_VERIFY(answer.answered);
            QTRY_COMPARE(fileBytes(saved), QByteArray::fromStdString(FormatTextsFile(edited)));
        }

        {
            MessageBoxReader reader({sResetAllYes}, 50);
            click("btnResetAll");
            QTRY_COMPARE(reader.Open(), 0);
        }
        choose(TTextId::Gift500);
        typeAtEnd(QStringLiteral("!"));
        TReportTexts before = BuiltInReportTexts();
        before[TTextId::Gift500] += "!";

        // Declined, nothing changes; accepted, the file's texts replace the ones shown.
        const QByteArray savedBytes = fileBytes(saved);
        const std::string question =
            LoadTextsFile(before, {savedBytes.constData(), std::size_t(savedBytes.size())})
                .Question;
        for (const QString &answerText : {sCancel, sLoad}) {
            FileDialogAnswer answer(saved);
            MessageBoxReader reader({answerText}, 50);
            click("btnImport");
            QTRY_COMPARE(reader.boxes.size(), 1);
            QTRY_COMPARE(reader.Open(), 0);
            QCOMPARE(reader.boxes[0].icon, QMessageBox::Question);
            QCOMPARE(reader.boxes[0].text, sLoadQuestion.arg(QStringLiteral("команда.ini")));
            QCOMPARE(reader.boxes[0].informativeText, QString::fromStdString(question));
            for (const TTextId id : {TTextId::GreetThou, TTextId::Gift500, TTextId::From25To50})
                QVERIFY(reader.boxes[0].informativeText.contains(captionOf(id)));
            QCOMPARE(BoxText(*preview()), report(answerText == sCancel ? before : edited));
        }
        // The chosen text came from the file too: the built-in one.
        QCOMPARE(BoxText(*editor()), editorLines(BuiltInReportTexts()[TTextId::Gift500]));
        QVERIFY(list()->item(int(TTextId::GreetThou))->font().bold());

        const QString again = files.filePath(QStringLiteral("снова.ini"));
        FileDialogAnswer answer(again);
        click("btnExport");
        QTRY_COMPARE(fileBytes(again), fileBytes(saved));
    }

    // Two texts edited, a team file naming two others: loading it takes those two and keeps
    // hers, after a question that says so; until the page is left, Ctrl+Z or the button brings
    // back the texts from before the load, and the settings file follows.
    void aLoadTakesOnlyTheFilesTextsAndCanBeUndone_data()
    {
        QTest::addColumn<QString>("undo");
        QTest::newRow("Ctrl+Z in the editor") << QStringLiteral("editor");
        QTest::newRow("Ctrl+Z in the list") << QStringLiteral("list");
        QTest::newRow("button") << QStringLiteral("button");
        QTest::newRow("not after leaving the page") << QStringLiteral("left");
    }

    void aLoadTakesOnlyTheFilesTextsAndCanBeUndone()
    {
        QFETCH(QString, undo);
        typeVolume(QStringLiteral("260"));
        OPEN_TEXTS_PAGE();
        TReportTexts mine = BuiltInReportTexts();
        choose(TTextId::GreetThou);
        typeAtEnd(QStringLiteral(" Моё"));
        mine[TTextId::GreetThou] += " Моё";
        choose(TTextId::Gift500);
        typeAtEnd(QStringLiteral(" Тоже моё"));
        mine[TTextId::Gift500] += " Тоже моё";
        const auto storedLine = [](TTextId id, const std::string &text) {
            return QByteArray::fromStdString(std::string(TextName(id)) + "=" + EncodeIniText(text) +
                                             "\n");
        };
        const auto stored = [&] { return folder->FileText().value_or(QByteArray()); };
        QTRY_VERIFY_WITH_TIMEOUT(
            stored().contains(storedLine(TTextId::Gift500, mine[TTextId::Gift500])), 1000);

        const QByteArray team = "[Texts]\r\nsPersonalYou=Ваш объём: %PV1% PV.\r\n"
                                "sBelow25=До 25 PV бонусов нет.\r\n";
        const QString path = files.filePath(QStringLiteral("команда.ini"));
        writeFile(path, team);
        TReportTexts loaded = mine;
        loaded[TTextId::PersonalYou] = "Ваш объём: %PV1% PV.";
        loaded[TTextId::Below25] = "До 25 PV бонусов нет.";
        const TTextsFileLoad load =
            LoadTextsFile(mine, {team.constData(), std::size_t(team.size())});
        QVERIFY(load.Error.empty());
        QVERIFY(load.Texts == loaded);
        {
            FileDialogAnswer answer(path);
            MessageBoxReader reader({sLoad}, 50);
            click("btnImport");
            QTRY_COMPARE(reader.boxes.size(), 1);
            QTRY_COMPARE(reader.Open(), 0);
            QCOMPARE(reader.boxes[0].text, sLoadQuestion.arg(QStringLiteral("команда.ini")));
            QCOMPARE(reader.boxes[0].informativeText, QString::fromStdString(load.Question));
            QVERIFY(reader.boxes[0].informativeText.contains(captionOf(TTextId::PersonalYou)));
            QVERIFY(reader.boxes[0].informativeText.contains(captionOf(TTextId::Below25)));
            QCOMPARE(reader.boxes[0].buttons, (QStringList{sLoad, sCancel}));
        }
        // The window is the active one again once the box has gone, as on a desktop.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // All four as expected: hers and the file's.
        QCOMPARE(BoxText(*preview()), report(loaded));
        for (const TTextId id :
             {TTextId::GreetThou, TTextId::Gift500, TTextId::PersonalYou, TTextId::Below25})
            QVERIFY(list()->item(int(id))->font().bold());
        QCOMPARE(BoxText(*editor()), QString::fromStdString(mine[TTextId::Gift500]));
        auto *const undoButton = named<QPushButton>("btnUndoLoad");
        QVERIFY(undoButton->isVisible());
        QCOMPARE(undoButton->text(), sUndoTextsLoad);
        QTRY_VERIFY_WITH_TIMEOUT(
            stored().contains(storedLine(TTextId::Below25, loaded[TTextId::Below25])), 1000);

        if (undo == QLatin1String("editor")) {
            // The editor's own edits after the load go first, then the load.
            typeAtEnd(QStringLiteral("?"));
            QTest::keySequence(editor(), QKeySequence::Undo);
            QCOMPARE(BoxText(*editor()), QString::fromStdString(mine[TTextId::Gift500]));
            QCOMPARE(BoxText(*preview()), report(loaded));
            QTest::keySequence(editor(), QKeySequence::Undo);
        } else if (undo == QLatin1String("list")) {
            list()->setFocus();
            QTRY_VERIFY(list()->hasFocus());
            QTest::keySequence(list(), QKeySequence::Undo);
        } else if (undo == QLatin1String("button")) {
            click("btnUndoLoad");
        } else {
            click("btnBack");
            QTRY_VERIFY(onlyShown(1));
            clickLink();
            QTRY_VERIFY(onlyShown(2));
            QVERIFY(!undoButton->isVisible());
            list()->setFocus();
            QTRY_VERIFY(list()->hasFocus());
            QTest::keySequence(list(), QKeySequence::Undo);
            QCOMPARE(BoxText(*preview()), report(loaded));
            return;
        }
        QCOMPARE(BoxText(*preview()), report(mine));
        QVERIFY(!list()->item(int(TTextId::PersonalYou))->font().bold());
        QVERIFY(list()->item(int(TTextId::GreetThou))->font().bold());
        QVERIFY(!undoButton->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!stored().contains("sBelow25"), 1000);
        QVERIFY(!stored().contains("sPersonalYou"));
        QVERIFY(stored().contains(storedLine(TTextId::GreetThou, mine[TTextId::GreetThou])));
        QVERIFY(stored().contains(storedLine(TTextId::Gift500, mine[TTextId::Gift500])));
        // Once undone, Ctrl+Z has nothing more to bring back.
        QTest::keySequence(list(), QKeySequence::Undo);
        QCOMPARE(BoxText(*preview()), report(mine));
    }

    // A file that is no texts file says why, in Russian, and changes nothing.
    void aBadFileChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("no texts section") << QByteArray("[General]\nCurrency=руб\n");
        QTest::newRow("neither UTF-8 nor Windows-1251") << QByteArray("[Texts]\nsGreetYou=\x98\n");
        QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        QTest::newRow("too large") << QByteArray(int(MaxTextsFileBytes) + 10, 'a');
    }

    void aBadFileChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        const QString path = files.filePath(QStringLiteral("плохой.ini"));
        writeFile(path, bytes);
        const TTextsFileReading reading =
            ReadTextsFile({bytes.constData(), std::size_t(bytes.size())});
        QVERIFY(!reading.Texts);

        OPEN_TEXTS_PAGE();
        choose(TTextId::GreetYou);
        typeAtEnd(QStringLiteral("!"));
        TReportTexts before = BuiltInReportTexts();
        before[TTextId::GreetYou] += "!";
        FileDialogAnswer answer(path);
        MessageBoxReader reader({}, 50);
        click("btnImport");
        QTRY_COMPARE(reader.boxes.size(), 1);
        QTRY_COMPARE(reader.Open(), 0);
        QCOMPARE(reader.boxes[0].icon, QMessageBox::Warning);
        QCOMPARE(reader.boxes[0].text, sNotLoaded.arg(QStringLiteral("плохой.ini")));
        QCOMPARE(reader.boxes[0].informativeText, QString::fromStdString(reading.Error));
        QCOMPARE(BoxText(*preview()), report(before));
        QVERIFY(list()->item(int(TTextId::GreetYou))->font().bold());
    }

    // A file that cannot be read at all is refused in the command line's words; a pipe is not
    // even opened, which would wait for a writer for ever.
    void aFileThatCannotBeReadSaysSoInTheCommandLinesWords()
    {
        const QString path = files.filePath(QStringLiteral("канал.ini"));
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        OPEN_TEXTS_PAGE();
        FileDialogAnswer answer(path);
        MessageBoxReader reader({}, 50);
        click("btnImport");
        QTRY_COMPARE(reader.boxes.size(), 1);
        QTRY_COMPARE(reader.Open(), 0);
        QCOMPARE(reader.boxes[0].icon, QMessageBox::Warning);
        QCOMPARE(reader.boxes[0].text, sNotLoaded.arg(QStringLiteral("канал.ini")));
        QCOMPARE(
            reader.boxes[0].informativeText,
            QStringLiteral("«канал.ini» - не файл, а устройство или канал; укажите файл текстов."));
    }

    // A text can grow to the longest one the store keeps, and no further.
    void aTextStaysWithinTheLongestStored()
    {
        OPEN_TEXTS_PAGE();
        choose(TTextId::Below25);
        editor()->selectAll();
        editor()->insertPlainText(QString(qsizetype(MaxTextCharacters) - 1, u'я'));
        QVERIFY(!named("lblTooLong")->isVisible());
        TypeText(editor(), QStringLiteral("ю"));
        QCOMPARE(BoxText(*editor()).size(), qsizetype(MaxTextCharacters));
        QApplication::clipboard()->setText(QStringLiteral("ab"));
        QTest::keySequence(editor(), QKeySequence::Paste);
        QVERIFY(named("lblTooLong")->isVisible());
        QTRY_COMPARE(BoxText(*editor()).size(), qsizetype(MaxTextCharacters));
        QVERIFY(BoxText(*editor()).endsWith(QStringLiteral("яю")));
    }

    // The file dialogs open in the user's documents folder the first time, then where she last
    // saved or loaded a file.
    void theFileDialogsOpenWhereTheUserLastWas()
    {
        const QString documents = files.filePath(QStringLiteral("Документы"));
        const QString team = files.filePath(QStringLiteral("Команда"));
        QVERIFY(QDir().mkpath(documents));
        QVERIFY(QDir().mkpath(team));
        QVERIFY(QDir().mkpath(qEnvironmentVariable("XDG_CONFIG_HOME")));
        writeFile(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/user-dirs.dirs"),
                  "XDG_DOCUMENTS_DIR=\"" + documents.toUtf8() + "\"\n");
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents);
        OPEN_TEXTS_PAGE();
        const QString saved = team + QStringLiteral("/тексты.ini");
        {
            FileDialogAnswer answer(saved);
            click("btnExport");
            QTRY_VERIFY(answer.answered);
            QCOMPARE(answer.folder, documents);
            QTRY_VERIFY(QFile::exists(saved));
        }
        FileDialogAnswer answer(saved);
        MessageBoxReader reader({}, 50);
        click("btnImport");
        QTRY_VERIFY(answer.answered);
        QCOMPARE(answer.folder, team);
        QTRY_COMPARE(reader.boxes.size(), 1);
        QTRY_COMPARE(reader.Open(), 0);
    }

    // Tab leads through the page's controls in the order they stand on screen: row by row from
    // the top, left to right within a row.
    void tabFollowsThePageFromTopToBottom()
    {
        typeVolume(QStringLiteral("260"));
        OPEN_TEXTS_PAGE();
        choose(TTextId::PersonalThouFem);
        typeAtEnd(QStringLiteral("!"));
        QTRY_VERIFY(named("btnPlaceholder1")->isVisible());
        QList<QWidget *> onScreen;
        for (QWidget *const control : page()->findChildren<QWidget *>()) {
            if (control->isVisible() && control->isEnabled() &&
                (control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
                onScreen << control;
        }
        const auto place = [this](const QWidget *control) {
            const QPoint at = control->mapTo(window.get(), QPoint(0, 0));
            return std::pair(at.y(), at.x());
        };
        std::stable_sort(onScreen.begin(), onScreen.end(),
                         [&](const QWidget *a, const QWidget *b) { return place(a) < place(b); });
        QVERIFY(onScreen.size() > 8);
        QCOMPARE(onScreen.front(), list());

        const auto names = [](const QList<QWidget *> &controls) {
            QStringList result;
            for (const QWidget *const control : controls)
                result << control->objectName();
            return result;
        };
        list()->setFocus();
        QTRY_VERIFY(list()->hasFocus());
        QList<QWidget *> reached{QApplication::focusWidget()};
        while (reached.size() < onScreen.size()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget();
        }
        QCOMPARE(names(reached), names(onScreen));
    }

    // A paste or a drop of ten megabytes into the editor is refused before the editor takes it,
    // with the one message; the text stays as it was and takes short edits at once.
    void aHugePasteIntoTheEditorIsRefusedAtOnce_data()
    {
        QTest::addColumn<bool>("drop");
        QTest::newRow("Ctrl+V") << false;
        QTest::newRow("drop") << true;
    }

    void aHugePasteIntoTheEditorIsRefusedAtOnce()
    {
        QFETCH(bool, drop);
        OPEN_TEXTS_PAGE();
        choose(TTextId::GreetYou);
        typeAtEnd(QStringLiteral("!"));
        const QString before = BoxText(*editor());
        const QString huge(10'000'000, u'Я');
        if (drop) {
            QMimeData data;
            data.setText(huge);
            const QPoint at = editor()->cursorRect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(editor()->viewport(), &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(editor()->viewport(), &move);
            QDropEvent dropEvent(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton,
                                 Qt::NoModifier);
            QApplication::sendEvent(editor()->viewport(), &dropEvent);
        } else {
            QApplication::clipboard()->setText(huge);
            QTest::keySequence(editor(), QKeySequence::Paste);
        }
        // At once, not taken back afterwards.
        QCOMPARE(BoxText(*editor()), before);
        QVERIFY(named("lblTooLong")->isVisible());
        QVERIFY(named<QLabel>("lblTooLong")
                    ->text()
                    .startsWith(QStringLiteral("Текст не может быть длиннее 100")));
        QCOMPARE(page()->findChildren<QLabel *>(QStringLiteral("lblTooLong")).size(), 1);
        TypeText(editor(), QStringLiteral("?"));
        QCOMPARE(BoxText(*editor()), before + QStringLiteral("?"));
    }

    // Edited texts go to the settings file, multi-line, and come back after a restart; a text
    // returned to the built-in one leaves the file.
    void editedTextsSurviveARestart()
    {
        OPEN_TEXTS_PAGE();
        choose(TTextId::PersonalYou);
        editor()->selectAll();
        TypeText(editor(), QStringLiteral("Первая"));
        QTest::keyClick(editor(), Qt::Key_Return);
        TypeText(editor(), QStringLiteral("Вторая"));
        const std::string text = "Первая\r\nВторая";
        const QByteArray line =
            QByteArray("sPersonalYou=") + QByteArray::fromStdString(EncodeIniText(text));
        QTRY_VERIFY_WITH_TIMEOUT(
            folder->FileText().value_or("").contains("[Texts]\n" + line + "\n"), 1000);
        QCOMPARE(line, QByteArray("sPersonalYou=Первая\\r\\nВторая"));
        QVERIFY(window->close());
        c.reset();
        window.reset();

        showWindow();
        OPEN_TEXTS_PAGE();
        QVERIFY(list()->item(int(TTextId::PersonalYou))->font().bold());
        choose(TTextId::PersonalYou);
        QCOMPARE(BoxText(*editor()), QStringLiteral("Первая\r\nВторая"));
        click("btnResetText");
        QTRY_VERIFY_WITH_TIMEOUT(!folder->FileText().value_or("").contains("sPersonalYou"), 1000);
        QVERIFY(folder->FileText().value_or("").startsWith("[General]\n"));
    }

    // With no edits every report is the built-in one, byte for byte.
    void withoutEditsTheReportIsTheBuiltInOne()
    {
        typeVolume(QStringLiteral("1600"));
        OPEN_TEXTS_PAGE();
        QCOMPARE(BoxText(*preview()),
                 QString::fromStdString(
                     BuildReport({.PvText = "1600", .PartnerName = "Анна"}, russianFormat)));
    }

private:
    // How the editor shows a text: its lines, as BoxText joins them.
    static QString editorLines(const std::string &text) { return QString::fromStdString(text); }
};

QTEST_MAIN(MessageTextsTest)
#include "message_texts_test.moc"
