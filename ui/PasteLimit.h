// Pastes into a line field cut once to what the field holds, and told, instead of Qt cutting them
// character by character, which takes minutes for a paste of a megabyte; and a text editor that
// looks at a paste before taking it, so a paste of megabytes can be refused at once instead of
// being laid out first and taken back afterwards.
#pragma once

#include <QPlainTextEdit>

#include <functional>

class QLineEdit;

// The notice a cut paste shows at its field.
extern const char *const sPasteCut;

// The field holds FieldMaxLength characters, as the page's fields do; from now on a paste into it
// (keys, context menu, middle click) or a text dropped on it that would make its text longer is
// cut to fit in one step, and the user is told at the field.
void CutLongPastes(QLineEdit *field);

// A plain text editor whose pastes and drops (keys, context menu, middle click, drag) go in only
// when `accept` agrees to the editor's whole text as it would be then, its lines separated by
// "\n"; `accept` tells the user why where it refuses.
class TPasteCheckingEdit : public QPlainTextEdit
{
public:
    using Acceptance = std::function<bool(const QString &wouldBe)>;
    TPasteCheckingEdit(Acceptance accept, QWidget *parent);

protected:
    void insertFromMimeData(const QMimeData *source) override;

private:
    const Acceptance accept;
};
