// The window's pictures: the program icon and the lists of tool icons and logos, drawn at build
// time at 1x, 2x and 3x and picked for whatever size and screen scale a control asks for.
#pragma once

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QStringList>

// Numbered pictures; entry i comes from the i-th source, a picture's name without its ".svg".
class TImageList : public QObject
{
    Q_OBJECT

public:
    TImageList(QStringList sources, QObject *parent);

    int Count() const { return static_cast<int>(sources.size()); }

    // Entry `index` at `size` device-independent pixels for a screen of `devicePixelRatio`.
    // Null when there is no such entry or the size rounds below one pixel. The list keeps
    // each picture it has drawn for later requests of the same entry and size.
    QPixmap Bitmap(int index, QSizeF size, qreal devicePixelRatio);

    // Entry `index` as an icon that stays sharp at every screen scale; null when there is no
    // such entry.
    QIcon Icon(int index) const;

private:
    QStringList sources;
    QHash<QString, QPixmap> drawn;
};

// The tool icons: 0 the camera, 1 the gear.
TImageList *CreateToolIcons(QObject *parent);
// The logos: 0 the team's word mark, 144 x 33.
TImageList *CreateLogos(QObject *parent);

// A green disc with the letters ЛО and two circling arrows; window and task bar icon.
QIcon ProgramIcon();
