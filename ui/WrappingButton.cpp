// The button asks the style for its bevel and focus frame and draws its caption itself, wrapped
// at word boundaries within the room the bevel leaves.
#include "WrappingButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace {

constexpr int textFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

} // namespace

TWrappingButton::TWrappingButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    // Narrower than its caption where a layout needs it so, and higher than one line then.
    QSizePolicy policy = sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Preferred);
    policy.setVerticalPolicy(QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize TWrappingButton::padding() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    const QSize text(0, fontMetrics().height());
    const QSize whole = style()->sizeFromContents(QStyle::CT_PushButton, &option, text, this);
    return whole - text;
}

int TWrappingButton::textHeight(int width) const
{
    const QRect room(0, 0, std::max(1, width), QWIDGETSIZE_MAX);
    return fontMetrics().boundingRect(room, textFlags, text()).height();
}

// As narrow as its longest word; how high it is then, heightForWidth says.
QSize TWrappingButton::minimumSizeHint() const
{
    int longestWord = 0;
    for (const QString &word : text().split(u' ', Qt::SkipEmptyParts))
        longestWord = std::max(longestWord, fontMetrics().horizontalAdvance(word));
    const QSize around = padding();
    return {longestWord + around.width(), sizeHint().height()};
}

bool TWrappingButton::hasHeightForWidth() const
{
    return true;
}

int TWrappingButton::heightForWidth(int width) const
{
    if (width >= sizeHint().width())
        return sizeHint().height();
    const QSize around = padding();
    return std::max(sizeHint().height(), textHeight(width - around.width()) + around.height());
}

void TWrappingButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QSize around = padding();
    const QRect room = rect().adjusted(around.width() / 2, around.height() / 2,
                                       -(around.width() - around.width() / 2),
                                       -(around.height() - around.height() / 2));
    // Where the caption has its whole width it stays on one line, as in any other button.
    const int flags = width() >= sizeHint().width() ? textFlags & ~Qt::TextWordWrap : textFlags;
    painter.drawItemText(room, flags, option.palette, isEnabled(), caption, QPalette::ButtonText);
}
