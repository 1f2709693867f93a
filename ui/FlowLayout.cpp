// A layout that places its items left to right and wraps them onto further rows.
#include "FlowLayout.h"

#include <QWidget>

#include <algorithm>

// Keeps its items in a list and sets them out row by row. arrange serves both questions Qt asks:
// heightForWidth runs it only to measure, setGeometry runs it to move the items too, so the two
// agree for the same width. The layout owns its items until takeAt hands one out.
TFlowLayout::TFlowLayout(QWidget *parent, int spacing) : QLayout(parent), gap(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

TFlowLayout::~TFlowLayout()
{
    // takeAt returns null once the list is empty, which ends the loop.
    while (QLayoutItem *const item = takeAt(0))
        delete item;
}

void TFlowLayout::addItem(QLayoutItem *item)
{
    items.append(item);
}

int TFlowLayout::count() const
{
    return int(items.size());
}

QLayoutItem *TFlowLayout::itemAt(int index) const
{
    // value gives null for an index out of range, which is how Qt's callers find the end.
    return items.value(index);
}

QLayoutItem *TFlowLayout::takeAt(int index)
{
    return index >= 0 && index < items.size() ? items.takeAt(index) : nullptr;
}

Qt::Orientations TFlowLayout::expandingDirections() const
{
    return {};
}

bool TFlowLayout::hasHeightForWidth() const
{
    return true;
}

int TFlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

// As wide as the widest item, so every item fits a row of its own.
QSize TFlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem *const item : items)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize TFlowLayout::sizeHint() const
{
    return minimumSize();
}

void TFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int TFlowLayout::arrange(const QRect &area, bool place) const
{
    // Only the position and width of this are used, so heightForWidth can pass a height of 0.
    const QRect inner = area.marginsRemoved(contentsMargins());
    int x = inner.x();
    int y = inner.y();
    int rowHeight = 0;
    for (QLayoutItem *const item : items) {
        if (item->isEmpty())
            continue;
        QSize size = item->sizeHint();
        // An item wider than the row, such as a long caption, wraps within it.
        if (size.width() > inner.width()) {
            size.setWidth(std::max(0, inner.width()));
            if (item->hasHeightForWidth())
                size.setHeight(item->heightForWidth(size.width()));
        }
        // The first item of a row never wraps, which would only add an empty row. With width 100,
        // gap 4 and items 40 wide, the third would span 88 to 128 and moves down.
        if (x > inner.x() && x + size.width() > inner.right() + 1) {
            x = inner.x();
            y += rowHeight + gap;
            rowHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + gap;
        rowHeight = std::max(rowHeight, size.height());
    }
    const QMargins margins = contentsMargins();
    // The last row adds its height without a gap after it.
    return y + rowHeight - inner.y() + margins.top() + margins.bottom();
}
