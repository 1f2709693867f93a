// The calculator window's construction: its controls with their places, texts, looks and
// pictures, the focus order, and the connections of events to the handlers.
#include "HeaderFooterFormwithNavigation.h"

#include "Controls.h"
#include "DockLayout.h"
#include "Looks.h"
#include "MessageTexts.h"
#include "MoneySettings.h"
#include "PasteLimit.h"
#include "Pictures.h"
#include "StoreWatch.h"
#include "StyleIcon.h"
#include "TabControl.h"
#include "WindowPages.h"
#include "WindowTexts.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

using Side = TDockLayout::Side;

// The window's size as designed, for the theme's default font; a larger font may widen it.
constexpr QSize designedSize(384, 567);

// Captions start at x 8 and keep at least this far from their inputs.
constexpr int captionsLeft = 8;
constexpr int captionGap = 8;

// The designed widths of the input columns and of the radio buttons in them.
constexpr int inputColumnDesignedWidth = 185;
constexpr int firstRadioDesignedWidth = 97;
constexpr int secondRadioDesignedWidth = 90;
constexpr int optionsColumnWidth = 128;
// The settings page's money settings stand a row this far apart.
constexpr int moneyRowPitch = 30;

// The rows of the calculator page's input column: the loyalty selector's bottom edge and the
// designed places of the radio rows, which it overlaps.
constexpr int selectorBottom = 67 + 32;
constexpr int radioRowY = 96;
constexpr int radioRowHeight = 27;
constexpr int radioRowPitch = 30;

// How often the title bar is brought in step with the page and the settings are saved.
constexpr int actionUpdateDelay = 100; // milliseconds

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

TPanel *makePanel(QWidget *parent, const char *name, Qt::Edges borders = {},
                  TPanelFill fill = TPanelFill::Flat)
{
    auto *const panel = new TPanel(parent, borders, fill);
    panel->setObjectName(QLatin1String(name));
    return panel;
}

// Every caption of the window lies on one of its light panels.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text,
                  const QColor &textColor = Qt::black)
{
    auto *const label = makeControl<QLabel>(parent, name);
    label->setText(text);
    UsePanelText(label, textColor);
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

// How wide a page must be for its widest caption to clear the input column.
int widthForCaptions(const QList<QLabel *> &captions, int columnWidth)
{
    int widest = 0;
    for (const QLabel *const caption : captions)
        widest = std::max(widest, caption->sizeHint().width());
    return captionsLeft + widest + captionGap + columnWidth;
}

// A radio button of a pair as wide as designed, or as its own text or that of its partner in the
// other row needs, with a gap before the next button, if that is wider.
int radioWidth(int designed, const QRadioButton *button, const QRadioButton *partner)
{
    const int needed = std::max(button->sizeHint().width(), partner->sizeHint().width());
    return std::max(designed, needed + captionGap);
}

// The caption names its input for keyboard and screen-reader users.
void labelInput(QLabel *caption, QWidget *input)
{
    caption->setBuddy(input);
    input->setAccessibleName(caption->text());
}

} // namespace

TIncomeCalc::TIncomeCalc(TFormatSettings format, QWidget *parent)
    : QWidget(parent), settingsStore(std::make_unique<TMoneySettingsStore>()),
      format(std::move(format)), messageTexts(new TMessageTexts(this)),
      storeWatch(new TStoreWatch(this))
{
    DescribeControlsToScreenReaders();
    setObjectName(QStringLiteral("IncomeCalc"));
    setWindowTitle(sWindowTitle);
    setWindowIcon(ProgramIcon());
    resize(designedSize);

    ImageList = CreateToolIcons(this);
    ImageList->setObjectName(QStringLiteral("ImageList"));
    ilLogo = CreateLogos(this);
    ilLogo->setObjectName(QStringLiteral("ilLogo"));

    auto *const layout = new TDockLayout(this);
    TopToolBar = makePanel(this, "TopToolBar", Qt::BottomEdge, TPanelFill::Gradient);
    TabControl = makeControl<TTabControl>(this, "TabControl");
    BottomToolBar = makePanel(this, "BottomToolBar", Qt::TopEdge);
    layout->Dock(TopToolBar, Side::Top, 48);
    layout->Fill(TabControl);
    layout->Dock(BottomToolBar, Side::Bottom, 48);

    buildTopToolBar();
    buildCalculatorPage();
    buildSettingsPage();
    buildBottomToolBar();
    fitToFont();
    setFocusOrder();
    pressButtonsOnEnter();
    // The page has the focus at start, so the caret shows in no field until the user picks one.
    TabItem1->setFocus();

    buildActions();
    connectHandlers();
    FormCreate();
}

TIncomeCalc::~TIncomeCalc() = default;

// The window's own light fill and border, seen wherever no panel or control covers it.
void TIncomeCalc::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintPanel(painter, rect(), TPanelFill::Flat, AllEdges);
}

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
    actionUpdateTimer->setObjectName(QStringLiteral("actionUpdateTimer"));
    actionUpdateTimer->setInterval(actionUpdateDelay);
}

// The calculator page's input column: as designed, or wider by what its radio buttons need
// beyond their designed widths at a larger font.
int TIncomeCalc::inputColumnWidth() const
{
    return inputColumnDesignedWidth + radioWidth(firstRadioDesignedWidth, rbFem, rbThou) -
           firstRadioDesignedWidth + radioWidth(secondRadioDesignedWidth, rbMal, rbYou) -
           secondRadioDesignedWidth;
}

// The loyalty selector covers the top of the sex row. A font whose line would reach up under the
// selector moves both radio rows down by what it needs, and the input panel grows with them.
int TIncomeCalc::radioRowsShift() const
{
    const int textTop = radioRowY + (radioRowHeight - fontMetrics().height()) / 2;
    return std::max(0, selectorBottom - textTop);
}

// Opens wider than designed where a larger font needs it, and keeps that width as the least.
void TIncomeCalc::fitToFont()
{
    const int width =
        std::max(widthForCaptions({Label1, Label2, Label11, Label3, Label4}, inputColumnWidth()),
                 widthForCaptions(moneyCaptions, optionsColumnWidth));
    if (width <= designedSize.width())
        return;
    setMinimumWidth(width);
    resize(width, designedSize.height());
}

void TIncomeCalc::buildTopToolBar()
{
    auto *const layout = new TDockLayout(TopToolBar);
    ToolBarLabel = makeLabel(TopToolBar, "ToolBarLabel", sToolBarTitle);
    ToolBarLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ToolBarLabel->setWordWrap(true);

    btnBack = makeControl<TToolButton>(TopToolBar, "btnBack");
    btnBack->setText(sBack);
    btnBack->setIcon(StyleIconOnFirstUse(btnBack, QStyle::SP_ArrowBack));
    btnBack->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnBack->setAutoRaise(true);
    UseBlackText(btnBack);
    // The window opens on the calculator page, which has no page before it; the title runs
    // where the button would be. From the first title update on the bar follows the page.
    btnBack->setVisible(false);

    btnSettings = makeControl<TToolButton>(TopToolBar, "btnSettings");
    btnSettings->setText(sSettings);
    btnSettings->setIcon(ImageList->Icon(1));
    btnSettings->setIconSize({16, 16});
    btnSettings->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnSettings->setAutoRaise(true);
    UseBlackText(btnSettings);

    buildPageButtons(TButtonLook::Bar, TopToolBar);

    // Wider than designed only where the font would not let the caption fit.
    layout->Whole(ToolBarLabel);
    layout->Dock(btnBack, Side::OutermostLeft, std::max(65, btnBack->sizeHint().width()));
    const int settingsWidth = std::max(90, btnSettings->sizeHint().width());
    layout->Dock(btnSettings, Side::OutermostRight, settingsWidth);
    int buttonsWidth = settingsWidth;
    for (const TPageRow &row : Pages) {
        if (row.Button.Look != TButtonLook::Bar)
            continue;
        QAbstractButton *const button = pageButton(row);
        layout->Dock(button, Side::OutermostRight, button->sizeHint().width());
        buttonsWidth += button->sizeHint().width();
    }
    // The title lies beneath the buttons and wraps before them. Polishing a label under some
    // styles works its frame out again and with it the margins, so they follow it.
    ToolBarLabel->ensurePolished();
    ToolBarLabel->setContentsMargins(0, 0, buttonsWidth, 0);
}

void TIncomeCalc::buildCalculatorPage()
{
    TabItem1 = makeControl<QWidget>(TabControl, "TabItem1");
    TabItem1->setAccessibleName(QStringLiteral("Расчет бонусов"));
    TabControl->addWidget(TabItem1);
    auto *const page = new TDockLayout(TabItem1);
    pnlTop = makePanel(TabItem1, "pnlTop", AllEdges);
    mText = makeControl<QPlainTextEdit>(TabItem1, "mText");
    const int shift = radioRowsShift();
    page->Dock(pnlTop, Side::Top, 195 + shift);
    page->Fill(mText, QMargins(5, 0, 5, 0));

    auto *const top = new TDockLayout(pnlTop);
    Label1 = makeLabel(pnlTop, "Label1", sPartnerNameCaption);
    Label2 = makeLabel(pnlTop, "Label2", sPersonalVolumeCaption);
    Label3 = makeLabel(pnlTop, "Label3", sSexCaption);
    Label4 = makeLabel(pnlTop, "Label4", sAddressCaption);
    Panel2 = makePanel(pnlTop, "Panel2", AllEdges);
    pnlRight = makePanel(pnlTop, "pnlRight");
    Label11 = makeLabel(pnlTop, "Label11", sLoyaltyCaption);
    placeCaption(top, Label1, captionsLeft, 11);
    placeCaption(top, Label2, captionsLeft, 41);
    placeCaption(top, Label3, captionsLeft, 101 + shift);
    placeCaption(top, Label4, captionsLeft, 131 + shift);
    top->Dock(Panel2, Side::OutermostBottom, 41);
    placeCaption(top, Label11, captionsLeft, 71);

    auto *const buttons = new TDockLayout(Panel2);
    btnGenerate = makeControl<QPushButton>(Panel2, "btnGenerate");
    btnGenerate->setText(sGenerate);
    btnCopy = makeControl<QPushButton>(Panel2, "btnCopy");
    btnCopy->setText(sCopy);
    UseBlackText(btnCopy);
    buttons->Fill(btnGenerate);
    buttons->Dock(btnCopy, Side::Right, 193);

    buildInputColumn(top);

    mText->setPlainText(sHelpText);
    mText->setAccessibleName(QStringLiteral("Сообщение для партнера"));
    mText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab leaves the report box: the message needs no tab characters.
    mText->setTabChangesFocus(true);
}

// The inputs lie over the column pnlRight draws, as children of pnlTop like their captions: a
// screen reader finds a caption as the label of its input only among the input's siblings.
void TIncomeCalc::buildInputColumn(TDockLayout *top)
{
    Panel4 = makeControl<TRadioGroup>(pnlTop, "Panel4");
    Panel3 = makeControl<TRadioGroup>(pnlTop, "Panel3");
    edtPV = makeControl<QLineEdit>(pnlTop, "edtPV");
    edtName = makeControl<QLineEdit>(pnlTop, "edtName");
    for (QLineEdit *const field : {edtPV, edtName})
        CutLongPastes(field);
    cbSolmerit = makeControl<QComboBox>(pnlTop, "cbSolmerit");
    rbFem = makeControl<TRadioButton>(Panel4, "rbFem");
    rbFem->setText(sFemale);
    rbMal = makeControl<TRadioButton>(Panel4, "rbMal");
    rbMal->setText(sMale);
    rbThou = makeControl<TRadioButton>(Panel3, "rbThou");
    rbThou->setText(sThou);
    rbYou = makeControl<TRadioButton>(Panel3, "rbYou");
    rbYou->setText(sYou);
    for (QRadioButton *const radio : {rbFem, rbMal, rbThou, rbYou})
        UsePanelText(radio, Qt::black);

    const int columnWidth = inputColumnWidth();
    top->Dock(pnlRight, Side::Right, columnWidth);
    const int radioY = radioRowY + radioRowsShift();
    top->AcrossRight(Panel4, columnWidth, radioY, radioRowHeight);
    top->AcrossRight(Panel3, columnWidth, radioY + radioRowPitch, radioRowHeight);
    top->AcrossRight(edtPV, columnWidth, 36, 32);
    top->AcrossRight(edtName, columnWidth, 5, 32);
    top->AcrossRight(cbSolmerit, columnWidth, 67, 32);

    const int firstWidth = radioWidth(firstRadioDesignedWidth, rbFem, rbThou);
    const int secondWidth = radioWidth(secondRadioDesignedWidth, rbMal, rbYou);
    for (const auto &[group, first, second] :
         {std::tuple{Panel4, rbFem, rbMal}, std::tuple{Panel3, rbThou, rbYou}}) {
        auto *const pair = new TDockLayout(group);
        pair->Dock(first, Side::Left, firstWidth);
        pair->Dock(second, Side::Right, secondWidth);
    }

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
    cbSolmerit->addItems(QStringList{sNoLoyalty} + LoyaltyTiers);
    cbSolmerit->setCurrentIndex(0);
    DimWhenDisabled(cbSolmerit, 0.6);

    labelInput(Label1, edtName);
    labelInput(Label2, edtPV);
    labelInput(Label11, cbSolmerit);
    labelInput(Label3, Panel4);
    labelInput(Label4, Panel3);
}

void TIncomeCalc::buildSettingsPage()
{
    TabItem2 = makeControl<QWidget>(TabControl, "TabItem2");
    TabItem2->setAccessibleName(sSettings);
    TabItem2->setWindowTitle(QStringLiteral("Caption Tab Item #2"));
    TabControl->addWidget(TabItem2);
    auto *const page = new TDockLayout(TabItem2);
    Panel1 = makePanel(TabItem2, "Panel1", AllEdges);
    page->Fill(Panel1);

    auto *const panel = new TDockLayout(Panel1);
    buildPageButtons(TButtonLook::Link, Panel1);
    Label9 = makeLabel(Panel1, "Label9", sSubscriptionHint);
    Label9->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label9->setWordWrap(true);
    pnlOptionsTop = makePanel(Panel1, "pnlOptionsTop");
    for (const TPageRow &row : Pages)
        if (row.Button.Look == TButtonLook::Link)
            panel->Dock(pageButton(row), Side::Bottom, 81, QMargins(5, 0, 5, 0));
    panel->Dock(Label9, Side::OutermostBottom, 151, QMargins(5, 20, 5, 0));
    panel->Dock(pnlOptionsTop, Side::Top, 15 + moneyRowPitch * int(MoneySettingFields.size()));
    buildInformationBlock();

    auto *const options = new TDockLayout(pnlOptionsTop);
    pnlOptionsRight = makePanel(pnlOptionsTop, "pnlOptionsRight");
    options->Dock(pnlOptionsRight, Side::Right, optionsColumnWidth);
    // The captions in a column on the left, the fields over pnlOptionsRight as siblings of their
    // captions, like the inputs of the calculator page: one row for each money setting.
    const TMoneySettings defaults;
    for (qsizetype row = 0; row < MoneySettingFields.size(); ++row) {
        const TMoneySettingField &setting = MoneySettingFields[row];
        const int top = moneyRowPitch * int(row);
        QLabel *const caption =
            makeLabel(pnlOptionsTop, setting.Label.toUtf8().constData(), setting.Caption);
        placeCaption(options, caption, captionsLeft, 11 + top);
        auto *const field =
            makeControl<QLineEdit>(pnlOptionsTop, setting.Field.toUtf8().constData());
        field->setText(defaults.Texts[std::size_t(row)]);
        // A longer text stored earlier is shown cut, and stays in the store until it is edited.
        CutLongPastes(field);
        options->AcrossRight(field, optionsColumnWidth, 5 + top, 32);
        labelInput(caption, field);
        moneyCaptions.append(caption);
        moneyFields.append(field);
    }

    lblSaveFailure =
        makeLabel(Panel1, "lblSaveFailure", sSaveFailureNotice, QColor(0xB0, 0x00, 0x00));
    lblSaveFailure->setWordWrap(true);
    lblSaveFailure->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                            Qt::LinksAccessibleByKeyboard);
    connect(lblSaveFailure, &QLabel::linkActivated, this, &TIncomeCalc::showSaveFailure);
    lblSaveFailure->hide();
    panel->Dock(lblSaveFailure, Side::Top, 40, QMargins(8, 0, 8, 0));
}

// The credit line and the logo at the bottom of the subscription hint.
void TIncomeCalc::buildInformationBlock()
{
    auto *const block = new TDockLayout(Label9);
    Image1 = makeControl<TImage>(Label9, "Image1");
    Label10 = makeLabel(Label9, "Label10", sCredit);
    Label10->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label10->setWordWrap(true);
    block->Dock(Image1, Side::OutermostBottom, 33);
    // One line, as high as designed unless the font needs more.
    const QRect line = Label10->fontMetrics().boundingRect(
        QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), Qt::AlignTop, Label10->text());
    block->Dock(Label10, Side::Bottom, std::max(22, line.height()));
}

// The buttons that open the pages built on first use, as the shared page table gives them: tool
// buttons in the title bar, links on the settings page.
void TIncomeCalc::buildPageButtons(TButtonLook look, QWidget *parent)
{
    for (const TPageRow &row : Pages) {
        if (row.Button.Look != look)
            continue;
        QAbstractButton *button = nullptr;
        if (look == TButtonLook::Bar) {
            auto *const tool =
                makeControl<TToolButton>(parent, row.Button.Name.toUtf8().constData());
            tool->setAutoRaise(true);
            UseBlackText(tool);
            button = tool;
        } else {
            button = makeControl<TLinkButton>(parent, row.Button.Name.toUtf8().constData());
        }
        button->setText(row.Button.Text);
        button->setToolTip(row.Button.Hint);
        pageButtons.insert(row.Button.Name, button);
    }
}

QAbstractButton *TIncomeCalc::pageButton(const TPageRow &row) const
{
    return pageButtons.value(row.Button.Name);
}

void TIncomeCalc::buildBottomToolBar()
{
    auto *const layout = new TDockLayout(BottomToolBar);
    btnInstagram = makeControl<QPushButton>(BottomToolBar, "btnInstagram");
    btnInstagram->setText(sSubscribe);
    layout->Fill(btnInstagram);
}

// Inputs top to bottom, then the buttons and the report; after them the settings fields, the
// subscription button and the tool bar.
void TIncomeCalc::setFocusOrder()
{
    QList<QWidget *> order = {edtName, edtPV, cbSolmerit,  rbFem,   rbMal,
                              rbThou,  rbYou, btnGenerate, btnCopy, mText};
    order.append({moneyFields.begin(), moneyFields.end()});
    const auto addPageButtons = [&](TButtonLook look) {
        for (const TPageRow &row : Pages)
            if (row.Button.Look == look)
                order.append(pageButton(row));
    };
    addPageButtons(TButtonLook::Link);
    order.append({btnInstagram, btnBack});
    addPageButtons(TButtonLook::Bar);
    order.append(btnSettings);
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TIncomeCalc::pressButtonsOnEnter()
{
    for (QAbstractButton *const button : std::initializer_list<QAbstractButton *>{
             btnGenerate, btnCopy, btnInstagram, btnBack, btnSettings})
        PressOnEnter(button);
    for (const TPageRow &row : Pages)
        if (row.Button.Look != TButtonLook::None)
            PressOnEnter(pageButton(row));
}

// Attached only once the initial selections are in place, so building the window runs no
// calculation.
void TIncomeCalc::connectHandlers()
{
    connect(btnGenerate, &QPushButton::clicked, this, &TIncomeCalc::btnGenerateClick);
    connect(btnCopy, &QPushButton::clicked, this, &TIncomeCalc::btnCopyClick);
    connect(btnInstagram, &QPushButton::clicked, this, &TIncomeCalc::btnInstagramClick);
    for (const TPageRow &row : Pages)
        if (row.Button.Look != TButtonLook::None)
            connect(pageButton(row), &QAbstractButton::clicked, this,
                    [this, &row] { openPage(row); });
    connect(edtPV, &QLineEdit::textEdited, this, &TIncomeCalc::edtPVTyping);
    // Everything else the report is built from rebuilds a report already shown, so the report
    // and its copy always say what the fields show: the name, the money settings (typed, or
    // taken up from another copy) and the texts.
    connect(edtName, &QLineEdit::textChanged, this, &TIncomeCalc::rebuildShownReport);
    for (QLineEdit *const field : moneyFields)
        connect(field, &QLineEdit::textChanged, this, &TIncomeCalc::rebuildShownReport);
    connect(messageTexts, &TMessageTexts::Changed, this, &TIncomeCalc::rebuildShownReport);
    connect(storeWatch, &TStoreWatch::Changed, this, [this] { storeChanged = true; });
    for (QRadioButton *const radio : {rbFem, rbMal, rbThou, rbYou})
        connect(radio, &QRadioButton::toggled, this, &TIncomeCalc::rbFemChange);
    connect(cbSolmerit, &QComboBox::currentIndexChanged, this, &TIncomeCalc::rbFemChange);

    connect(NextTabAction1, &QAction::triggered, this, &TIncomeCalc::NextTabAction1Execute);
    connect(PreviousTabAction1, &QAction::triggered, this, &TIncomeCalc::PreviousTabAction1Execute);
    connect(TabControl, &TTabControl::currentChanged, this, &TIncomeCalc::updatePageActions);
    connect(TabControl, &TTabControl::slidingChanged, this, &TIncomeCalc::updatePageActions);
    connect(actionUpdateTimer, &QTimer::timeout, this, &TIncomeCalc::updateActions);
    // A team table's file may be dropped anywhere on the window.
    setAcceptDrops(true);
}
