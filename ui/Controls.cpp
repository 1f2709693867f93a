// Small variants of standard controls that the calculator window needs.
#include "Controls.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {

// Clicks the watched button on Enter or keypad Enter without Ctrl, Alt or Shift.
class EnterPresses : public QObject
{
public:
    // The button becomes the parent, so Qt deletes this filter together with it.
    explicit EnterPresses(QAbstractButton *button) : QObject(button), button(button)
    {
        button->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *const key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Keypad Enter carries KeypadModifier, which is masked out before the test; with Ctrl held
        // a modifier remains, and the press goes on to the button.
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // click() does nothing on a disabled button, yet the press is consumed either way and does
        // not travel on to a dialog's default button.
        button->click();
        return true;
    }

private:
    QAbstractButton *button;
};

// A picture that only decorates: it reports itself as not showing, so screen readers skip it.
class DecorativePicture : public QAccessibleWidget
{
public:
    explicit DecorativePicture(QWidget *picture) : QAccessibleWidget(picture, QAccessible::Graphic)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
};

// Qt asks with the object's class name and then those of its base classes. Returning null lets it
// go on to its other descriptions; a returned object belongs to Qt.
QAccessibleInterface *describeControl(const QString &className, QObject *object)
{
    auto *const widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("TRadioGroup"))
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    if (className == QLatin1String("TImage"))
        return new DecorativePicture(widget);
    return nullptr;
}

} // namespace

void DescribeControlsToScreenReaders()
{
    // The initialiser of a static runs once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(describeControl);
        return true;
    }();
    Q_UNUSED(installed);
}

void PressOnEnter(QAbstractButton *button)
{
    // No pointer is kept because the button owns the filter.
    new EnterPresses(button);
}

bool TRadioButton::hitButton(const QPoint &pos) const
{
    // The whole rectangle answers, where a plain QRadioButton takes clicks only on its indicator
    // and label.
    return rect().contains(pos);
}

// Shared by sizeHint and paintEvent, so the width asked for matches what is drawn. Spacing counts
// only when there is an icon.
int TToolButton::contentWidth() const
{
    const int textWidth = fontMetrics().horizontalAdvance(text());
    return icon().isNull() ? textWidth : iconSize().width() + spacing + textWidth;
}

QSize TToolButton::sizeHint() const
{
    return {contentWidth() + 2 * padding, QToolButton::sizeHint().height()};
}

void TToolButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton face;
    initStyleOption(&face);
    // The style draws just the frame and background; text and icon are cleared here and drawn
    // below at positions of our own.
    face.text.clear();
    face.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, face);

    QRect content(0, 0, contentWidth(), height());
    // Centres the content but never starts left of the padding: 60 wide in a button of 100 starts
    // at 20, while in a button of 60 it starts at the padding, not at 0.
    content.moveLeft(std::max(padding, (width() - content.width()) / 2));
    if (!icon().isNull()) {
        const QRect picture(content.left(), (height() - iconSize().height()) / 2,
                            iconSize().width(), iconSize().height());
        icon().paint(&painter, picture, Qt::AlignCenter,
                     isEnabled() ? QIcon::Normal : QIcon::Disabled);
        // QRect::right() is the last column inside, hence the + 1: a picture 16 wide at 20 has its
        // right at 35, and the text starts at 36 plus the spacing.
        content.setLeft(picture.right() + 1 + spacing);
    }
    painter.drawItemText(content, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextHideMnemonic,
                         palette(), isEnabled(), text(), QPalette::ButtonText);
}

TLinkButton::TLinkButton(QWidget *parent) : QAbstractButton(parent)
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    UsePanelText(this, QColor(0x00, 0x4A, 0xAD));
}

QSize TLinkButton::sizeHint() const
{
    // Two pixels on each side, the same margin textRect takes off again: a text of 80 by 16 asks
    // for 84 by 20.
    return fontMetrics().size(Qt::TextShowMnemonic, text()) + QSize(4, 4);
}

// Where the text stands, wrapped to the button's width, with room for the focus frame.
QRect TLinkButton::textRect() const
{
    const QRect area = rect().adjusted(2, 2, -2, -2);
    return fontMetrics().boundingRect(area, int(placement) | Qt::TextWordWrap, text());
}

bool TLinkButton::hitButton(const QPoint &pos) const
{
    // Grows the text's rectangle to that of the focus frame, so clicks on the empty rest of the
    // button do nothing.
    return textRect().adjusted(-2, -2, 2, 2).contains(pos);
}

void TLinkButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    const QRect textArea = textRect();
    // Uses the same area and flags as textRect; change them together, or clicks and focus frame no
    // longer match the text.
    painter.drawItemText(rect().adjusted(2, 2, -2, -2), int(placement) | Qt::TextWordWrap,
                         palette(), isEnabled(), text(), QPalette::ButtonText);
    if (hasFocus()) {
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.rect = textArea.adjusted(-2, -2, 2, 2);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
    }
}

void TImage::SetBitmap(const QPixmap &newBitmap)
{
    bitmap = newBitmap;
    update();
}

void TImage::paintEvent(QPaintEvent *)
{
    if (bitmap.isNull())
        return;
    // Fits the picture inside the widget with its proportions kept: 200 by 100 in a widget of 100
    // by 100 becomes 100 by 50, drawn 25 from the top.
    const QSizeF fitted = bitmap.deviceIndependentSize().scaled(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                        fitted);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The source is given in the pixmap's own pixels, the target in widget coordinates; they
    // differ on high-density screens.
    painter.drawPixmap(target, bitmap, QRectF(bitmap.rect()));
}
