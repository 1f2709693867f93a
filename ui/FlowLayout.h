// A layout that places its items left to right and wraps them onto further rows, as words wrap
// in a line of text; its height follows the width it is given.
#pragma once

#include <QLayout>
#include <QList>

class TFlowLayout : public QLayout
{
public:
    explicit TFlowLayout(QWidget *parent, int spacing = 4);
    ~TFlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places the items in `area` when `place` is true; the height they take either way.
    int arrange(const QRect &area, bool place) const;

    QList<QLayoutItem *> items;
    const int gap;
};
