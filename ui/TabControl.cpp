// A stack of pages without a tab strip that changes pages with a sideways slide.
#include "TabControl.h"

#include "SharedSettings.h"

#include <QEvent>
#include <QVariantAnimation>

#include <cmath>

TTabControl::TTabControl(QWidget *parent) : QStackedWidget(parent)
{
    slide = new QVariantAnimation(this);
    slide->setStartValue(1.0);
    slide->setEndValue(0.0);
    slide->setDuration(SlideDuration);
    slide->setEasingCurve(QEasingCurve::Linear);
    connect(slide, &QVariantAnimation::valueChanged, this, &TTabControl::placeSlidingPages);
    connect(slide, &QVariantAnimation::finished, this, &TTabControl::finishSlide);
}

bool TTabControl::CanGoTo(int index) const
{
    return index >= 0 && index < count() && index != currentIndex() && !Sliding();
}

bool TTabControl::Sliding() const
{
    // Events arrive while the control is still being built.
    return slide && slide->state() != QAbstractAnimation::Stopped;
}

void TTabControl::SlideTo(int index)
{
    if (!CanGoTo(index))
        return;
    direction = index > currentIndex() ? 1 : -1;
    leavingPage = currentWidget();
    setCurrentIndex(index);
    // The old page stays on screen while it slides out, but takes no more clicks.
    leavingPage->setAttribute(Qt::WA_TransparentForMouseEvents);
    leavingPage->show();
    slide->start();
    placeSlidingPages();
    emit slidingChanged();
}

bool TTabControl::event(QEvent *event)
{
    const bool handled = QStackedWidget::event(event);
    // A layout pass puts the current page back in its place; while a slide runs, the pages
    // belong where the slide has got to.
    if (Sliding() && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize))
        placeSlidingPages();
    return handled;
}

// The new page `share` of a page width away from its place, the old one right beside it.
void TTabControl::placeSlidingPages()
{
    if (!Sliding())
        return;
    const QRect area = contentsRect();
    const int offset =
        direction * int(std::lround(slide->currentValue().toDouble() * area.width()));
    currentWidget()->setGeometry(area.translated(offset, 0));
    if (leavingPage)
        leavingPage->setGeometry(area.translated(offset - direction * area.width(), 0));
}

void TTabControl::finishSlide()
{
    currentWidget()->setGeometry(contentsRect());
    if (leavingPage && leavingPage != currentWidget()) {
        leavingPage->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        leavingPage->hide();
        leavingPage->setGeometry(contentsRect());
    }
    leavingPage.clear();
    emit slidingChanged();
}
