// Docking layout: children stick to the sides of their parent and keep their docked size
// while a fill takes whatever the parent gains or loses on resize.
#include "DockLayout.h"

#include <QWidget>
#include <QWidgetItem>

#include <algorithm>

// Keeps a list of entries, each pairing a layout item with the rule for its rectangle, and turns
// that list into geometry on each resize. Dock, Fill, Whole, AcrossRight and At only describe an
// entry and hand it to add. setGeometry then cuts the docked strips off the parent's rectangle,
// and places the other kinds from the space left over or from the full rectangle. Among docks of
// the same pass the order of the calls decides which lies further out; a Fill may be added before
// or after them.
TDockLayout::TDockLayout(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    parent->setAttribute(Qt::WA_LayoutOnEntireRect);
}

TDockLayout::~TDockLayout() = default;

void TDockLayout::Dock(QWidget *widget, Side side, int extent, QMargins margins)
{
    Entry entry;
    entry.kind = Kind::Docked;
    entry.side = side;
    entry.extent = extent;
    entry.margins = margins;
    add(widget, std::move(entry));
}

void TDockLayout::Fill(QWidget *widget, QMargins margins)
{
    Entry entry;
    entry.kind = Kind::Fill;
    entry.margins = margins;
    add(widget, std::move(entry));
}

void TDockLayout::Whole(QWidget *widget)
{
    Entry entry;
    entry.kind = Kind::Whole;
    add(widget, std::move(entry));
}

void TDockLayout::AcrossRight(QWidget *widget, int width, int y, int height)
{
    Entry entry;
    entry.kind = Kind::AcrossRight;
    entry.rect = QRect(0, y, width, height);
    add(widget, std::move(entry));
}

void TDockLayout::At(QWidget *widget, const QRect &rect)
{
    Entry entry;
    entry.kind = Kind::At;
    entry.rect = rect;
    add(widget, std::move(entry));
}

void TDockLayout::add(QWidget *widget, Entry entry)
{
    // Makes the widget a child of the layout's parent; the layout item below refers to the widget
    // but does not own it.
    addChildWidget(widget);
    entry.item = std::make_unique<QWidgetItem>(widget);
    entries.push_back(std::move(entry));
    invalidate();
}

void TDockLayout::addItem(QLayoutItem *item)
{
    Entry entry;
    entry.kind = Kind::At;
    // The layout owns the item from here on. The rectangle is read once and later taken as
    // relative to the layout's top left corner.
    entry.rect = item->geometry();
    entry.item.reset(item);
    entries.push_back(std::move(entry));
    invalidate();
}

QLayoutItem *TDockLayout::itemAt(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return entries[static_cast<size_t>(index)].item.get();
}

QLayoutItem *TDockLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    const auto position = entries.begin() + index;
    // Released before the erase, which would otherwise delete the item that now belongs to the
    // caller.
    QLayoutItem *const item = position->item.release();
    entries.erase(position);
    invalidate();
    return item;
}

int TDockLayout::count() const
{
    return static_cast<int>(entries.size());
}

// The docked extents added up, and room for the fixed rectangles.
QSize TDockLayout::sizeHint() const
{
    int docked = 0;
    int across = 0;
    QSize size;
    // Left and right docks add up in width, the others in height. A fill asks for nothing, as it
    // takes what remains.
    for (const Entry &entry : entries) {
        const QMargins &m = entry.margins;
        switch (entry.kind) {
        case Kind::Docked:
            if (entry.side == Side::Left || entry.side == Side::Right ||
                entry.side == Side::OutermostLeft || entry.side == Side::OutermostRight)
                across += entry.extent + m.left() + m.right();
            else
                docked += entry.extent + m.top() + m.bottom();
            break;
        case Kind::AcrossRight:
            size.setHeight(std::max(size.height(), entry.rect.bottom() + 1));
            break;
        case Kind::At:
            // QRect's right() is x + width - 1, hence the + 1: a rectangle at x 8, 100 wide, has
            // right() 107 and needs 108.
            size = size.expandedTo({entry.rect.right() + 1, entry.rect.bottom() + 1});
            break;
        case Kind::Fill:
        case Kind::Whole: break;
        }
    }
    return size.expandedTo({across, docked});
}

// The window has no minimum size: docked controls keep their size and may be cut off.
QSize TDockLayout::minimumSize() const
{
    return {0, 0};
}

bool TDockLayout::isOutermost(Side side)
{
    return side == Side::OutermostBottom || side == Side::OutermostLeft ||
           side == Side::OutermostRight;
}

// Places one docked entry against its side of `space` and takes its room out of `space`.
QRect TDockLayout::dockInto(QRect &space, const Entry &entry)
{
    const QMargins &m = entry.margins;
    // Margins wider than the space left give a width of 0, not a negative one. The extent is never
    // reduced.
    const int width = std::max(0, space.width() - m.left() - m.right());
    const int height = std::max(0, space.height() - m.top() - m.bottom());
    QRect placed;
    switch (entry.side) {
    case Side::Top:
        placed = QRect(space.left() + m.left(), space.top() + m.top(), width, entry.extent);
        space.setTop(placed.bottom() + 1 + m.bottom());
        break;
    case Side::Bottom:
    case Side::OutermostBottom:
        // With space rows 48 to 566, extent 48 and no margins, the strip starts at 566 + 1 - 48 =
        // 519 and the space then ends at 518.
        placed = QRect(space.left() + m.left(), space.bottom() + 1 - m.bottom() - entry.extent,
                       width, entry.extent);
        space.setBottom(placed.top() - 1 - m.top());
        break;
    case Side::Left:
    case Side::OutermostLeft:
        placed = QRect(space.left() + m.left(), space.top() + m.top(), entry.extent, height);
        space.setLeft(placed.right() + 1 + m.right());
        break;
    case Side::Right:
    case Side::OutermostRight:
        placed = QRect(space.right() + 1 - m.right() - entry.extent, space.top() + m.top(),
                       entry.extent, height);
        space.setRight(placed.left() - 1 - m.left());
        break;
    }
    return placed;
}

// Sets the rectangle exactly: a layout item would shrink a control to its preferred
// height whenever its size policy is fixed.
void TDockLayout::place(const Entry &entry, const QRect &rect)
{
    if (QWidget *const widget = entry.item->widget())
        widget->setGeometry(rect);
    else
        entry.item->setGeometry(rect);
}

void TDockLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    QRect space = rect;
    // The outermost docks go first whatever the order of the calls, so a Left dock added before an
    // OutermostBottom one still ends above it.
    for (const bool outermostPass : {true, false}) {
        for (const Entry &entry : entries) {
            if (entry.kind == Kind::Docked && isOutermost(entry.side) == outermostPass)
                place(entry, dockInto(space, entry));
        }
    }
    // Runs after both passes because a fill needs the space that all docks have left.
    for (const Entry &entry : entries) {
        switch (entry.kind) {
        case Kind::Fill: {
            const QRect fill = space.marginsRemoved(entry.margins);
            // Docks that overrun the parent leave a negative size, which is raised to 0.
            place(entry, QRect(fill.topLeft(), fill.size().expandedTo({0, 0})));
            break;
        }
        case Kind::Whole: place(entry, rect); break;
        case Kind::AcrossRight:
            // In a parent 384 wide at x 0, a width of 185 gives x = 383 + 1 - 185 = 199.
            place(entry, QRect(rect.right() + 1 - entry.rect.width(), rect.top() + entry.rect.top(),
                               entry.rect.width(), entry.rect.height()));
            break;
        case Kind::At: place(entry, entry.rect.translated(rect.topLeft())); break;
        case Kind::Docked: break;
        }
    }
}
