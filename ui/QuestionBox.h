// The window's questions with two answers, such as whether to load a file or close unsaved.
#pragma once

#include <QString>

class QWidget;

// Asks the question, with the details below it, in a box titled like parent's window; true when
// the user presses yes. Enter, Escape and the box's close button answer no, the answer that
// changes nothing.
bool AskYesNo(QWidget *parent, const QString &question, const QString &details, const QString &yes,
              const QString &no);
