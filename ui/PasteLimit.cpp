// QLineEdit inserts a pasted text one character at a time against its length limit, copying the
// rest of the paste each time; a paste is therefore put in here whole, already cut to fit.
#include "PasteLimit.h"

#include "SharedTexts.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolTip>

#include <algorithm>
#include <utility>

const char *const sPasteCut = "Вставленный текст слишком длинный: вставлено только начало, "
                              "сколько вмещает поле (%1 знаков).";

namespace {

// Short pastes go through the field as ever, so undo keeps them.
constexpr int shortPaste = 4096;

// Puts the text in at the cursor, over the selection, as the user's edit.
void insert(QLineEdit *field, const QString &inserted)
{
    if (inserted.size() <= shortPaste || field->isReadOnly()) {
        field->insert(inserted);
        return;
    }
    QString text = field->text();
    const int start = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
    text.remove(start, field->selectedText().size());
    const qsizetype room = std::max<qsizetype>(0, field->maxLength() - text.size());
    const QString kept = inserted.left(room);
    text.insert(start, kept);
    field->setText(text);
    field->setCursorPosition(int(start + kept.size()));
    emit field->textEdited(text);
    if (kept.size() < inserted.size())
        QToolTip::showText(field->mapToGlobal(field->rect().bottomLeft()),
                           QString::fromUtf8(sPasteCut).arg(field->maxLength()), field);
}

void paste(QLineEdit *field, QClipboard::Mode mode)
{
    insert(field, QGuiApplication::clipboard()->text(mode));
}

// A long text dropped on the field goes in where it was dropped. A drag out of the field itself
// is never long, so Qt keeps those and their moving of the selection.
bool drop(QLineEdit *field, QDropEvent *event)
{
    const QString dropped = event->mimeData()->text();
    if (dropped.size() <= shortPaste || field->isReadOnly())
        return false;
    field->deselect();
    field->setCursorPosition(field->cursorPositionAt(event->position().toPoint()));
    event->acceptProposedAction();
    insert(field, dropped);
    return true;
}

// Qt 6.4 gives the items of a field's menu no names, so the paste item is known by its text,
// "&Paste" as Qt translates it, the shortcut shown after a tab left aside.
bool isPasteAction(const QAction *action)
{
    return action->objectName() == QLatin1String("edit-paste") ||
           action->text().section(u'\t', 0, 0) ==
               QCoreApplication::translate("QLineEdit", "&Paste");
}

class TPasteFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *const field = qobject_cast<QLineEdit *>(watched);
        if (!field)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
                paste(field, QClipboard::Clipboard);
                return true;
            }
            return false;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton &&
                QGuiApplication::clipboard()->supportsSelection()) {
                paste(field, QClipboard::Selection);
                return true;
            }
            return false;
        case QEvent::Drop: return drop(field, static_cast<QDropEvent *>(event));
        case QEvent::ContextMenu:
            showMenu(field, static_cast<QContextMenuEvent *>(event));
            return true;
        default: return false;
        }
    }

private:
    static void showMenu(QLineEdit *field, QContextMenuEvent *event)
    {
        QMenu *const menu = field->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (QAction *const action : menu->actions()) {
            if (isPasteAction(action)) {
                action->disconnect();
                QObject::connect(action, &QAction::triggered, field,
                                 [field] { paste(field, QClipboard::Clipboard); });
            }
        }
        menu->popup(event->globalPos());
    }
};

} // namespace

void CutLongPastes(QLineEdit *field)
{
    field->setMaxLength(FieldMaxLength);
    field->installEventFilter(new TPasteFilter(field));
}

TPasteCheckingEdit::TPasteCheckingEdit(Acceptance accept, QWidget *parent)
    : QPlainTextEdit(parent), accept(std::move(accept))
{
}

// The editor's text with the selection replaced by the paste, whose line ends of any kind the
// editor would take as line breaks.
void TPasteCheckingEdit::insertFromMimeData(const QMimeData *source)
{
    if (source->hasText()) {
        QString pasted = source->text();
        pasted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(u'\r', u'\n')
            .replace(QChar::ParagraphSeparator, u'\n');
        const QTextCursor cursor = textCursor();
        QString wouldBe = document()->toPlainText();
        wouldBe.replace(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(),
                        pasted);
        if (!accept(wouldBe))
            return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}
