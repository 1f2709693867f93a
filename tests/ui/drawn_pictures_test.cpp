// The pixels compiled into the program are exactly the drawings made when it was built, as Qt
// itself reads them from the PNG files.
#include "DrawnPictures.h"

#include <QImage>
#include <QTest>

#include <span>

class DrawnPicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyDrawingIsCompiledInPixelForPixel()
    {
        QCOMPARE(DrawnPictureCount, std::size_t{12}); // four pictures at three scales
        for (const TDrawnPicture &picture : std::span(DrawnPictures, DrawnPictureCount)) {
            const QString name = QString::fromLatin1(picture.name);
            const QString file =
                picture.scale == 1
                    ? QStringLiteral("%1/%2.png").arg(QStringLiteral(DRAWN_PICTURES_DIR), name)
                    : QStringLiteral("%1/%2@%3x.png")
                          .arg(QStringLiteral(DRAWN_PICTURES_DIR), name)
                          .arg(picture.scale);
            const QImage drawn = QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QVERIFY2(!drawn.isNull(), qPrintable(file));
            const QImage compiled(reinterpret_cast<const uchar *>(picture.pixels), picture.width,
                                  picture.height, QImage::Format_ARGB32_Premultiplied);
            QVERIFY2(compiled == drawn, qPrintable(file));
        }
    }
};

QTEST_APPLESS_MAIN(DrawnPicturesTest)
#include "drawn_pictures_test.moc"
