// Every text of the window stays readable whatever the desktop's colours and font size: on the
// default, a dark and a high-contrast palette, at the default font and at a 14 pt one, each visible
// caption, button and field text stands out from what is drawn behind it by a contrast of at least
// 4.5:1, fits its control whole and runs into no neighbouring control.
#include "WindowTesting.h"
#include "WindowWaits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QToolButton>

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
    if (auto *const list = qobject_cast<QListWidget *>(control)) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) {
            texts << list->item(i)->text();
            list->item(i)->setText(QString());
        }
        return [list, texts] {
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setText(texts[i]);
        };
    }
    if (auto *const box = qobject_cast<QPlainTextEdit *>(control)) {
        const QString text = box->toPlainText();
        box->setPlainText(QString());
        return [box, text] { box->setPlainText(text); };
    }
    return {};
}

// Where a control lays out its text, by its font's metrics, and the room it has for it; both in
// the control's own coordinates. A control whose text scrolls has its whole area for both.
struct TextPlace {
    QRect text;
    QRect room;
};

TextPlace textPlace(const QWidget *control)
{
    const QFontMetrics metrics = control->fontMetrics();
    const QStyle *const style = control->style();
    const auto laidOut = [&metrics](const QRect &room, int flags, const QString &text) {
        return TextPlace{metrics.boundingRect(room, flags, text), room};
    };
    if (const auto *const label = qobject_cast<const QLabel *>(control)) {
        const int wrap = label->wordWrap() ? Qt::TextWordWrap : 0;
        return laidOut(label->contentsRect(), int(label->alignment()) | wrap, label->text());
    }
    if (const auto *const radio = qobject_cast<const QRadioButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        const QRect room = style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        return laidOut(room, Qt::AlignLeft | Qt::AlignVCenter, radio->text());
    }
    if (const auto *const button = qobject_cast<const QPushButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        return laidOut(room, Qt::AlignCenter, button->text());
    }
    if (qobject_cast<const QToolButton *>(control)) {
        QRect content(QPoint(0, 0), control->sizeHint());
        content.moveCenter(control->rect().center());
        return {content, control->rect()};
    }
    if (const auto *const field = qobject_cast<const QLineEdit *>(control)) {
        // The style's text area within the frame, less the field's text margins and the two
        // units beside and one above and below the text that a line edit keeps.
        QStyleOptionFrame option;
        option.initFrom(field);
        option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
        const QRect room = style->subElementRect(QStyle::SE_LineEditContents, &option, field)
                               .marginsRemoved(field->textMargins())
                               .adjusted(2, 1, -2, -1);
        return laidOut(room, Qt::AlignLeft | Qt::AlignVCenter, field->text());
    }
    if (const auto *const selector = qobject_cast<const QComboBox *>(control)) {
        QStyleOptionComboBox option;
        option.initFrom(selector);
        option.currentText = selector->currentText();
        const QRect room = style->subControlRect(QStyle::CC_ComboBox, &option,
                                                 QStyle::SC_ComboBoxEditField, selector);
        return laidOut(room, Qt::AlignLeft | Qt::AlignVCenter, selector->currentText());
    }
    return {control->rect(), control->rect()};
}

QRect inWindow(const QWidget *window, const QWidget *control, const QRect &rect)
{
    return rect.translated(control->mapTo(window, QPoint(0, 0)));
}

// The part of the control on screen, in window coordinates: a page that scrolls at a large font
// shows only some of its controls at a time.
QRect shownInWindow(const QWidget *window, const QWidget *control)
{
    return inWindow(window, control, control->visibleRegion().boundingRect());
}

// What a control takes of the window: a caption only the rectangle within its margins, so that a
// title may lie beneath the buttons of its bar.
QRect area(const QWidget *window, const QWidget *control)
{
    const auto *const label = qobject_cast<const QLabel *>(control);
    return inWindow(window, control, label ? label->contentsRect() : control->rect())
        .intersected(shownInWindow(window, control));
}

// Scrolls the control into view where it lies in a scroll area: whole, or as much of it from its
// top as the scroll area shows.
void showWhole(QWidget *control)
{
    for (QWidget *parent = control->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *const scroll = qobject_cast<QScrollArea *>(parent)) {
            const QPoint top = control->mapTo(scroll->widget(), QPoint(0, 0));
            const int shown = std::min(control->height(), scroll->viewport()->height());
            scroll->ensureVisible(top.x(), top.y() + shown - 1, 0, 0);
            scroll->ensureVisible(top.x(), top.y(), 0, 0);
            return;
        }
    }
}

const char *const pageTexts[3][13] = {
    {"ToolBarLabel", "btnSettings", "Label1", "Label2", "Label11", "Label3", "Label4", "rbFem",
     "rbMal", "rbThou", "rbYou", "btnGenerate", "btnCopy"},
    {"btnBack", "Label6", "Label5", "Label7", "btnMessageText", "Label9", "Label10", "edtcurrency",
     "edtuE", "edtGFT", "btnInstagram", nullptr, nullptr},
    {"btnBack", "lstTexts", "edtText", "btnPlaceholder1", "btnResetText", "lblPreview", "mPreview",
     "btnExport", "btnImport", "btnResetAll", "btnInstagram", nullptr, nullptr},
};

// The visible controls with text on a page.
QStringList textControls(int page)
{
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
    return names;
}

} // namespace

class ReadableColoursTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TIncomeCalc> window;
    QFont defaultFont;

    // The window built with the palette and font size (0: the default one), on the page, with
    // text in its fields.
    void showPage()
    {
        QFETCH(QPalette, palette);
        QFETCH(int, pointSize);
        QFETCH(int, page);
        QApplication::setPalette(palette);
        if (pointSize > 0) {
            QFont font = defaultFont;
            font.setPointSize(pointSize);
            QApplication::setFont(font);
        }
        window = ShowWindow();
        QVERIFY(window);
        Controls c(*window);
        QVERIFY(c.Complete());
        if (page >= 1) {
            // The settings page without its slide, once the bar shows its back button.
            window->findChild<QStackedWidget *>(QStringLiteral("TabControl"))->setCurrentIndex(1);
            QVERIFY(WaitForTitleUpdates(*window));
            QVERIFY(window->findChild<QWidget *>(QStringLiteral("btnBack"))->isEnabled());
        }
        if (page == 2) {
            // An edited text, so both buttons that return texts are enabled.
            window->findChild<QAbstractButton *>(QStringLiteral("btnMessageText"))->click();
            QTRY_VERIFY(window->findChild<QWidget *>(QStringLiteral("TabItem2"))->isHidden());
            auto *const editor = window->findChild<QPlainTextEdit *>(QStringLiteral("edtText"));
            QVERIFY(editor);
            editor->moveCursor(QTextCursor::End);
            QTest::keyClicks(editor, QStringLiteral("!"));
        } else if (page == 0) {
            // The fields and the report box show text of their own on this page; below 200 PV the
            // selector stays enabled, as a locked one is only drawn dimmed.
            QTest::keyClicks(c.edtPV, QStringLiteral("100"));
            c.edtName->setText(QStringLiteral("Анна"));
        }
        for (const QString &name : textControls(page)) {
            const auto *const control = window->findChild<QWidget *>(name);
            QVERIFY2(control && control->isVisible(), qPrintable(name));
        }
    }

private slots:
    void initTestCase() { defaultFont = QApplication::font(); }

    void cleanup()
    {
        window.reset();
        QApplication::setPalette(QApplication::style()->standardPalette());
        QApplication::setFont(defaultFont);
    }

    void everyTextStandsOutFromItsBackground_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<int>("page");
        const QPalette palettes[] = {QApplication::style()->standardPalette(), darkPalette(),
                                     highContrastPalette()};
        const char *const names[] = {"default", "dark", "high contrast"};
        for (int i = 0; i < 3; ++i) {
            for (const int pointSize : {0, 14}) {
                const QByteArray font = pointSize ? "14 pt" : "default font";
                QTest::addRow("%s, %s, calculator page", names[i], font.constData())
                    << palettes[i] << pointSize << 0;
                QTest::addRow("%s, %s, settings page", names[i], font.constData())
                    << palettes[i] << pointSize << 1;
                QTest::addRow("%s, %s, texts page", names[i], font.constData())
                    << palettes[i] << pointSize << 2;
            }
        }
    }

    void everyTextStandsOutFromItsBackground()
    {
        showPage();
        if (QTest::currentTestFailed())
            return;
        QFETCH(int, page);
        const qreal scale = window->devicePixelRatioF();
        for (const QString &name : textControls(page)) {
            auto *const control = window->findChild<QWidget *>(name);
            showWhole(control);
            const QImage withText = window->grab().toImage();
            const std::function<void()> restore = hideText(control);
            QVERIFY2(restore, qPrintable(name));
            const QImage withoutText = window->grab().toImage();
            restore();
            const QRect shown = shownInWindow(window.get(), control);
            const QRect area(shown.topLeft() * scale, shown.size() * scale);
            const double ratio = textContrast(withText, withoutText, area);
            QVERIFY2(
                ratio >= 4.5,
                qPrintable(QStringLiteral("%1: contrast %2:1").arg(name).arg(ratio, 0, 'f', 2)));
        }
    }

    void everyTextFitsAndRunsIntoNoNeighbour_data() { everyTextStandsOutFromItsBackground_data(); }

    // Whole within its control's room, and clear of every other control but those that contain it.
    void everyTextFitsAndRunsIntoNoNeighbour()
    {
        showPage();
        if (QTest::currentTestFailed())
            return;
        QFETCH(int, page);
        const QStringList names = textControls(page);
        for (const QString &name : names) {
            auto *const control = window->findChild<QWidget *>(name);
            showWhole(control);
            const TextPlace place = textPlace(control);
            QVERIFY2(place.room.contains(place.text),
                     qPrintable(QStringLiteral("%1: text %2 x %3 in room %4 x %5")
                                    .arg(name)
                                    .arg(place.text.width())
                                    .arg(place.text.height())
                                    .arg(place.room.width())
                                    .arg(place.room.height())));
            const QRect text = inWindow(window.get(), control, place.text)
                                   .intersected(shownInWindow(window.get(), control));
            for (const QString &otherName : names) {
                const auto *const other = window->findChild<QWidget *>(otherName);
                if (other == control || other->isAncestorOf(control))
                    continue;
                QVERIFY2(!text.intersects(area(window.get(), other)),
                         qPrintable(QStringLiteral("%1 runs into %2").arg(name, otherName)));
            }
        }
    }
};

QTEST_MAIN(ReadableColoursTest)
#include "readable_colours_test.moc"
