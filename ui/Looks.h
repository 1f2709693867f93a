// The window's looks beyond the platform's standard ones: panel fills and borders, the
// name field, black button text and the dimmed loyalty selector.
#pragma once

#include <QString>

class QAbstractButton;
class QLineEdit;
class QWidget;

// The window's style book, applied to the whole window; controls are picked by name.
QString StyleBook();

// Black text in every state of the button, on the style's standard light face.
void UseBlackText(QAbstractButton *button);

// White text area, black text and a translucent blue selection.
void UseNameFieldLook(QLineEdit *edit);

// Draws the widget at `opacity` while it is disabled, with its usual colours otherwise kept.
void DimWhenDisabled(QWidget *widget, double opacity);
