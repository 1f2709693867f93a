// Docking layout: children stick to the sides of their parent and keep their docked size
// while a fill takes whatever the parent gains or loses on resize.
#pragma once

#include <QLayout>
#include <QMargins>
#include <QRect>

#include <memory>
#include <vector>

class TDockLayout : public QLayout
{
public:
    enum class Side {
        Top, // docked to that side of the space the earlier docks have left
        Bottom,
        Left,
        Right,
        OutermostBottom, // docked before every plain dock: takes the parent's outer edge
        OutermostLeft,
        OutermostRight,
    };

    // Lays out the parent's whole rectangle: a panel's border does not push its
    // children inwards.
    explicit TDockLayout(QWidget *parent);
    ~TDockLayout() override;

    // `extent` is the docked height (top, bottom) or width (left, right).
    void Dock(QWidget *widget, Side side, int extent, QMargins margins = {});
    // The space left after all docks.
    void Fill(QWidget *widget, QMargins margins = {});
    // The parent's whole area, beneath the docks.
    void Whole(QWidget *widget);
    // At the parent's right edge, `width` wide, at a fixed y and height: a row of a column that
    // a panel docked right draws beneath it.
    void AcrossRight(QWidget *widget, int width, int y, int height);
    // A fixed rectangle that ignores resizing.
    void At(QWidget *widget, const QRect &rect);

    void addItem(QLayoutItem *item) override; // kept at the widget's current rectangle
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    enum class Kind { Docked, Fill, Whole, AcrossRight, At };

    struct Entry {
        std::unique_ptr<QLayoutItem> item;
        Kind kind = Kind::At;
        Side side = Side::Top;
        int extent = 0;
        QMargins margins;
        QRect rect; // AcrossRight: y, height and width; At: the rectangle
    };

    void add(QWidget *widget, Entry entry);
    static QRect dockInto(QRect &space, const Entry &entry);
    static void place(const Entry &entry, const QRect &rect);
    static bool isOutermost(Side side);

    std::vector<Entry> entries;
};
