// Pastes into a line field cut once to what the field holds, and told, instead of Qt cutting them
// character by character, which takes minutes for a paste of a megabyte.
#pragma once

class QLineEdit;

// The notice a cut paste shows at its field.
extern const char *const sPasteCut;

// The field holds FieldMaxLength characters, as the page's fields do; from now on a paste into it
// (keys, context menu, middle click) or a text dropped on it that would make its text longer is
// cut to fit in one step, and the user is told at the field.
void CutLongPastes(QLineEdit *field);
