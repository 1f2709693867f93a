// Small variants of standard controls that the calculator window needs.
#pragma once

#include "Looks.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>

// A radio button that reacts to a click anywhere on its area, not only on its mark and caption.
class TRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint &pos) const override;
};

// A tool-bar button whose picture and text sit close together in the middle, so that the
// caption fits a narrow button.
class TToolButton : public QToolButton
{
    Q_OBJECT

public:
    using QToolButton::QToolButton;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int padding = 3;
    static constexpr int spacing = 4;
    int contentWidth() const;
};

// The panel of a pair of radio buttons; screen readers announce it as a group under its
// caption.
class TRadioGroup : public TPanel
{
    Q_OBJECT

public:
    explicit TRadioGroup(QWidget *parent) : TPanel(parent) {}
};

// Shows a picture scaled to fit its area with the proportions kept, centred.
class TImage : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    void SetBitmap(const QPixmap &bitmap);
    const QPixmap &Bitmap() const { return bitmap; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap bitmap;
};

// A button drawn as a link: its text alone, underlined, in a fixed dark blue that reads on the
// window's light panels whatever the palette, placed in its box as the label text it stands in
// for (centred, on the bottom line, wrapped). Only the text takes clicks; the focus shows as the
// style's focus frame around it.
class TLinkButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit TLinkButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    static constexpr Qt::Alignment placement = Qt::AlignHCenter | Qt::AlignBottom;
    QRect textRect() const;
};

// Enter and the keypad's Enter press the button while it has the focus, as Space does: users
// coming from Windows expect it.
void PressOnEnter(QAbstractButton *button);

// Lets screen readers see the controls above as what they are: a radio group as a group and a
// picture as decoration they pass over. Runs once per program, however often it is called.
void DescribeControlsToScreenReaders();
