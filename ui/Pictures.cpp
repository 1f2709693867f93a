// The window's pictures: the program icon and the lists of tool icons and logos, drawn from
// scalable sources at whatever size and screen scale a control asks for.
#include "Pictures.h"

#include <QPainter>
#include <QSvgRenderer>

#include <utility>

TImageList::TImageList(QStringList pictureSources, QObject *parent)
    : QObject(parent), sources(std::move(pictureSources))
{
}

QPixmap TImageList::Bitmap(int index, QSizeF size, qreal devicePixelRatio)
{
    if (index < 0 || index >= Count() || qRound(size.width()) < 1 || qRound(size.height()) < 1)
        return {};
    const QSize pixels = (size * devicePixelRatio).toSize().expandedTo({1, 1});
    const QString key =
        QStringLiteral("%1:%2x%3").arg(index).arg(pixels.width()).arg(pixels.height());
    if (const auto kept = drawn.constFind(key); kept != drawn.cend())
        return *kept;

    QPixmap bitmap(pixels);
    bitmap.fill(Qt::transparent);
    QSvgRenderer source(sources.at(index));
    QPainter painter(&bitmap);
    source.render(&painter);
    painter.end();
    bitmap.setDevicePixelRatio(devicePixelRatio);
    drawn.insert(key, bitmap);
    return bitmap;
}

QIcon TImageList::Icon(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return QIcon(sources.at(index));
}

TImageList *CreateToolIcons(QObject *parent)
{
    return new TImageList(
        {QStringLiteral(":/pictures/camera.svg"), QStringLiteral(":/pictures/gear.svg")}, parent);
}

TImageList *CreateLogos(QObject *parent)
{
    return new TImageList({QStringLiteral(":/pictures/tarvilon-logo.svg")}, parent);
}

QIcon ProgramIcon()
{
    return QIcon(QStringLiteral(":/pictures/program-icon.svg"));
}
