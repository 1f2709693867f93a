// Shared by the window tests: a shown calculator window, its controls by name, a base for tests
// that start each test function from a new window, real clicks at window positions, and a record
// of everything the report box showed.
#pragma once

#include "FormatSettings.h"
#include "HeaderFooterFormwithNavigation.h"
#include "IncomeReport.h"
#include "SettingsFolder.h"
#include "SharedTexts.h"
#include "WindowWaits.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

#include <memory>

inline const TFormatSettings russianFormat{",", "\u00A0"};

inline const QString sCalculatingText = QStringLiteral("Расчет...");

// The five help lines the report box shows until the first calculation, as the page shows them.
inline const QStringList helpLines = sHelpText.split(u'\n');

// The window shown, once it is on screen.
inline std::unique_ptr<TIncomeCalc> OnScreen(std::unique_ptr<TIncomeCalc> window)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

// A window created and shown, with the settings the store in XDG_CONFIG_HOME holds.
inline std::unique_ptr<TIncomeCalc> ShowWindowWithCurrentStore()
{
    return OnScreen(std::make_unique<TIncomeCalc>(russianFormat));
}

// A settings folder that lasts as long as the window it belongs to.
class WindowSettingsFolder : public QObject
{
public:
    using QObject::QObject;

private:
    TemporarySettingsFolder folder;
};

// A window as a new user gets it: created and shown, nothing stored yet. Its settings go to a
// folder of its own that is removed with the window.
inline std::unique_ptr<TIncomeCalc> ShowWindow()
{
    auto window = std::make_unique<TIncomeCalc>(russianFormat);
    new WindowSettingsFolder(window.get());
    return OnScreen(std::move(window));
}

// The window's controls, found the way accessibility tools find them: by object name.
struct Controls {
    explicit Controls(const QWidget &window)
        : edtName(find<QLineEdit>(window, "edtName")), edtPV(find<QLineEdit>(window, "edtPV")),
          cbSolmerit(find<QComboBox>(window, "cbSolmerit")),
          rbFem(find<QRadioButton>(window, "rbFem")), rbMal(find<QRadioButton>(window, "rbMal")),
          rbThou(find<QRadioButton>(window, "rbThou")), rbYou(find<QRadioButton>(window, "rbYou")),
          btnGenerate(find<QPushButton>(window, "btnGenerate")),
          btnCopy(find<QPushButton>(window, "btnCopy")),
          btnInstagram(find<QPushButton>(window, "btnInstagram")),
          mText(find<QPlainTextEdit>(window, "mText")),
          edtcurrency(find<QLineEdit>(window, "edtcurrency")),
          edtuE(find<QLineEdit>(window, "edtuE")), edtGFT(find<QLineEdit>(window, "edtGFT")),
          TabControl(find<QStackedWidget>(window, "TabControl"))
    {
    }

    bool Complete() const
    {
        return edtName && edtPV && cbSolmerit && rbFem && rbMal && rbThou && rbYou && btnGenerate &&
               btnCopy && btnInstagram && mText && edtcurrency && edtuE && edtGFT && TabControl;
    }

    template <typename Control> static Control *find(const QWidget &window, const char *name)
    {
        return window.findChild<Control *>(QLatin1String(name));
    }

    QLineEdit *edtName;
    QLineEdit *edtPV;
    QComboBox *cbSolmerit;
    QRadioButton *rbFem;
    QRadioButton *rbMal;
    QRadioButton *rbThou;
    QRadioButton *rbYou;
    QPushButton *btnGenerate;
    QPushButton *btnCopy;
    QPushButton *btnInstagram;
    QPlainTextEdit *mText;
    QLineEdit *edtcurrency;
    QLineEdit *edtuE;
    QLineEdit *edtGFT;
    QStackedWidget *TabControl;
};

// The base of a test that starts each test function from a window as ShowWindow gives it, with
// all its controls found: its init() calls OpenWindow() and its cleanup() CloseWindow().
class CalculatorWindowTest : public QObject
{
    Q_OBJECT

protected:
    // A failed check here keeps the test function after init() from running.
    void OpenWindow()
    {
        window = ShowWindow();
        QVERIFY(window);
        c = std::make_unique<Controls>(*window);
        QVERIFY(c->Complete());
    }

    void CloseWindow()
    {
        c.reset();
        window.reset();
    }

    std::unique_ptr<TIncomeCalc> window;
    std::unique_ptr<Controls> c;
};

// Types text key by key, like a keyboard with any layout: each key brings its character.
inline void TypeText(QWidget *widget, const QString &text)
{
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
}

// A left click at a position of the window, delivered like a real one: the window finds
// the control under the pointer.
inline void ClickAt(QWidget &window, QPoint position)
{
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, position);
}

inline QPoint CentreOf(const QWidget &window, const QWidget &control)
{
    return control.mapTo(&window, control.rect().center());
}

// The box's lines, exactly as they are held, joined with CR LF as the engine writes them.
inline QString BoxText(const QPlainTextEdit &box)
{
    QStringList lines;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines.join(QStringLiteral("\r\n"));
}

// Everything the report box showed, in order. Each engine run shows "Расчет..." first and
// its report after it.
class ReportBoxLog
{
public:
    explicit ReportBoxLog(QPlainTextEdit *box)
    {
        QObject::connect(box, &QPlainTextEdit::textChanged, &context,
                         [this, box] { shown << BoxText(*box); });
    }

    int Runs() const { return static_cast<int>(shown.count(sCalculatingText)); }

    // What followed each "Расчет...".
    QStringList Reports() const
    {
        QStringList reports;
        for (qsizetype i = 1; i < shown.size(); ++i) {
            if (shown[i - 1] == sCalculatingText)
                reports << shown[i];
        }
        return reports;
    }

    const QStringList &Shown() const { return shown; }
    void Clear() { shown.clear(); }

private:
    QObject context;
    QStringList shown;
};

// The report the engine writes for these choices, as the box shows it.
inline QString ExpectedReport(const QString &pv, int loyaltyIndex, bool female = true,
                              bool informal = true)
{
    const ReportInputs inputs{.PvText = pv.toStdString(),
                              .PartnerName = {},
                              .Informal = informal,
                              .Female = female,
                              .LoyaltyIndex = loyaltyIndex};
    return QString::fromStdString(BuildReport(inputs, russianFormat));
}
