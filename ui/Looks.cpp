// The window's looks beyond the platform's standard ones: panel fills and borders, the
// name field, black button text and the dimmed loyalty selector. Every colour fixed here comes
// with its partner, a fixed background with a fixed text colour, so that no text is drawn in a
// dark or high-contrast palette's colour on the window's fixed light panels. Painted directly
// rather than through a style sheet, which would restyle every control of the window and cost
// start-up time and memory.
#include "Looks.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QStyle>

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

void PaintPanel(QPainter &painter, const QRect &area, TPanelFill fill, Qt::Edges borders)
{
    static constexpr QColor lightGrey(0xF0, 0xF0, 0xF0);
    static constexpr QColor borderGrey(0xCC, 0xCC, 0xCC);
    if (fill == TPanelFill::Gradient) {
        // Spans the whole area, the border line included, from top to bottom.
        QLinearGradient shade(0, 0, 0, 1);
        shade.setCoordinateMode(QGradient::ObjectBoundingMode);
        shade.setColorAt(0, QColor(0xFA, 0xFA, 0xFA));
        shade.setColorAt(1, QColor(0xE9, 0xE9, 0xE9));
        painter.fillRect(area, shade);
    } else {
        painter.fillRect(area, lightGrey);
    }
    if (borders & Qt::TopEdge)
        painter.fillRect(area.left(), area.top(), area.width(), 1, borderGrey);
    if (borders & Qt::BottomEdge)
        painter.fillRect(area.left(), area.bottom(), area.width(), 1, borderGrey);
    if (borders & Qt::LeftEdge)
        painter.fillRect(area.left(), area.top(), 1, area.height(), borderGrey);
    if (borders & Qt::RightEdge)
        painter.fillRect(area.right(), area.top(), 1, area.height(), borderGrey);
}

TPanel::TPanel(QWidget *parent, Qt::Edges borders, TPanelFill fill)
    : QFrame(parent), borders(borders), fill(fill)
{
}

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintPanel(painter, rect(), fill, borders);
}

void UsePanelText(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        setInAllGroups(palette, role, color);
    widget->setPalette(palette);
}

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
