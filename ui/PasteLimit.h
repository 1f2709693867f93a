// Pastes into a line field cut once to what the field holds, and told, instead of Qt cutting them
// character by character, which takes minutes for a paste of a megabyte.
#pragma once

class QLineEdit;

// The notice a cut paste shows at its field.
extern const char *const sPasteCut;

// From now on a paste into the field (keys, context menu, middle click) or a text dropped on it
// that would make its text longer than its maxLength() is cut to fit in one step, and the user is
// told at the field.
void CutLongPastes(QLineEdit *field);
