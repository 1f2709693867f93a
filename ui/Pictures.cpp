// The window's pictures: the program icon and the lists of tool icons and logos, drawn at build
// time at 1x, 2x and 3x and picked for whatever size and screen scale a control asks for.
#include "Pictures.h"

#include "DrawnPictures.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

namespace {

// The scales the pictures are drawn at when the program is built.
constexpr int largestDrawnScale = 3;

// The drawing of `name` at `scale`, read straight from the program's data without a copy; null
// when there is none.
QImage DrawnImage(const QString &name, int scale)
{
    for (const TDrawnPicture &picture : std::span(DrawnPictures, DrawnPictureCount)) {
        if (picture.scale == scale && name == QLatin1String(picture.name))
            return QImage(reinterpret_cast<const uchar *>(picture.pixels), picture.width,
                          picture.height, QImage::Format_ARGB32_Premultiplied);
    }
    return {};
}

// All drawn sizes of a picture in one icon, so the toolkit picks the sharpest for each screen.
// The icon picks by size in device pixels and sets the screen's scale on what it hands out, so
// the drawings stay as they are, shared with the program's data rather than copied.
QIcon IconFromDrawings(const QString &name)
{
    QIcon icon;
    for (int scale = 1; scale <= largestDrawnScale; ++scale)
        icon.addPixmap(QPixmap::fromImage(DrawnImage(name, scale)));
    return icon;
}

} // namespace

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

    // The smallest drawing at least as sharp as the screen needs, scaled only when the size
    // asked for is not one of the drawn ones.
    const int scale =
        std::clamp(static_cast<int>(std::ceil(devicePixelRatio - 0.01)), 1, largestDrawnScale);
    QImage picture = DrawnImage(sources.at(index), scale);
    if (picture.size() != pixels)
        picture = picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap bitmap = QPixmap::fromImage(picture);
    bitmap.setDevicePixelRatio(devicePixelRatio);
    drawn.insert(key, bitmap);
    return bitmap;
}

QIcon TImageList::Icon(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return IconFromDrawings(sources.at(index));
}

TImageList *CreateToolIcons(QObject *parent)
{
    return new TImageList({QStringLiteral("camera"), QStringLiteral("gear")}, parent);
}

TImageList *CreateLogos(QObject *parent)
{
    return new TImageList({QStringLiteral("tarvilon-logo")}, parent);
}

QIcon ProgramIcon()
{
    return IconFromDrawings(QStringLiteral("program-icon"));
}
