// A standard icon of the style, fetched from the style when it is first drawn.
#pragma once

#include <QIcon>
#include <QStyle>

class QWidget;

// The style's `standardIcon` for `control`, asked for only when the icon is first painted or
// measured. Reading the style's icon files makes Qt load every image plugin installed (Qt SVG's
// among them); a control that starts hidden then costs nothing at start-up.
QIcon StyleIconOnFirstUse(const QWidget *control, QStyle::StandardPixmap standardIcon);
