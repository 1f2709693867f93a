// The window's looks beyond the platform's standard ones: panel fills and borders, the
// name field, black button text and the dimmed loyalty selector. Every colour fixed here comes
// with its partner, a fixed background with a fixed text colour, so that no text is drawn in a
// dark or high-contrast palette's colour on the window's fixed light panels.
#include "Looks.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>

QString StyleBook()
{
    return QStringLiteral(
        "TIncomeCalc, #pnlTop, #Panel1, #Panel2 {"
        "  background-color: #F0F0F0; border: 1px solid #CCCCCC; }"
        "#pnlRight, #Panel3, #Panel4, #pnlOptionsTop, #pnlOptionsRight {"
        "  background-color: #F0F0F0; border: none; }"
        "#TopToolBar {"
        "  background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,"
        "    stop: 0 #FAFAFA, stop: 1 #E9E9E9);"
        "  border: none; border-bottom: 1px solid #CCCCCC; }"
        "#BottomToolBar {"
        "  background-color: #F0F0F0; border: none; border-top: 1px solid #CCCCCC; }"
        // The texts drawn straight onto those fills.
        "#TopToolBar QLabel, #pnlTop QLabel, #pnlTop QRadioButton, #Panel1 QLabel {"
        "  color: black; }");
}

namespace {

void setInAllGroups(QPalette &palette, QPalette::ColorRole role, const QColor &color)
{
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, role, color);
}

// Switches the opacity effect on exactly while the watched widget is disabled.
class DisabledDimmer : public QObject
{
public:
    DisabledDimmer(QWidget *widget, double opacity)
        : QObject(widget), effect(new QGraphicsOpacityEffect(widget))
    {
        effect->setOpacity(opacity);
        effect->setEnabled(!widget->isEnabled());
        widget->setGraphicsEffect(effect);
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange)
            effect->setEnabled(!static_cast<QWidget *>(watched)->isEnabled());
        return false;
    }

private:
    QGraphicsOpacityEffect *effect;
};

} // namespace

void UseBlackText(QAbstractButton *button)
{
    // The style's own light colours for the face too, which the black text needs beneath it.
    QPalette palette = button->style()->standardPalette();
    setInAllGroups(palette, QPalette::ButtonText, Qt::black);
    button->setPalette(palette);
}

void UseNameFieldLook(QLineEdit *edit)
{
    QPalette palette = edit->palette();
    setInAllGroups(palette, QPalette::Base, Qt::white);
    setInAllGroups(palette, QPalette::Text, Qt::black);
    setInAllGroups(palette, QPalette::Highlight, QColor(0x2A, 0x96, 0xFF, 0x80));
    setInAllGroups(palette, QPalette::HighlightedText, Qt::black);
    edit->setPalette(palette);
}

void DimWhenDisabled(QWidget *widget, double opacity)
{
    // The opacity alone shows the disabled state, so the colours stay those of the enabled state.
    QPalette palette = widget->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colorRole = static_cast<QPalette::ColorRole>(role);
        if (colorRole == QPalette::NoRole)
            continue;
        palette.setColor(QPalette::Disabled, colorRole, palette.color(QPalette::Active, colorRole));
    }
    widget->setPalette(palette);
    new DisabledDimmer(widget, opacity);
}
