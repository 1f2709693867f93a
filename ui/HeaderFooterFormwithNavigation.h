// The calculator window: its controls, looks and pictures, and the handlers that turn the
// partner's inputs into the report, copy it and open the subscription page.
#pragma once

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class TDockLayout;
class TImage;
class TImageList;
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
    void btnGenerateClick();
    void btnCopyClick();
    void btnInstagramClick();
    void edtPVTyping();
    void rbFemChange();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildTopToolBar();
    void buildCalculatorPage();
    void buildInputColumn();
    void buildSettingsPage();
    void buildInformationBlock();
    void buildBottomToolBar();
    void setFocusOrder();
    void connectHandlers();
    ReportInputs gatherInputs() const;

    TImageList *ImageList;
    TImageList *ilLogo;

    QFrame *TopToolBar;
    QLabel *ToolBarLabel;
    QToolButton *btnBack;
    QToolButton *btnSettings;

    QStackedWidget *TabControl;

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
