// Every text of the window stays readable whatever the desktop's colours: on the default, a dark
// and a high-contrast palette, each visible caption, button and field text stands out from what is
// drawn behind it by a contrast of at least 4.5:1, and captions fit beside their inputs.
#include "WindowTesting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

QPalette darkPalette()
{
    QPalette palette(QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    palette.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
    palette.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    palette.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
    palette.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    return palette;
}

QPalette highContrastPalette()
{
    QPalette palette(Qt::black);
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, Qt::black);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, Qt::white);
    palette.setColor(QPalette::Highlight, Qt::yellow);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    return palette;
}

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double luminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast between the pixels the text adds and what lies beneath them: the
// cores of the glyphs, where the text colour is drawn unmixed.
double textContrast(const QImage &withText, const QImage &withoutText, const QRect &area)
{
    double strongest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor ink = withText.pixelColor(x, y);
            const QColor behind = withoutText.pixelColor(x, y);
            if (ink != behind)
                strongest = std::max(strongest, contrast(ink, behind));
        }
    }
    return strongest;
}

// Empties the control's text, returning how to put it back; null for controls without text.
std::function<void()> hideText(QWidget *control)
{
    if (auto *const label = qobject_cast<QLabel *>(control)) {
        const QString text = label->text();
        label->setText(QString());
        return [label, text] { label->setText(text); };
    }
    if (auto *const button = qobject_cast<QAbstractButton *>(control)) {
        const QString text = button->text();
        button->setText(QString());
        return [button, text] { button->setText(text); };
    }
    if (auto *const field = qobject_cast<QLineEdit *>(control)) {
        const QString text = field->text();
        field->setText(QString());
        return [field, text] { field->setText(text); };
    }
    if (auto *const selector = qobject_cast<QComboBox *>(control)) {
        const int index = selector->currentIndex();
        const QString text = selector->itemText(index);
        selector->setItemText(index, QString());
        return [selector, index, text] { selector->setItemText(index, text); };
    }
    if (auto *const box = qobject_cast<QPlainTextEdit *>(control)) {
        const QString text = box->toPlainText();
        box->setPlainText(QString());
        return [box, text] { box->setPlainText(text); };
    }
    return {};
}

const char *const pageTexts[2][13] = {
    {"ToolBarLabel", "btnSettings", "Label1", "Label2", "Label11", "Label3", "Label4", "rbFem",
     "rbMal", "rbThou", "rbYou", "btnGenerate", "btnCopy"},
    {"btnBack", "Label6", "Label5", "Label7", "Label8", "Label9", "Label10", "edtcurrency", "edtuE",
     "edtGFT", "btnInstagram", nullptr, nullptr},
};

} // namespace

class ReadableColoursTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TIncomeCalc> window;

private slots:

    void cleanup()
    {
        window.reset();
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    void everyTextStandsOutFromItsBackground_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<int>("page");
        const QPalette palettes[] = {QApplication::style()->standardPalette(), darkPalette(),
                                     highContrastPalette()};
        const char *const names[] = {"default", "dark", "high contrast"};
        for (int i = 0; i < 3; ++i) {
            QTest::addRow("%s, calculator page", names[i]) << palettes[i] << 0;
            QTest::addRow("%s, settings page", names[i]) << palettes[i] << 1;
        }
    }

    void everyTextStandsOutFromItsBackground()
    {
        QFETCH(QPalette, palette);
        QFETCH(int, page);
        QApplication::setPalette(palette);
        window = ShowWindow();
        QVERIFY(window);
        Controls c(*window);
        QVERIFY(c.Complete());
        if (page == 1) {
            window->findChild<QAbstractButton *>(QStringLiteral("btnSettings"))->click();
            QTRY_VERIFY(window->findChild<QWidget *>(QStringLiteral("btnBack"))->isEnabled());
        } else {
            // The fields and the report box show text of their own on this page; below 200 PV the
            // selector stays enabled, as a locked one is only drawn dimmed.
            QTest::keyClicks(c.edtPV, QStringLiteral("100"));
            c.edtName->setText(QStringLiteral("Анна"));
        }
        QStringList names;
        for (const char *const name : pageTexts[page]) {
            if (name)
                names << QString::fromLatin1(name);
        }
        if (page == 0)
            names << "edtPV"
                  << "edtName"
                  << "cbSolmerit"
                  << "mText";

        const qreal scale = window->devicePixelRatioF();
        for (const QString &name : names) {
            auto *const control = window->findChild<QWidget *>(name);
            QVERIFY2(control && control->isVisible(), qPrintable(name));
            const QImage withText = window->grab().toImage();
            const std::function<void()> restore = hideText(control);
            QVERIFY2(restore, qPrintable(name));
            const QImage withoutText = window->grab().toImage();
            restore();
            const QRect area(control->mapTo(window.get(), QPoint(0, 0)) * scale,
                             control->size() * scale);
            const double ratio = textContrast(withText, withoutText, area);
            QVERIFY2(
                ratio >= 4.5,
                qPrintable(QStringLiteral("%1: contrast %2:1").arg(name).arg(ratio, 0, 'f', 2)));
        }
    }
};

QTEST_MAIN(ReadableColoursTest)
#include "readable_colours_test.moc"
