// A stack of pages without a tab strip that changes pages with a sideways slide.
#pragma once

#include <QPointer>
#include <QStackedWidget>

class QVariantAnimation;

// The slide takes SlideDuration milliseconds (SharedSettings.h), as on the page.
class TTabControl : public QStackedWidget
{
    Q_OBJECT

public:
    explicit TTabControl(QWidget *parent = nullptr);

    // True when the page exists, is not the current one, and no slide runs.
    bool CanGoTo(int index) const;
    bool Sliding() const;

    // Makes the page current at once and slides it in: from the right when it comes after the
    // current page, from the left when it comes before. Does nothing when CanGoTo says no.
    void SlideTo(int index);

signals:
    // A slide began or ended.
    void slidingChanged();

protected:
    bool event(QEvent *event) override;

private:
    void placeSlidingPages();
    void finishSlide();

    // The share of the page width the new page still has to travel, from 1 down to 0.
    QVariantAnimation *slide = nullptr;
    // +1 when the new page enters from the right, -1 from the left.
    int direction = 1;
    QPointer<QWidget> leavingPage;
};
