// The notice on the texts page that another window of the program replaced texts edited here.
#include "OtherCopyNotice.h"

#include "Looks.h"
#include "MessageTexts.h"

#include <QHideEvent>

#include <algorithm>

TOtherCopyNotice::TOtherCopyNotice(const TMessageTexts &texts, QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("lblOtherCopy"));
    setWordWrap(true);
    UsePanelText(this, QColor(0xB0, 0x00, 0x00));
    hide();
    connect(&texts, &TMessageTexts::ReplacedByAnotherCopy, this, &TOtherCopyNotice::tell);
}

// Named by their captions, without quotation marks: some captions hold quoted words themselves.
void TOtherCopyNotice::tell(TTextId id)
{
    if (std::find(replaced.begin(), replaced.end(), id) == replaced.end())
        replaced.push_back(id);
    QStringList captions;
    for (const TTextId text : replaced) {
        const std::string_view caption = TextCaption(text);
        captions << QString::fromUtf8(caption.data(), qsizetype(caption.size()));
    }
    setText(replaced.size() == 1
                ? QStringLiteral("В другом окне программы позже изменён текст: %1. Здесь теперь "
                                 "показан и сохранён текст из того окна.")
                      .arg(captions.front())
                : QStringLiteral("В другом окне программы позже изменены тексты: %1. Здесь "
                                 "теперь показаны и сохранены тексты из того окна.")
                      .arg(captions.join(QStringLiteral(", "))));
    show();
}

// A hide that is not the notice's own comes from its page being left; a minimised window is
// no leaving.
void TOtherCopyNotice::hideEvent(QHideEvent *event)
{
    QLabel::hideEvent(event);
    if (event->spontaneous() || isHidden())
        return;
    replaced.clear();
    hide();
}
