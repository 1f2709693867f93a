/*
 * Stands in for a style's icon until it is needed: the engine passes each request to paint,
 * measure or render to Loaded(), which fetches the real icon and keeps it for later requests.
 */
#include "StyleIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {

class TStyleIconEngine : public QIconEngine
{
public:
    TStyleIconEngine(const QWidget *control, QStyle::StandardPixmap standardIcon)
        : control(control), standardIcon(standardIcon)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        Loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Loaded().pixmap(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return Loaded().pixmap(size, scale, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Loaded().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Loaded().availableSizes(mode, state);
    }

    // The copy takes along an icon already fetched; otherwise it asks the style for itself.
    QIconEngine *clone() const override { return new TStyleIconEngine(*this); }

private:
    const QIcon &Loaded()
    {
        // A null icon from the style counts as not fetched, so the next request asks again.
        if (icon.isNull()) {
            const QStyle *const style = control ? control->style() : QApplication::style();
            icon = style->standardIcon(standardIcon, nullptr, control);
        }
        return icon;
    }

    // Becomes null when the control is destroyed before the icon; Loaded() then turns to the
    // application's style.
    QPointer<const QWidget> control;
    QStyle::StandardPixmap standardIcon;
    QIcon icon;
};

} // namespace

QIcon StyleIconOnFirstUse(const QWidget *control, QStyle::StandardPixmap standardIcon)
{
    // The QIcon owns the engine and deletes it.
    return QIcon(new TStyleIconEngine(control, standardIcon));
}
