// The calculator window: its controls, looks and pictures, and the handlers that turn the
// partner's inputs into the report, copy it, open the subscription page, move between the
// pages and keep the money settings stored.
#include "HeaderFooterFormwithNavigation.h"

#include "Controls.h"
#include "DockLayout.h"
#include "IncomeReport.h"
#include "Looks.h"
#include "MoneySettings.h"
#include "NumberRules.h"
#include "Pictures.h"
#include "ReportTexts.h"
#include "TabControl.h"
#include "u_urlOpen.h"

#include <QAction>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QStyle>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

using Side = TDockLayout::Side;

const QString SubscriptionPageUrl = QStringLiteral(BRIMORA_SUBSCRIPTION_PAGE_URL);

// The title of the calculator page; the settings page has none.
const QString sToolBarTitle = QStringLiteral("   Brimora: расчет бонусов за ЛО");

// How often the title bar is brought in step with the page and the settings are saved.
constexpr int actionUpdateDelay = 100; // milliseconds

// Item 0 of the loyalty selector reads one of these two.
const QString sNoLoyalty = QStringLiteral("Не считать");
const QString sNoLoyaltyFrom200 = QStringLiteral("Нет для 200+ PV");

// Shown in the report box until the first calculation.
const QString sHelpText = QStringLiteral(
    "Приложение позволяет рассчитать бонусы за личный объем товарооборота для себя или для "
    "партнёра, скопировать и отправить текст. \n"
    "\n"
    "Задайте имя партнёра (необязательно) и актуальный личный объем, нажмите кнопку "
    "\"Рассчитать\".\n"
    "\n"
    "По умолчанию используется валюта и стоимость бонусов для России, но можно задать их для "
    "любой страны. Для этого воспользуйтесь кнопкой настроек в правом верхнем углу. ");

QAction *makeAction(QObject *parent, const char *name, const QString &text)
{
    auto *const action = new QAction(text, parent);
    action->setObjectName(QLatin1String(name));
    return action;
}

// The button keeps its own text and picture, runs the action when clicked and is enabled
// exactly while the action is.
void bindButton(QToolButton *button, QAction *action)
{
    QObject::connect(button, &QToolButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
    button->setEnabled(action->isEnabled());
}

template <typename Control> Control *makeControl(QWidget *parent, const char *name)
{
    auto *const control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    return control;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *const label = makeControl<QLabel>(parent, name);
    label->setText(text);
    return label;
}

// A caption as wide as its text, 16 high, unless the font needs more: then it grows around
// the same middle line so it stays level with its input.
void placeCaption(TDockLayout *layout, QLabel *caption, int x, int y)
{
    const QSize hint = caption->sizeHint();
    const int height = std::max(16, hint.height());
    layout->At(caption, QRect(x, y - (height - 16) / 2, hint.width(), height));
}

// The caption names its input for keyboard and screen-reader users.
void labelInput(QLabel *caption, QWidget *input)
{
    caption->setBuddy(input);
    input->setAccessibleName(caption->text());
}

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

TIncomeCalc::TIncomeCalc(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("IncomeCalc"));
    setWindowTitle(QStringLiteral("Расчет бонусов за личный объем"));
    setWindowIcon(ProgramIcon());
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(StyleBook());
    resize(384, 567);

    ImageList = CreateToolIcons(this);
    ImageList->setObjectName(QStringLiteral("ImageList"));
    ilLogo = CreateLogos(this);
    ilLogo->setObjectName(QStringLiteral("ilLogo"));

    auto *const layout = new TDockLayout(this);
    TopToolBar = makeControl<QFrame>(this, "TopToolBar");
    TabControl = makeControl<TTabControl>(this, "TabControl");
    BottomToolBar = makeControl<QFrame>(this, "BottomToolBar");
    layout->Dock(TopToolBar, Side::Top, 48);
    layout->Fill(TabControl);
    layout->Dock(BottomToolBar, Side::Bottom, 48);

    buildTopToolBar();
    buildCalculatorPage();
    buildSettingsPage();
    buildBottomToolBar();
    setFocusOrder();
    // The page has the focus at start, so the caret shows in no field until the user picks one.
    TabItem1->setFocus();

    buildActions();
    connectHandlers();
    FormCreate();
}

TIncomeCalc::~TIncomeCalc() = default;

// The window's action list: the title update and the two page changes with their buttons and
// the back keys.
void TIncomeCalc::buildActions()
{
    TitleAction = makeAction(this, "TitleAction", QStringLiteral("TitleAction"));
    NextTabAction1 = makeAction(this, "NextTabAction1", btnSettings->text());
    PreviousTabAction1 = makeAction(this, "PreviousTabAction1", btnBack->text());
    // The back key of devices and media keyboards, and Escape as desktop users expect; both
    // only without modifiers.
    PreviousTabAction1->setShortcuts({QKeySequence(Qt::Key_Back), QKeySequence(Qt::Key_Escape)});
    addActions({TitleAction, NextTabAction1, PreviousTabAction1});

    updatePageActions();
    bindButton(btnSettings, NextTabAction1);
    bindButton(btnBack, PreviousTabAction1);

    actionUpdateTimer = new QTimer(this);
    actionUpdateTimer->setInterval(actionUpdateDelay);
}

void TIncomeCalc::buildTopToolBar()
{
    auto *const layout = new TDockLayout(TopToolBar);
    ToolBarLabel = makeLabel(TopToolBar, "ToolBarLabel", sToolBarTitle);
    ToolBarLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ToolBarLabel->setWordWrap(true);

    btnBack = makeControl<TToolButton>(TopToolBar, "btnBack");
    btnBack->setText(QStringLiteral("Назад"));
    btnBack->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    btnBack->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnBack->setAutoRaise(true);
    UseBlackText(btnBack);
    // The window opens on the calculator page, which has no page before it; the title runs
    // where the button would be. From the first title update on the bar follows the page.
    btnBack->setVisible(false);

    btnSettings = makeControl<TToolButton>(TopToolBar, "btnSettings");
    btnSettings->setText(QStringLiteral("Настройки"));
    btnSettings->setIcon(ImageList->Icon(1));
    btnSettings->setIconSize({16, 16});
    btnSettings->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnSettings->setAutoRaise(true);
    UseBlackText(btnSettings);

    // Wider than designed only where the font would not let the caption fit.
    layout->Whole(ToolBarLabel);
    layout->Dock(btnBack, Side::OutermostLeft, std::max(65, btnBack->sizeHint().width()));
    layout->Dock(btnSettings, Side::OutermostRight, std::max(90, btnSettings->sizeHint().width()));
}

void TIncomeCalc::buildCalculatorPage()
{
    TabItem1 = makeControl<QWidget>(TabControl, "TabItem1");
    TabControl->addWidget(TabItem1);
    auto *const page = new TDockLayout(TabItem1);
    pnlTop = makeControl<QFrame>(TabItem1, "pnlTop");
    mText = makeControl<QPlainTextEdit>(TabItem1, "mText");
    page->Dock(pnlTop, Side::Top, 195);
    page->Fill(mText, QMargins(5, 0, 5, 0));

    auto *const top = new TDockLayout(pnlTop);
    Label1 = makeLabel(pnlTop, "Label1", QStringLiteral("Имя партнёра:"));
    Label2 = makeLabel(pnlTop, "Label2", QStringLiteral("Личный объем, PV"));
    Label3 = makeLabel(pnlTop, "Label3", QStringLiteral("Пол:"));
    Label4 = makeLabel(pnlTop, "Label4", QStringLiteral("Обращение:"));
    Panel2 = makeControl<QFrame>(pnlTop, "Panel2");
    pnlRight = makeControl<QFrame>(pnlTop, "pnlRight");
    Label11 = makeLabel(pnlTop, "Label11", QStringLiteral("Бонус лояльности:"));
    placeCaption(top, Label1, 8, 11);
    placeCaption(top, Label2, 8, 41);
    placeCaption(top, Label3, 8, 101);
    placeCaption(top, Label4, 8, 131);
    top->Dock(Panel2, Side::OutermostBottom, 41);
    top->Dock(pnlRight, Side::Right, 185);
    placeCaption(top, Label11, 8, 71);

    auto *const buttons = new TDockLayout(Panel2);
    btnGenerate = makeControl<QPushButton>(Panel2, "btnGenerate");
    btnGenerate->setText(QStringLiteral("Рассчитать"));
    btnCopy = makeControl<QPushButton>(Panel2, "btnCopy");
    btnCopy->setText(QStringLiteral("Копировать"));
    UseBlackText(btnCopy);
    buttons->Fill(btnGenerate);
    buttons->Dock(btnCopy, Side::Right, 193);

    buildInputColumn();

    mText->setPlainText(sHelpText);
    mText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab leaves the report box: the message needs no tab characters.
    mText->setTabChangesFocus(true);
}

void TIncomeCalc::buildInputColumn()
{
    auto *const column = new TDockLayout(pnlRight);
    Panel4 = makeControl<QFrame>(pnlRight, "Panel4");
    Panel3 = makeControl<QFrame>(pnlRight, "Panel3");
    edtPV = makeControl<QLineEdit>(pnlRight, "edtPV");
    edtName = makeControl<QLineEdit>(pnlRight, "edtName");
    cbSolmerit = makeControl<QComboBox>(pnlRight, "cbSolmerit");
    column->Across(Panel4, 96, 27);
    column->Across(Panel3, 126, 27);
    column->Across(edtPV, 36, 32);
    column->Across(edtName, 5, 32);
    column->Across(cbSolmerit, 67, 32);

    auto *const sex = new TDockLayout(Panel4);
    rbFem = makeControl<TRadioButton>(Panel4, "rbFem");
    rbFem->setText(QStringLiteral("жен"));
    rbMal = makeControl<TRadioButton>(Panel4, "rbMal");
    rbMal->setText(QStringLiteral("муж"));
    sex->Dock(rbFem, Side::Left, 97);
    sex->Dock(rbMal, Side::Right, 90);

    auto *const address = new TDockLayout(Panel3);
    rbThou = makeControl<TRadioButton>(Panel3, "rbThou");
    rbThou->setText(QStringLiteral("на \"ты\""));
    rbYou = makeControl<TRadioButton>(Panel3, "rbYou");
    rbYou->setText(QStringLiteral("на \"Вы\""));
    address->Dock(rbThou, Side::Left, 97);
    address->Dock(rbYou, Side::Right, 90);

    sexGroup = new QButtonGroup(this);
    sexGroup->setObjectName(QStringLiteral("Sex"));
    sexGroup->addButton(rbFem);
    sexGroup->addButton(rbMal);
    addressGroup = new QButtonGroup(this);
    addressGroup->setObjectName(QStringLiteral("You"));
    addressGroup->addButton(rbThou);
    addressGroup->addButton(rbYou);
    rbFem->setChecked(true);
    rbThou->setChecked(true);

    UseNameFieldLook(edtName);
    cbSolmerit->addItems(
        {sNoLoyalty, QStringLiteral("1-3 периода (5%)"), QStringLiteral("4-6 периодов (10%)"),
         QStringLiteral("7-9 периодов (15%)"), QStringLiteral("10+ периодов (20%)")});
    cbSolmerit->setCurrentIndex(0);
    DimWhenDisabled(cbSolmerit, 0.6);

    labelInput(Label1, edtName);
    labelInput(Label2, edtPV);
    labelInput(Label11, cbSolmerit);
    Panel4->setAccessibleName(Label3->text());
    Panel3->setAccessibleName(Label4->text());
}

void TIncomeCalc::buildSettingsPage()
{
    TabItem2 = makeControl<QWidget>(TabControl, "TabItem2");
    TabItem2->setWindowTitle(QStringLiteral("Caption Tab Item #2"));
    TabControl->addWidget(TabItem2);
    auto *const page = new TDockLayout(TabItem2);
    Panel1 = makeControl<QFrame>(TabItem2, "Panel1");
    page->Fill(Panel1);

    auto *const panel = new TDockLayout(Panel1);
    Label8 =
        makeLabel(Panel1, "Label8",
                  QStringLiteral(
                      "В следующей версии будет добавлена возможность настройки текста под себя."));
    Label8->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    Label8->setWordWrap(true);
    Label9 = makeLabel(
        Panel1, "Label9",
        QStringLiteral("Подписывайтесь на профиль в ВК, чтобы не пропускать обновления!"));
    Label9->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label9->setWordWrap(true);
    pnlOptionsTop = makeControl<QFrame>(Panel1, "pnlOptionsTop");
    panel->Dock(Label8, Side::Bottom, 81, QMargins(5, 0, 5, 0));
    panel->Dock(Label9, Side::OutermostBottom, 151, QMargins(5, 20, 5, 0));
    panel->Dock(pnlOptionsTop, Side::Top, 105);
    buildInformationBlock();

    auto *const options = new TDockLayout(pnlOptionsTop);
    pnlOptionsRight = makeControl<QFrame>(pnlOptionsTop, "pnlOptionsRight");
    Label6 = makeLabel(pnlOptionsTop, "Label6", QStringLiteral("Валюта, сокращенно:"));
    Label5 = makeLabel(pnlOptionsTop, "Label5", QStringLiteral("Стоимость у.е.:"));
    Label7 = makeLabel(pnlOptionsTop, "Label7", QStringLiteral("Стоимость подарочного:"));
    options->Dock(pnlOptionsRight, Side::Right, 128);
    placeCaption(options, Label6, 8, 11);
    placeCaption(options, Label5, 8, 41);
    placeCaption(options, Label7, 8, 71);

    auto *const fields = new TDockLayout(pnlOptionsRight);
    edtcurrency = makeControl<QLineEdit>(pnlOptionsRight, "edtcurrency");
    edtcurrency->setText(QStringLiteral("руб"));
    edtuE = makeControl<QLineEdit>(pnlOptionsRight, "edtuE");
    edtuE->setText(QStringLiteral("42"));
    edtGFT = makeControl<QLineEdit>(pnlOptionsRight, "edtGFT");
    edtGFT->setText(QStringLiteral("42"));
    fields->Across(edtcurrency, 5, 32);
    fields->Across(edtuE, 35, 32);
    fields->Across(edtGFT, 65, 32);

    labelInput(Label6, edtcurrency);
    labelInput(Label5, edtuE);
    labelInput(Label7, edtGFT);
}

// The credit line and the logo at the bottom of the subscription hint.
void TIncomeCalc::buildInformationBlock()
{
    auto *const block = new TDockLayout(Label9);
    Image1 = makeControl<TImage>(Label9, "Image1");
    Label10 = makeLabel(Label9, "Label10", QStringLiteral("Создано в команде Тарвилон"));
    Label10->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label10->setWordWrap(true);
    block->Dock(Image1, Side::OutermostBottom, 33);
    block->Dock(Label10, Side::Bottom, 22);
}

void TIncomeCalc::buildBottomToolBar()
{
    auto *const layout = new TDockLayout(BottomToolBar);
    btnInstagram = makeControl<QPushButton>(BottomToolBar, "btnInstagram");
    btnInstagram->setText(QStringLiteral("Подписаться на обновления"));
    layout->Fill(btnInstagram);
}

// Inputs top to bottom, then the buttons and the report; after them the settings fields, the
// subscription button and the tool bar.
void TIncomeCalc::setFocusOrder()
{
    const QList<QWidget *> order = {
        edtName, edtPV, cbSolmerit,  rbFem, rbMal,  rbThou,       rbYou,   btnGenerate,
        btnCopy, mText, edtcurrency, edtuE, edtGFT, btnInstagram, btnBack, btnSettings};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Attached only once the initial selections are in place, so building the window runs no
// calculation.
void TIncomeCalc::connectHandlers()
{
    connect(btnGenerate, &QPushButton::clicked, this, &TIncomeCalc::btnGenerateClick);
    connect(btnCopy, &QPushButton::clicked, this, &TIncomeCalc::btnCopyClick);
    connect(btnInstagram, &QPushButton::clicked, this, &TIncomeCalc::btnInstagramClick);
    connect(edtPV, &QLineEdit::textEdited, this, &TIncomeCalc::edtPVTyping);
    for (QRadioButton *const radio : {rbFem, rbMal, rbThou, rbYou})
        connect(radio, &QRadioButton::toggled, this, &TIncomeCalc::rbFemChange);
    connect(cbSolmerit, &QComboBox::currentIndexChanged, this, &TIncomeCalc::rbFemChange);

    connect(NextTabAction1, &QAction::triggered, this, &TIncomeCalc::NextTabAction1Execute);
    connect(PreviousTabAction1, &QAction::triggered, this, &TIncomeCalc::PreviousTabAction1Execute);
    connect(TabControl, &TTabControl::currentChanged, this, &TIncomeCalc::updatePageActions);
    connect(TabControl, &TTabControl::slidingChanged, this, &TIncomeCalc::updatePageActions);
    connect(actionUpdateTimer, &QTimer::timeout, this, &TIncomeCalc::updateActions);
}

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
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

void TIncomeCalc::FormCreate()
{
    TabControl->setCurrentIndex(0);
}

void TIncomeCalc::FormShow()
{
    const TMoneySettings stored = LoadMoneySettings();
    edtcurrency->setText(stored.Currency);
    edtuE->setText(stored.UE);
    edtGFT->setText(stored.GFT);

    Image1->SetBitmap(ilLogo->Bitmap(0, QSizeF(144, 33), devicePixelRatioF()));
}

bool TIncomeCalc::FormClose()
{
    // An error box of a failed save is still open and waits for the user.
    if (reportingSaveFailure)
        return false;
    const std::optional<QString> error = storeSettings();
    if (!error)
        return true;
    const QScopedValueRollback<bool> reporting(reportingSaveFailure, true);
    showSaveFailure(*error);
    return confirmCloseWithoutSaving();
}

void TIncomeCalc::SaveSettings()
{
    // One box at a time: the next title update after the user's OK tries again.
    if (reportingSaveFailure)
        return;
    if (const std::optional<QString> error = storeSettings()) {
        const QScopedValueRollback<bool> reporting(reportingSaveFailure, true);
        showSaveFailure(*error);
    }
}

std::optional<QString> TIncomeCalc::storeSettings() const
{
    return SaveMoneySettings({edtcurrency->text(), edtuE->text(), edtGFT->text()});
}

void TIncomeCalc::showSaveFailure(const QString &error)
{
    QMessageBox::critical(this, QStringLiteral("Ошибка"), error);
}

bool TIncomeCalc::confirmCloseWithoutSaving()
{
    QMessageBox question(QMessageBox::Question, windowTitle(),
                         QStringLiteral("Закрыть программу без сохранения настроек?"),
                         QMessageBox::NoButton, this);
    const QPushButton *const yes = question.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton *const no = question.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    // Enter, Escape and the window's close button keep the window and what was typed.
    question.setDefaultButton(no);
    question.setEscapeButton(no);
    question.exec();
    return question.clickedButton() == yes;
}

void TIncomeCalc::updateActions()
{
    TitleActionUpdate(TitleAction);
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
    NextTabAction1->setEnabled(TabControl->CanGoTo(current + 1));
    PreviousTabAction1->setEnabled(TabControl->CanGoTo(current - 1));
}

void TIncomeCalc::NextTabAction1Execute()
{
    runPageAction(NextTabAction1, +1);
}

void TIncomeCalc::PreviousTabAction1Execute()
{
    runPageAction(PreviousTabAction1, -1);
}

void TIncomeCalc::runPageAction(QAction *action, int step)
{
    updatePageActions();
    if (action->isEnabled())
        TabControl->SlideTo(TabControl->currentIndex() + step);
}

ReportInputs TIncomeCalc::gatherInputs() const
{
    ReportInputs inputs;
    inputs.PvText = edtPV->text().toStdString();
    inputs.PartnerName = edtName->text().toStdString();
    inputs.Informal = rbThou->isChecked();
    inputs.Female = rbFem->isChecked();
    inputs.LoyaltyIndex = cbSolmerit->currentIndex();
    inputs.CurrencyText = edtcurrency->text().toStdString();
    inputs.UnitPriceText = edtuE->text().toStdString();
    inputs.GiftPriceText = edtGFT->text().toStdString();
    return inputs;
}

void TIncomeCalc::btnGenerateClick()
{
    mText->setPlainText(QString::fromStdString(sCalculating));
    const ReportInputs inputs = gatherInputs();
    mText->setPlainText(QString::fromStdString(BuildReport(inputs)));
}

// Presets the loyalty selector from the volume before recalculating: no loyalty bonus from
// 200 PV up, the first tier from 25 PV, none below. Setting the index recalculates on its
// own when it moves the selection.
void TIncomeCalc::edtPVTyping()
{
    const double pv = ParseNumber(edtPV->text().toStdString(), 0);
    if (!(pv < 200)) {
        cbSolmerit->setItemText(0, sNoLoyaltyFrom200);
        cbSolmerit->setCurrentIndex(0);
        cbSolmerit->setEnabled(false);
    } else if (pv < 25) {
        cbSolmerit->setItemText(0, sNoLoyalty);
        cbSolmerit->setCurrentIndex(0);
        cbSolmerit->setEnabled(true);
    } else {
        cbSolmerit->setCurrentIndex(1);
        cbSolmerit->setEnabled(true);
    }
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
