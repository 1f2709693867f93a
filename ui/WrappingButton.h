// A push button whose caption wraps onto further lines where the button is given less width than
// the caption needs on one line, so a long caption never widens its page or gets cut.
#pragma once

#include <QPushButton>

class TWrappingButton : public QPushButton
{
public:
    TWrappingButton(const QString &text, QWidget *parent);

    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The room the style leaves around a caption, in width and in height.
    QSize padding() const;
    // The caption's height when wrapped within `width`.
    int textHeight(int width) const;
};
