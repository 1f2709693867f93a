// The calculator window: its controls, looks and pictures, and the handlers that turn the
// partner's inputs into the report, copy it, open the subscription page, move between the
// pages, keep the money settings stored and take up what other running copies stored. Built in
// HeaderFooterFormwithNavigation.cpp; the handlers are in
// HeaderFooterFormwithNavigationHandlers.cpp.
#pragma once

#include "FormatSettings.h"
#include "Page.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;
class TDockLayout;
class TImage;
class TImageList;
class TLinkButton;
class TMessageTexts;
class TTabControl;
class TMoneySettingsStore;
class TStoreWatch;
struct ReportInputs;
struct TMoneySettings;
struct TStoreFailure;

class TIncomeCalc : public QWidget
{
    Q_OBJECT

public:
    // Every number the window reads or writes follows `format`, the user's regional format.
    explicit TIncomeCalc(TFormatSettings format, QWidget *parent = nullptr);
    ~TIncomeCalc() override;

    // The window's handlers; they ignore who raised the event and call one another directly.
    void FormCreate();
    void FormShow();
    // Saves the settings once more; when that fails, tells the user and asks whether to close
    // anyway. True when the window may close.
    bool FormClose();
    void btnGenerateClick();
    void btnCopyClick();
    void btnInstagramClick();
    void edtPVTyping();
    void rbFemChange();
    // Keeps the title bar in step with the page shown, then saves the settings. Runs about ten
    // times a second while the window is shown; a sender that is no action is ignored.
    void TitleActionUpdate(QObject *sender);

    // Stores the three money settings that changed. The first of a run of failed saves is told
    // in a box that does not block the window; while saves fail, the settings page says so.
    void SaveSettings();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildActions();
    void buildTopToolBar();
    void buildCalculatorPage();
    void buildInputColumn(TDockLayout *top);
    void buildSettingsPage();
    void buildInformationBlock();
    void buildBottomToolBar();
    int inputColumnWidth() const;
    int radioRowsShift() const;
    void fitToFont();
    void setFocusOrder();
    void pressButtonsOnEnter();
    void connectHandlers();
    ReportInputs gatherInputs() const;
    void buildPageButtons(TButtonLook look, QWidget *parent);
    QAbstractButton *pageButton(const TPageRow &row) const;
    TPage *builtPage(const TPageRow &row) const;
    void openPage(const TPageRow &row);
    void rebuildShownReport();
    void takeUpOtherCopies();
    void showTextNotices(const QStringList &notices);

    void NextTabAction1Execute();
    void PreviousTabAction1Execute();
    int pageBefore(int page) const;
    void insertPage(QWidget *page);
    void runPageAction(QAction *action, int page);
    void updatePageActions();
    void updateActions();

    TMoneySettings fieldTexts() const;
    // On closing, a store that another copy is saving to is waited for a moment.
    [[nodiscard]] bool storeSettings(bool closing);
    [[nodiscard]] std::optional<TStoreFailure> storeMoneySettingsAndTexts(bool closing);
    void showSaveFailure();
    QStringList moneyNotices() const;
    bool confirmCloseWithoutSaving();

    QAction *TitleAction;
    QAction *NextTabAction1;
    QAction *PreviousTabAction1;
    QTimer *actionUpdateTimer;
    // What this window loaded and stored, so a save writes only what changed.
    const std::unique_ptr<TMoneySettingsStore> settingsStore;
    // Empty while saves succeed; otherwise what the user is told about the failing saves.
    QString saveFailureText;
    QPointer<QMessageBox> saveFailureBox;
    const TFormatSettings format;
    // The report texts with the user's edits, stored along with the money settings.
    TMessageTexts *messageTexts;
    // Whether the report box shows a report rather than the help text.
    bool reportShown = false;
    // Tells when the store changed; what other copies stored is taken up with the next save.
    TStoreWatch *storeWatch;
    bool storeChanged = false;

    // Pictures: the tool icons (camera, gear) and the team logo.
    TImageList *ImageList;
    TImageList *ilLogo;

    // The title bar above both pages.
    QFrame *TopToolBar;
    QLabel *ToolBarLabel;     // sToolBarTitle on the calculator page
    QToolButton *btnBack;     // "Назад", on the settings page
    QToolButton *btnSettings; // "Настройки" with the gear, on the calculator page
    // The shared page table's buttons for the pages built on first use, by name: in the title
    // bar btnTeam, "Команда", shown on the calculator page; on the settings page btnMessageText,
    // "Настроить текст сообщения". Kept, so the title update need not search the window.
    QHash<QString, QAbstractButton *> pageButtons;

    TTabControl *TabControl; // the two pages, sliding sideways

    // The calculator page.
    QWidget *TabItem1;
    QFrame *pnlTop;             // the inputs and the button row above the report
    QLabel *Label1;             // "Имя партнёра:"
    QLabel *Label2;             // "Личный объем, PV"
    QLabel *Label3;             // "Пол:"
    QLabel *Label4;             // "Обращение:"
    QFrame *Panel2;             // the button row
    QPushButton *btnGenerate;   // "Рассчитать"
    QPushButton *btnCopy;       // "Копировать"
    QFrame *pnlRight;           // the light column the inputs lie over
    QFrame *Panel4;             // the sex pair
    QRadioButton *rbFem;        // "жен"
    QRadioButton *rbMal;        // "муж"
    QFrame *Panel3;             // the form-of-address pair
    QRadioButton *rbThou;       // "на "ты""
    QRadioButton *rbYou;        // "на "Вы""
    QLineEdit *edtPV;           // the personal volume
    QLineEdit *edtName;         // the partner's name, white field
    QComboBox *cbSolmerit;      // the loyalty tier
    QLabel *Label11;            // "Бонус лояльности:"
    QPlainTextEdit *mText;      // the report, or the help text before the first one
    QButtonGroup *sexGroup;     // "Sex": rbFem, rbMal
    QButtonGroup *addressGroup; // "You": rbThou, rbYou

    // The settings page.
    QWidget *TabItem2;
    QFrame *Panel1; // the whole page
    QLabel *Label9; // "Подписывайтесь на профиль в ВК, ..." above the credit
    TImage *Image1;          // the team logo at the bottom
    QLabel *Label10;         // "Создано в команде Тарвилон"
    QFrame *pnlOptionsTop;   // the three settings with their captions
    QFrame *pnlOptionsRight; // the light column the settings fields lie over
    // The money settings' fields and their captions, one row each as the shared table lists
    // them: edtcurrency, the currency abbreviation ("руб" by default), with Label6, "Валюта,
    // сокращенно:"; edtuE, the price of one у.е. ("42"), with Label5, "Стоимость у.е.:"; edtGFT,
    // the price of one gift bonus ("42"), with Label7, "Стоимость подарочного:".
    QList<QLineEdit *> moneyFields;
    QList<QLabel *> moneyCaptions;
    QLabel *lblSaveFailure; // shown while the settings cannot be saved

    // The texts page (TabItem3) and the team page (TabItem4) are built when first opened, as
    // the shared page table says; the table gives each its way back.

    // The bar below the pages.
    QFrame *BottomToolBar;
    QPushButton *btnInstagram; // "Подписаться на обновления"
};
