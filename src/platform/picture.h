#pragma once
// A picture: pixel data that windows show as icons and backdrops and that the program
// draws into and saves as PNG. A null picture stands for "no picture".

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

#include "platform/outcome.h"

namespace platform {

class Picture {
public:
    Picture() = default;
    // A new, fully transparent picture; null when a side is not positive.
    Picture(int width, int height);
    explicit Picture(QImage image);

    // A picture among the program's resources (":/pictures/<name>"), null when absent or not
    // decodable. A name ending in ".png" or ".svg", or carrying no extension, also finds the
    // picture under the other extension; an SVG picture is drawn at its own size.
    static Picture fromResource(const QString &name);
    // A decoded picture file (by its contents, not its name); null on any failure.
    // fromFile and fromData read raster formats only (PNG, JPEG, GIF, ...), never SVG.
    static Picture fromFile(const QString &path);
    // A picture decoded from bytes in any raster format the platform reads; null when they are none.
    static Picture fromData(const QByteArray &bytes);

    bool isNull() const { return image_.isNull(); }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

    // Draws the source rectangle of `source` scaled into the destination rectangle of this picture.
    void drawPicture(const Picture &source, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh);

    Outcome savePng(const QString &path) const;

    const QImage &image() const { return image_; }
    QPixmap pixmap() const { return QPixmap::fromImage(image_); }
    QIcon icon() const { return isNull() ? QIcon() : QIcon(pixmap()); }

private:
    QImage image_;
};

namespace testing {
// How many pictures were decoded from resources or files since the program started.
int pictureDecodeCount();
} // namespace testing

} // namespace platform
