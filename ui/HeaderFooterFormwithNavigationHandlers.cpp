// The calculator window's behaviour: the handlers that turn the partner's inputs into the
// report, copy it, open the subscription page and move between the pages, and the window's
// lifecycle with the saving of the money settings and the taking up of other copies' saves.
#include "HeaderFooterFormwithNavigation.h"

#include "Controls.h"
#include "IncomeReport.h"
#include "MessageTexts.h"
#include "MoneySettings.h"
#include "NumberRules.h"
#include "Pictures.h"
#include "QuestionBox.h"
#include "ReportTexts.h"
#include "TabControl.h"
#include "WindowPages.h"
#include "WindowTexts.h"
#include "u_urlOpen.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

namespace {

// The box's lines joined with CR LF. Read block by block because toPlainText() would turn
// the no-break spaces that group the report's digits into plain blanks.
QString memoText(const QPlainTextEdit &memo)
{
    QStringList lines;
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    QString text = lines.join(QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    text.remove(QChar::Null);
    return text;
}

} // namespace

void TIncomeCalc::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    FormShow();
    // Title updates, and with them saves, begin only once the stored settings are in the fields.
    actionUpdateTimer->start();
}

void TIncomeCalc::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Minimising keeps the updates going; a window hidden or closed for good has none.
    if (!event->spontaneous())
        actionUpdateTimer->stop();
}

void TIncomeCalc::closeEvent(QCloseEvent *event)
{
    if (!FormClose()) {
        event->ignore();
        return;
    }
    event->accept();
    // An open box of a failed save would otherwise keep the program running.
    if (saveFailureBox)
        saveFailureBox->close();
}

void TIncomeCalc::FormCreate()
{
    TabControl->setCurrentIndex(0);
}

void TIncomeCalc::FormShow()
{
    const TMoneySettings stored = settingsStore->Load();
    for (qsizetype row = 0; row < moneyFields.size(); ++row)
        moneyFields[row]->setText(stored.Texts[std::size_t(row)]);
    settingsStore->TakeAsStored(fieldTexts());

    Image1->SetBitmap(ilLogo->Bitmap(0, QSizeF(144, 33), devicePixelRatioF()));
    showTextNotices(moneyNotices() + messageTexts->Load());
}

// A money setting stored as no text (a number in the registry, say) shows its default and stays
// stored as it is until its field is edited; the user is told by the field's caption.
QStringList TIncomeCalc::moneyNotices() const
{
    const std::array<bool, MoneySettingCount> noText = settingsStore->StoredAsNoText();
    QStringList notices;
    for (std::size_t i = 0; i < noText.size(); ++i) {
        if (noText[i])
            notices << QStringLiteral("%1 сохранённое значение не является текстом; оно "
                                      "оставлено в настройках как есть, пока вы не измените "
                                      "поле, показано исходное.")
                           .arg(moneyCaptions[qsizetype(i)]->text());
    }
    return notices;
}

bool TIncomeCalc::FormClose()
{
    // The question tells what went wrong, so a failure first met here needs no box of its own.
    (void)storeSettings(true);
    return saveFailureText.isEmpty() || confirmCloseWithoutSaving();
}

void TIncomeCalc::SaveSettings()
{
    if (storeSettings(false))
        showSaveFailure();
}

TMoneySettings TIncomeCalc::fieldTexts() const
{
    std::array<QString, MoneySettingCount> texts;
    for (qsizetype row = 0; row < moneyFields.size(); ++row)
        texts[std::size_t(row)] = moneyFields[row]->text();
    return TMoneySettings(std::move(texts));
}

// Saves, and keeps the settings page's notice and the failure box in step. True when this save
// failed and the one before had not, or failed otherwise: the user is told about it once.
bool TIncomeCalc::storeSettings(bool closing)
{
    const std::optional<TStoreFailure> failure = storeMoneySettingsAndTexts(closing);
    const bool unreadable = failure && failure->Kind == TStoreFailure::TKind::NotSettings;
    const QString text = !failure ? QString()
                         : unreadable
                             ? QStringList{sUnreadableSettings, failure->Location}.join(u'\n')
                             : QStringList{sSaveFailure, failure->Location, failure->Reason,
                                           failure->Advice, sSavedOnceItWorks}
                                   .join(u'\n');
    const bool failingAnew =
        failure && saveFailureText.section(u'\n', 0, 0) != text.section(u'\n', 0, 0);
    saveFailureText = text;
    // After "Оставить как есть" the notice still leads back to the question.
    lblSaveFailure->setText(
        unreadable ? QStringLiteral("%1 <a href=\"replace\">%2</a>")
                         .arg(sUnreadableSettingsNotice.toHtmlEscaped(), sReplaceSettingsFileLink)
                   : sSaveFailureNotice);
    lblSaveFailure->setVisible(failure.has_value());
    // A box about failures that are over would only mislead.
    if (!failure && saveFailureBox)
        saveFailureBox->close();
    return failingAnew;
}

// Not modal: the window stays usable, and closing it still reaches the close question. One box
// at a time: a new failure replaces the text of a box still open.
void TIncomeCalc::showSaveFailure()
{
    if (saveFailureBox)
        saveFailureBox->close();
    const bool unreadable = saveFailureText.startsWith(sUnreadableSettings);
    auto *const box =
        new QMessageBox(QMessageBox::Critical, QStringLiteral("Ошибка"), saveFailureText,
                        unreadable ? QMessageBox::NoButton : QMessageBox::Ok, this);
    if (unreadable) {
        const QPushButton *const replace =
            box->addButton(sReplaceSettingsFile, QMessageBox::DestructiveRole);
        box->setDefaultButton(box->addButton(sKeepSettingsFile, QMessageBox::RejectRole));
        connect(replace, &QPushButton::clicked, this, [this] {
            settingsStore->ReplaceUnreadableFile();
            SaveSettings();
        });
    }
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    saveFailureBox = box;
}

bool TIncomeCalc::confirmCloseWithoutSaving()
{
    // Enter, Escape and the box's close button keep the window and what was typed.
    return AskYesNo(this, sCloseWithoutSaving, saveFailureText, sYes, sNo);
}

// What another copy stored goes into the fields and texts right before this window's own save,
// which then stores only the edits made here meanwhile.
void TIncomeCalc::updateActions()
{
    takeUpOtherCopies();
    TitleActionUpdate(TitleAction);
}

// Each setting and text not edited here since this window's last save becomes the stored one.
void TIncomeCalc::takeUpOtherCopies()
{
    if (!storeChanged)
        return;
    storeChanged = false;
    bool moneyChanged = false;
    settingsStore->TakeUp(fieldTexts(), [&](std::size_t setting, const QString &stored) {
        QLineEdit *const field = moneyFields[qsizetype(setting)];
        moneyChanged = moneyChanged || field->text() != stored;
        field->setText(stored);
        return field->text();
    });
    messageTexts->TakeUpStored();
    // The pages built on first use show the money settings too (the texts page's preview and
    // placeholder values, the team's messages).
    if (!moneyChanged)
        return;
    for (const TPageRow &row : Pages)
        if (TPage *const page = builtPage(row))
            page->Refresh();
}

void TIncomeCalc::TitleActionUpdate(QObject *sender)
{
    auto *const action = qobject_cast<QAction *>(sender);
    if (!action)
        return;
    if (const QWidget *const page = TabControl->currentWidget()) {
        // The page caption goes to the action only; the bar shows texts of its own.
        action->setText(page->windowTitle());
        const bool mainPage = TabControl->currentIndex() == 0;
        btnBack->setVisible(!mainPage);
        btnSettings->setVisible(mainPage);
        for (const TPageRow &row : Pages)
            if (row.Button.Look == TButtonLook::Bar)
                pageButton(row)->setVisible(page->objectName() == row.Before);
        ToolBarLabel->setText(mainPage ? sToolBarTitle : QString());
    } else {
        action->setText(QString());
    }
    SaveSettings();
}

// A page action is enabled only when its page exists, is not the current one and no slide runs.
void TIncomeCalc::updatePageActions()
{
    const int current = TabControl->currentIndex();
    // Only the calculator page leads on, to the settings; the texts page opens from those.
    NextTabAction1->setEnabled(current == 0 && TabControl->CanGoTo(current + 1));
    PreviousTabAction1->setEnabled(current > 0 && TabControl->CanGoTo(pageBefore(current)));
}

// The page the way back leads to, as the shared table names it (the settings page from the
// texts page); the calculator where it names none.
int TIncomeCalc::pageBefore(int page) const
{
    const QWidget *const shown = TabControl->widget(page);
    const QString before =
        shown ? PageBefore.value(PageOrder.indexOf(shown->objectName())) : QString();
    if (before.isEmpty())
        return 0;
    const auto *const target = TabControl->findChild<QWidget *>(before, Qt::FindDirectChildrenOnly);
    return target ? TabControl->indexOf(target) : 0;
}

// A page built on first use takes its place in the shared table's order, so that every slide
// goes the same way whichever page was built first.
void TIncomeCalc::insertPage(QWidget *page)
{
    const auto placeOf = [](const QWidget *widget) {
        return PageOrder.indexOf(widget->objectName());
    };
    int index = 0;
    while (index < TabControl->count() && placeOf(TabControl->widget(index)) < placeOf(page))
        ++index;
    TabControl->insertWidget(index, page);
}

void TIncomeCalc::NextTabAction1Execute()
{
    runPageAction(NextTabAction1, TabControl->currentIndex() + 1);
}

void TIncomeCalc::PreviousTabAction1Execute()
{
    runPageAction(PreviousTabAction1, pageBefore(TabControl->currentIndex()));
}

void TIncomeCalc::runPageAction(QAction *action, int page)
{
    updatePageActions();
    if (action->isEnabled())
        TabControl->SlideTo(page);
}

ReportInputs TIncomeCalc::gatherInputs() const
{
    ReportInputs inputs;
    inputs.PvText = edtPV->text().toStdString();
    inputs.PartnerName = edtName->text().toStdString();
    inputs.Informal = rbThou->isChecked();
    inputs.Female = rbFem->isChecked();
    inputs.LoyaltyIndex = cbSolmerit->currentIndex();
    for (qsizetype row = 0; row < moneyFields.size(); ++row)
        inputs.*MoneySettingRows[std::size_t(row)].Input = moneyFields[row]->text().toStdString();
    return inputs;
}

void TIncomeCalc::btnGenerateClick()
{
    mText->setPlainText(QString::fromUtf8(sCalculating));
    const ReportInputs inputs = gatherInputs();
    mText->setPlainText(QString::fromStdString(BuildReport(inputs, messageTexts->Texts(), format)));
    reportShown = true;
}

// Presets the loyalty selector from the volume before recalculating. Item 0 says why it is
// chosen; the first tier leaves it as it was. Setting the index recalculates on its own when
// it moves the selection.
void TIncomeCalc::edtPVTyping()
{
    const LoyaltyPreset preset = PresetLoyalty(ParseNumber(edtPV->text().toStdString(), 0, format));
    if (preset.Index == 0)
        cbSolmerit->setItemText(0, preset.Locked ? sNoLoyaltyFrom200 : sNoLoyalty);
    cbSolmerit->setCurrentIndex(preset.Index);
    cbSolmerit->setEnabled(!preset.Locked);
    btnGenerateClick();
}

void TIncomeCalc::rbFemChange()
{
    btnGenerateClick();
}

void TIncomeCalc::btnCopyClick()
{
    if (QClipboard *const clipboard = QGuiApplication::clipboard())
        clipboard->setText(memoText(*mText));
}

void TIncomeCalc::btnInstagramClick()
{
    tUrlOpen::Open(SubscriptionPageUrl);
}

// The money settings first; the texts wait for the next save while the store fails.
std::optional<TStoreFailure> TIncomeCalc::storeMoneySettingsAndTexts(bool closing)
{
    if (std::optional<TStoreFailure> failure =
            settingsStore->Save(fieldTexts(), closing ? TMoneySettingsStore::TWait::Patiently
                                                      : TMoneySettingsStore::TWait::No))
        return failure;
    return messageTexts->Save();
}

TPage *TIncomeCalc::builtPage(const TPageRow &row) const
{
    return row.New ? TabControl->findChild<TPage *>(row.Page, Qt::FindDirectChildrenOnly) : nullptr;
}

// A page is built when first opened, so the window starts as fast as without it; then the
// window slides to it, where no slide runs, and gives it the focus.
void TIncomeCalc::openPage(const TPageRow &row)
{
    TPage *page = builtPage(row);
    if (!page) {
        page = row.New({*messageTexts, [this] { return gatherInputs(); }, format}, TabControl);
        page->setObjectName(row.Page);
        page->setWindowTitle(row.Title);
        page->setAccessibleName(row.Title);
        insertPage(page);
    }
    const int index = TabControl->indexOf(page);
    if (!TabControl->CanGoTo(index))
        return;
    TabControl->SlideTo(index);
    page->setFocus();
}

// A file dropped on the window is taken as a team table, on the team page.
void TIncomeCalc::dragEnterEvent(QDragEnterEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.first().isLocalFile())
        event->acceptProposedAction();
}

void TIncomeCalc::dropEvent(QDropEvent *event)
{
    const QString path = event->mimeData()->urls().first().toLocalFile();
    event->acceptProposedAction();
    const auto taker = std::find_if(Pages.begin(), Pages.end(),
                                    [](const TPageRow &row) { return row.TakesFiles; });
    if (taker == Pages.end())
        return;
    if (TabControl->currentWidget() != builtPage(*taker))
        openPage(*taker);
    builtPage(*taker)->OpenFile(path);
}

// Before the first report the help text stays; after it, the report is built again.
void TIncomeCalc::rebuildShownReport()
{
    if (reportShown)
        btnGenerateClick();
}

// Told once, at start, in a box that does not block the window or keep the program running.
void TIncomeCalc::showTextNotices(const QStringList &notices)
{
    if (notices.isEmpty())
        return;
    auto *const box = new QMessageBox(
        QMessageBox::Warning, windowTitle(),
        QStringLiteral("Некоторые сохранённые настройки не загружены, вместо них "
                       "используются исходные. Сохранённые значения остаются как есть."),
        QMessageBox::Ok, this);
    box->setInformativeText(notices.join(u'\n'));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_QuitOnClose, false);
    box->setWindowModality(Qt::NonModal);
    box->show();
}
