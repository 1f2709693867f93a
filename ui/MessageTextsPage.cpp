// The page "Текст сообщения": choosing, editing and previewing the report texts, returning them
// to the built-in ones, and sharing them through a file.
#include "MessageTextsPage.h"

#include "ChosenFile.h"
#include "FlowLayout.h"
#include "Looks.h"
#include "MessageTexts.h"
#include "OtherCopyNotice.h"
#include "PasteLimit.h"
#include "QuestionBox.h"
#include "SharedTexts.h"
#include "TextSettings.h"
#include "TextsFile.h"
#include "WindowPages.h"
#include "WrappingButton.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTimer>

#include <utility>

namespace {

// The list shows this many whole rows; the editor and the preview take the rest of the height.
constexpr int listRows = 4;

const QString sFileFilter = QStringLiteral("Тексты сообщения (*.ini *.txt);;Все файлы (*)");
const QString sEditedMark = QStringLiteral(" •");
const QString sEditedDescription = QStringLiteral("изменён");
const QColor warningRed(0xB0, 0x00, 0x00);

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The editor holds lines as paragraphs; the texts end their lines in CR LF.
QString editorText(const QString &text)
{
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The document's lines joined with CR LF. Read block by block because toPlainText() would turn
// no-break spaces into plain blanks; a line break typed with Shift+Enter is a line end too.
QString documentText(const QTextDocument &document)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines.join(QStringLiteral("\r\n")).replace(QChar::LineSeparator, QStringLiteral("\r\n"));
}

// The document position of a byte offset into the UTF-8 text `documentText` gives: the text up
// to there, less one for each CR LF, which the document holds as one paragraph break.
int documentPosition(const std::string &text, std::size_t offset)
{
    const QString before = QString::fromUtf8(text.data(), qsizetype(offset));
    return int(before.size() - before.count(QStringLiteral("\r\n")));
}

// The page's content inside its scroll area: it asks for no more height than its parts need at
// the least, so the scroll area gives it the whole page and scrolls only where even that is
// too little, as at a large font.
class TPageContent : public QWidget
{
public:
    using QWidget::QWidget;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return layout()->minimumHeightForWidth(width); }
};

// The user's documents folder, where she keeps files of her own; her home where there is none.
QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

// Buttons side by side, wrapping onto a second row where they do not fit.
QWidget *buttonRow(QWidget *parent, std::initializer_list<QPushButton *> buttons)
{
    auto *const row = new QWidget(parent);
    auto *const layout = new TFlowLayout(row, 4);
    for (QPushButton *const button : buttons)
        layout->addWidget(button);
    return row;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text)
{
    auto *const button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QLabel *makeCaption(QWidget *parent, const char *name, const QString &text,
                    const QColor &color = Qt::black)
{
    auto *const label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    UsePanelText(label, color);
    return label;
}

} // namespace

TPage *NewMessageTextsPage(const TPageContext &context, QWidget *parent)
{
    return new TMessageTextsPage(context, parent);
}

TMessageTextsPage::TMessageTextsPage(const TPageContext &context, QWidget *parent)
    : TPage(parent), texts(context.Texts), inputs(context.Inputs), format(context.Format),
      fileFolder(documentsFolder())
{

    // The page's light panel shows through the scroll area, which scrolls only where a large
    // font needs more room than the window has.
    auto *const panel = new TPanel(this, AllEdges);
    panel->setObjectName(QStringLiteral("Panel5"));
    auto *const pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(panel);
    auto *const scroll = new QScrollArea(panel);
    scroll->setObjectName(QStringLiteral("scrTexts"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // Tab goes straight to the page's controls, which the scroll area brings into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto *const panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(1, 1, 1, 1);
    panelLayout->addWidget(scroll);
    auto *const content = new TPageContent(scroll);

    buildList();
    buildEditor();
    buildPreview();
    buildButtons();
    auto *const layout = new QVBoxLayout(content);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(lstTexts);
    layout->addWidget(new TOtherCopyNotice(texts, content));
    layout->addWidget(edtText, 3);
    layout->addWidget(lblUnknown);
    layout->addWidget(lblTooLong);
    layout->addWidget(pnlPlaceholders);
    layout->addWidget(buttonRow(content, {btnResetText, btnResetAll}));
    layout->addWidget(lblPreview);
    layout->addWidget(mPreview, 3);
    layout->addWidget(buttonRow(content, {btnExport, btnImport, btnUndoLoad}));
    // Each box keeps room for a few lines however small the window; the list shows whole rows.
    const int line = fontMetrics().lineSpacing();
    lstTexts->setFixedHeight(listRows * lstTexts->sizeHintForRow(0) + 2 * lstTexts->frameWidth());
    edtText->setMinimumHeight(4 * line + 8);
    mPreview->setMinimumHeight(4 * line + 8);
    scroll->setWidget(content);
    // Set only now: setWidget fills the content with the palette's window colour, which would
    // cover the light panel the captions are drawn for.
    content->setAutoFillBackground(false);

    // The page opens with the list in the focus.
    setFocusProxy(lstTexts);
    connect(&texts, &TMessageTexts::Changed, this, &TMessageTextsPage::textChanged);
    lstTexts->setCurrentRow(0);
    btnResetAll->setEnabled(texts.ToReturnCount() > 0);

    // Ctrl+Z anywhere on the page brings back the texts from before a file's load; in the
    // editor only once the editor has nothing of its own left to undo.
    auto *const undoKey = new QShortcut(QKeySequence::Undo, this);
    undoKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(undoKey, &QShortcut::activated, this, &TMessageTextsPage::undoLoad);
    edtText->installEventFilter(this);
}

void TMessageTextsPage::buildList()
{
    lstTexts = new QListWidget(this);
    lstTexts->setObjectName(QStringLiteral("lstTexts"));
    lstTexts->setAccessibleName(QStringLiteral("Тексты сообщения"));
    for (const TTextId id : AllTextIds()) {
        auto *const item = new QListWidgetItem(lstTexts);
        item->setData(Qt::UserRole, int(id));
        markList(id);
    }
    connect(lstTexts, &QListWidget::currentRowChanged, this, &TMessageTextsPage::choose);
}

void TMessageTextsPage::buildEditor()
{
    // A paste that would make the text too long is refused before the editor lays it out.
    edtText = new TPasteCheckingEdit(
        [this](const QString &wouldBe) {
            // A character takes at most two UTF-16 units: far beyond that, nothing is counted.
            const bool tooLong = wouldBe.size() > 2 * qsizetype(MaxTextCharacters) ||
                                 TTextSettingsStore::TooLong(
                                     QString(wouldBe)
                                         .replace(u'\n', QStringLiteral("\r\n"))
                                         .replace(QChar::LineSeparator, QStringLiteral("\r\n")));
            lblTooLong->setVisible(tooLong);
            return !tooLong;
        },
        this);
    edtText->setObjectName(QStringLiteral("edtText"));
    // Tab moves on to the buttons: the texts need no tab characters.
    edtText->setTabChangesFocus(true);
    edtText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    connect(edtText, &QPlainTextEdit::textChanged, this, &TMessageTextsPage::editorEdited);

    lblUnknown = makeCaption(this, "lblUnknown", QString(), warningRed);
    lblUnknown->hide();
    lblTooLong =
        makeCaption(this, "lblTooLong",
                    sTooLong.arg(QLocale().toString(qulonglong(MaxTextCharacters))), warningRed);
    lblTooLong->hide();

    pnlPlaceholders = new QWidget(this);
    pnlPlaceholders->setObjectName(QStringLiteral("pnlPlaceholders"));
    pnlPlaceholders->setAccessibleName(sInsertIntoText);
    placeholderButtons = new TFlowLayout(pnlPlaceholders);
    lblNoPlaceholders = makeCaption(pnlPlaceholders, "lblNoPlaceholders", sNoPlaceholders);
    placeholderButtons->addWidget(lblNoPlaceholders);

    btnResetText = makeButton(this, "btnResetText", sResetText);
    connect(btnResetText, &QPushButton::clicked, this, &TMessageTextsPage::resetText);
}

void TMessageTextsPage::buildPreview()
{
    lblPreview = makeCaption(this, "lblPreview", sPreviewCaption);
    mPreview = new QPlainTextEdit(this);
    mPreview->setObjectName(QStringLiteral("mPreview"));
    mPreview->setReadOnly(true);
    mPreview->setTabChangesFocus(true);
    mPreview->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    lblPreview->setBuddy(mPreview);
    mPreview->setAccessibleName(lblPreview->text());
}

void TMessageTextsPage::buildButtons()
{
    btnExport = makeButton(this, "btnExport", sExport);
    btnImport = makeButton(this, "btnImport", sImport);
    btnResetAll = makeButton(this, "btnResetAll", sResetAll);
    btnUndoLoad = makeButton(this, "btnUndoLoad", sUndoTextsLoad);
    btnUndoLoad->hide();
    connect(btnExport, &QPushButton::clicked, this, &TMessageTextsPage::exportTexts);
    connect(btnImport, &QPushButton::clicked, this, &TMessageTextsPage::importTexts);
    connect(btnResetAll, &QPushButton::clicked, this, &TMessageTextsPage::resetAll);
    connect(btnUndoLoad, &QPushButton::clicked, this, &TMessageTextsPage::undoLoad);
}

void TMessageTextsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        Refresh();
}

// A load can be undone only while the page stays open.
void TMessageTextsPage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        forgetLoad();
}

// Left unaccepted, the editor's Ctrl+Z goes to the page's shortcut once the editor has nothing to
// undo.
bool TMessageTextsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtText && event->type() == QEvent::ShortcutOverride && textsBeforeLoad &&
        !edtText->document()->isUndoAvailable() &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Undo))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TMessageTextsPage::Refresh()
{
    fillPlaceholderButtons();
    refreshPreview();
}

TTextId TMessageTextsPage::chosenId() const
{
    const QListWidgetItem *const item = lstTexts->currentItem();
    return item ? TTextId(item->data(Qt::UserRole).toInt()) : TTextId::GreetYou;
}

void TMessageTextsPage::choose()
{
    showChosenText();
    fillPlaceholderButtons();
}

// A new text in the editor starts a new undo history.
void TMessageTextsPage::showChosenText()
{
    const TTextId id = chosenId();
    showing = true;
    edtText->setPlainText(editorText(texts.Text(id)));
    showing = false;
    edtText->setAccessibleName(sTextLabel.arg(fromUtf8(TextCaption(id))));
    lblTooLong->hide();
    markUnknownPlaceholders();
    btnResetText->setEnabled(texts.Edited(id));
}

void TMessageTextsPage::editorEdited()
{
    if (showing)
        return;
    const QString text = documentText(*edtText->document());
    if (TTextSettingsStore::TooLong(text)) {
        // Taken back once the editor has finished the edit; the stored text never gets longer.
        lblTooLong->show();
        QTimer::singleShot(0, edtText, &QPlainTextEdit::undo);
        return;
    }
    texts.SetText(chosenId(), text);
    markUnknownPlaceholders();
}

// From the editor, from returning texts or from a file.
void TMessageTextsPage::textChanged(TTextId id)
{
    markList(id);
    if (id == chosenId()) {
        if (documentText(*edtText->document()) != texts.Text(id))
            showChosenText();
        btnResetText->setEnabled(texts.Edited(id));
    }
    btnResetAll->setEnabled(texts.ToReturnCount() > 0);
    refreshPreview();
}

// An edited text reads bold with a dot after its name, and says so to screen readers.
void TMessageTextsPage::markList(TTextId id)
{
    QListWidgetItem *const item = lstTexts->item(int(id));
    const bool edited = texts.Edited(id);
    const QString caption = fromUtf8(TextCaption(id));
    item->setText(edited ? caption + sEditedMark : caption);
    QFont font = lstTexts->font();
    font.setBold(edited);
    item->setFont(font);
    item->setData(Qt::AccessibleTextRole, caption);
    item->setData(Qt::AccessibleDescriptionRole, edited ? sEditedDescription : QString());
    item->setToolTip(edited ? QStringLiteral("Текст изменён") : QString());
}

// Words in percent signs that this text's section does not fill in are underlined and named
// under the editor: they would reach the message as typed.
void TMessageTextsPage::markUnknownPlaceholders()
{
    const std::string text = documentText(*edtText->document()).toStdString();
    QList<QTextEdit::ExtraSelection> marks;
    QStringList words;
    for (const auto &[begin, end] : UnknownPlaceholders(chosenId(), text)) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(edtText->document());
        mark.cursor.setPosition(documentPosition(text, begin));
        mark.cursor.setPosition(documentPosition(text, end), QTextCursor::KeepAnchor);
        mark.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        mark.format.setUnderlineColor(Qt::red);
        marks << mark;
        const QString word = QString::fromUtf8(text.data() + begin, qsizetype(end - begin));
        if (!words.contains(word))
            words << word;
    }
    edtText->setExtraSelections(marks);
    lblUnknown->setText(words.size() == 1 ? sUnknownOne.arg(words.front())
                                          : sUnknownMany.arg(words.join(QStringLiteral(", "))));
    lblUnknown->setVisible(!words.isEmpty());
}

// One button for each placeholder the chosen text knows, named by what it stands for and its
// value for the calculator's inputs.
void TMessageTextsPage::fillPlaceholderButtons()
{
    for (QPushButton *const old : pnlPlaceholders->findChildren<QPushButton *>())
        delete old;
    const TTextId id = chosenId();
    const std::vector<TPlaceholder> placeholders = PlaceholdersOf(id);
    const std::vector<std::string> values = PlaceholderValues(id, inputs(), format);
    lblNoPlaceholders->setVisible(placeholders.empty());
    for (std::size_t i = 0; i < placeholders.size(); ++i) {
        const QString word = fromUtf8(placeholders[i].Word);
        const QString meaning = fromUtf8(placeholders[i].Meaning);
        const QString value = i < values.size() ? QString::fromStdString(values[i]) : QString();
        const QString label = value.isEmpty() ? meaning : meaning + QStringLiteral(" — ") + value;
        auto *const button = new TWrappingButton(QString(label).replace(u'&', QStringLiteral("&&")),
                                                 pnlPlaceholders);
        button->setObjectName(QStringLiteral("btnPlaceholder%1").arg(i + 1));
        button->setAccessibleName(label);
        button->setAccessibleDescription(QStringLiteral("Вставить %1 в текст").arg(word));
        button->setToolTip(sInsertHint.arg(word, value.isEmpty() ? meaning : value));
        connect(button, &QPushButton::clicked, this, [this, word] { insertPlaceholder(word); });
        placeholderButtons->addWidget(button);
    }
    orderTabs();
}

// Tab follows the page from top to bottom, left to right; the placeholder buttons, made anew for
// each text, would otherwise come last.
void TMessageTextsPage::orderTabs()
{
    QList<QWidget *> order{lstTexts, edtText};
    for (int i = 0; i < placeholderButtons->count(); ++i) {
        if (auto *const button =
                qobject_cast<QPushButton *>(placeholderButtons->itemAt(i)->widget()))
            order << button;
    }
    order << btnResetText << btnResetAll << mPreview << btnExport << btnImport << btnUndoLoad;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TMessageTextsPage::insertPlaceholder(const QString &word)
{
    edtText->insertPlainText(word);
    edtText->setFocus();
}

void TMessageTextsPage::refreshPreview()
{
    mPreview->setPlainText(QString::fromStdString(BuildReport(inputs(), texts.Texts(), format)));
}

// Through the editor's cursor, so Ctrl+Z brings the user's text back.
void TMessageTextsPage::resetText()
{
    const TTextId id = chosenId();
    QTextCursor cursor(edtText->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(editorText(fromUtf8(BuiltInReportTexts()[id])));
    edtText->setFocus();
}

void TMessageTextsPage::resetAll()
{
    if (AskYesNo(this, sResetAllQuestion, sResetAllDetails.arg(texts.ToReturnCount()), sResetAllYes,
                 sCancel))
        texts.ReturnAll();
}

// The file dialogs open where the user last was, and remember where she goes.
QString TMessageTextsPage::askForFile(bool saving)
{
    const QString path =
        saving ? QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить тексты в файл"),
                                              QDir(fileFolder).filePath(sSuggestedFileName),
                                              sFileFilter)
               : QFileDialog::getOpenFileName(this, QStringLiteral("Загрузить тексты из файла"),
                                              fileFolder, sFileFilter);
    if (!path.isEmpty())
        fileFolder = QFileInfo(path).absolutePath();
    return path;
}

void TMessageTextsPage::exportTexts()
{
    const QString path = askForFile(true);
    if (path.isEmpty())
        return;
    const std::string bytes = FormatTextsFile(texts.Texts());
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) &&
                         file.commit();
    if (written)
        return;
    QMessageBox box(QMessageBox::Warning, window()->windowTitle(),
                    QStringLiteral("Не удалось сохранить тексты в файл."), QMessageBox::Ok, this);
    box.setInformativeText(QDir::toNativeSeparators(path) + u'\n' + file.errorString());
    box.exec();
}

void TMessageTextsPage::importTexts()
{
    const QString path = askForFile(false);
    if (!path.isEmpty())
        importFile(path);
}

// Shows what the file would change and asks first; a file that cannot be read or used changes
// nothing and says why.
void TMessageTextsPage::importFile(const QString &path)
{
    const QString fileName = QFileInfo(path).fileName();
    const auto refuse = [this, &fileName](const QString &reason) {
        QMessageBox box(QMessageBox::Warning, window()->windowTitle(), sNotLoaded.arg(fileName),
                        QMessageBox::Ok, this);
        box.setInformativeText(reason);
        box.exec();
    };
    // One byte beyond the largest file there may be, so a larger one is refused, not read whole.
    const TChosenFile file = ReadChosenFile(path, qint64(MaxTextsFileBytes) + 1);
    if (file.Problem)
        return refuse(FileProblemSentence(*file.Problem, TFileKind::Texts, fileName));
    const TTextsFileLoad load =
        LoadTextsFile(texts.Texts(), {file.Bytes.constData(), std::size_t(file.Bytes.size())});
    if (!load.Error.empty())
        return refuse(QString::fromStdString(load.Error));

    if (!load.ChangesAnything) {
        QMessageBox box(QMessageBox::Information, window()->windowTitle(), sSameTexts.arg(fileName),
                        QMessageBox::Ok, this);
        box.setInformativeText(QString::fromStdString(load.Question));
        box.exec();
        return;
    }
    // The question says text by text what each becomes and that the others stay.
    if (!AskYesNo(this, sLoadQuestion.arg(fileName), QString::fromStdString(load.Question), sLoad,
                  sCancel))
        return;
    const TReportTexts before = texts.Texts();
    texts.SetTexts(load.Texts);
    // Ctrl+Z now undoes the load, not what was typed in the editor before it.
    edtText->document()->clearUndoRedoStacks();
    textsBeforeLoad = before;
    btnUndoLoad->show();
}

void TMessageTextsPage::undoLoad()
{
    if (!textsBeforeLoad)
        return;
    const TReportTexts before = *textsBeforeLoad;
    const bool hadFocus = btnUndoLoad->hasFocus();
    forgetLoad();
    texts.SetTexts(before);
    if (hadFocus)
        btnImport->setFocus();
}

void TMessageTextsPage::forgetLoad()
{
    textsBeforeLoad.reset();
    btnUndoLoad->hide();
}
