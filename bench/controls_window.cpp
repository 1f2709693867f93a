// The calculator page's visible controls, with their texts and places, and nothing else: no
// settings page, pictures, translations, settings file or handlers. What Qt itself needs to show
// those controls, the second yardstick of ./bench/startup_compare.sh.
#include "SharedTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>

#include <type_traits>

namespace {

// Makes a control of the given class as a child of the window, which then owns and deletes it; the
// returned pointer only serves further setup by the caller.
template <typename Control> Control *place(QWidget *window, const QString &text, QRect where)
{
    auto *const control = new Control(window);
    // Line edits start empty here: their calls pass {} and the text is not applied.
    if constexpr (!std::is_same_v<Control, QLineEdit>)
        control->setText(text);
    control->setGeometry(where);
    return control;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Controls window"));
    place<QLabel>(&window, sToolBarTitle, {8, 0, 250, 48});
    place<QToolButton>(&window, sSettings, {290, 8, 90, 32})->setAutoRaise(true);

    const QStringList captions = {sPartnerNameCaption, sPersonalVolumeCaption, sLoyaltyCaption,
                                  sSexCaption, sAddressCaption};
    // Rows are 30 pixels apart, so the captions' tops run from 56 to 176.
    for (int row = 0; row < captions.size(); ++row)
        place<QLabel>(&window, captions[row], {8, 56 + 30 * row, 150, 16});
    place<QLineEdit>(&window, {}, {199, 53, 185, 32});
    place<QLineEdit>(&window, {}, {199, 84, 185, 32});
    auto *const loyalty = new QComboBox(&window);
    // The entry without loyalty comes first and becomes the current one, since a combo box selects
    // the first item added to it.
    loyalty->addItems(QStringList{sNoLoyaltyFrom200} + LoyaltyTiers);
    loyalty->setGeometry(199, 115, 185, 32);

    const QStringList radios = {sFemale, sMale, sThou, sYou};
    for (int i = 0; i < radios.size(); ++i) {
        // The remainder picks the column and the quotient the row: i = 3 lands at x 296, y 174.
        auto *const radio = place<QRadioButton>(&window, radios[i],
                                                {199 + 97 * (i % 2), 144 + 30 * (i / 2), 90, 27});
        // Must precede setChecked: auto-exclusive siblings form one group, so checking button 2
        // would uncheck button 0.
        radio->setAutoExclusive(false); // two pairs, as in the calculator
        radio->setChecked(i % 2 == 0);
    }

    place<QPushButton>(&window, sGenerate, {0, 202, 191, 41});
    place<QPushButton>(&window, sCopy, {191, 202, 193, 41});
    // The box ends at 243 + 276 = 519, where the last button starts; that one ends at 567, the
    // window's height.
    auto *const report = new QPlainTextEdit(sHelpText, &window);
    report->setGeometry(5, 243, 374, 276);
    place<QPushButton>(&window, sSubscribe, {0, 519, 384, 48});

    window.resize(384, 567);
    window.show();
    return QApplication::exec();
}
