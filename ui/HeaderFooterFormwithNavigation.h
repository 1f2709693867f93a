// The calculator window: its controls, looks and pictures, and the handlers that turn the
// partner's inputs into the report, copy it, open the subscription page, move between the
// pages and keep the money settings stored.
#pragma once

#include <QWidget>

#include <optional>

class QAction;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;
class TDockLayout;
class TImage;
class TImageList;
class TTabControl;
struct ReportInputs;

class TIncomeCalc : public QWidget
{
    Q_OBJECT

public:
    explicit TIncomeCalc(QWidget *parent = nullptr);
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

    // Stores the three money settings; a failure is shown in an error box.
    void SaveSettings();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildActions();
    void buildTopToolBar();
    void buildCalculatorPage();
    void buildInputColumn();
    void buildSettingsPage();
    void buildInformationBlock();
    void buildBottomToolBar();
    void setFocusOrder();
    void connectHandlers();
    ReportInputs gatherInputs() const;

    void NextTabAction1Execute();
    void PreviousTabAction1Execute();
    void runPageAction(QAction *action, int step);
    void updatePageActions();
    void updateActions();

    [[nodiscard]] std::optional<QString> storeSettings() const;
    void showSaveFailure(const QString &error);
    bool confirmCloseWithoutSaving();

    QAction *TitleAction;
    QAction *NextTabAction1;
    QAction *PreviousTabAction1;
    QTimer *actionUpdateTimer;
    // True while the user is being told about a failed save; no save runs meanwhile.
    bool reportingSaveFailure = false;

    TImageList *ImageList;
    TImageList *ilLogo;

    QFrame *TopToolBar;
    QLabel *ToolBarLabel;
    QToolButton *btnBack;
    QToolButton *btnSettings;

    TTabControl *TabControl;

    QWidget *TabItem1;
    QFrame *pnlTop;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QFrame *Panel2;
    QPushButton *btnGenerate;
    QPushButton *btnCopy;
    QFrame *pnlRight;
    QFrame *Panel4;
    QRadioButton *rbFem;
    QRadioButton *rbMal;
    QFrame *Panel3;
    QRadioButton *rbThou;
    QRadioButton *rbYou;
    QLineEdit *edtPV;
    QLineEdit *edtName;
    QComboBox *cbSolmerit;
    QLabel *Label11;
    QPlainTextEdit *mText;
    QButtonGroup *sexGroup;
    QButtonGroup *addressGroup;

    QWidget *TabItem2;
    QFrame *Panel1;
    QLabel *Label8;
    QLabel *Label9;
    TImage *Image1;
    QLabel *Label10;
    QFrame *pnlOptionsTop;
    QFrame *pnlOptionsRight;
    QLineEdit *edtcurrency;
    QLineEdit *edtuE;
    QLineEdit *edtGFT;
    QLabel *Label6;
    QLabel *Label5;
    QLabel *Label7;

    QFrame *BottomToolBar;
    QPushButton *btnInstagram;
};
