// The window's looks beyond the platform's standard ones: panel fills and borders, the
// name field, black button text and the dimmed loyalty selector.
#pragma once

#include <QFrame>

class QAbstractButton;
class QColor;
class QLineEdit;
class QPainter;

// How a panel of the window's light look is filled.
enum class TPanelFill {
    Flat,    // the light grey of the window
    Gradient // the tool bar's top-to-bottom shade
};

// Paints the light look into `area`: the fill, then a grey line along each of `borders`.
void PaintPanel(QPainter &painter, const QRect &area, TPanelFill fill, Qt::Edges borders);

// A panel of the window's light look, drawn with PaintPanel over its whole area.
class TPanel : public QFrame
{
    Q_OBJECT

public:
    explicit TPanel(QWidget *parent, Qt::Edges borders = {}, TPanelFill fill = TPanelFill::Flat);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Edges borders;
    TPanelFill fill;
};

// Every border of a panel.
inline constexpr Qt::Edges AllEdges = Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge;

// Text in `color` for a caption or radio button laid on a panel, whose fill is fixed and light
// whatever the palette.
void UsePanelText(QWidget *widget, const QColor &color);

// Black text in every state of the button, on the style's standard light face.
void UseBlackText(QAbstractButton *button);

// White text area, black text and a translucent blue selection.
void UseNameFieldLook(QLineEdit *edit);

// Draws the widget at `opacity` while it is disabled, with its usual colours otherwise kept.
void DimWhenDisabled(QWidget *widget, double opacity);
