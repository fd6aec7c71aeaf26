/*
 * Loads pictures from resources, files and bytes, draws one into another and writes them as PNG. A
 * resource is looked up by name and may be an SVG, which renderSvg() paints; files and bytes go
 * through decodeRaster(), which turns SVG away. A failed load comes out as a null picture, and
 * drawing into or from a null picture does nothing. Only savePng() reports a failure, as an
 * Outcome.
 */
#include "platform/picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include "platform/atomicwriter.h"
#include "platform/texts.h"

namespace platform {
namespace {

// Raised by each call of decode() and decodeRaster(), whether or not it succeeds.
int decodeCount = 0;

QString withoutPictureExtension(const QString &name)
{
    for (const char *extension : {".png", ".svg"}) {
        // Either extension is four characters long, dot included.
        if (name.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
            return name.chopped(4);
    }
    return name;
}

// The resource path of `name`, trying the name as given, then as PNG, then as SVG.
QString resourcePath(const QString &name)
{
    // "open" is tried as open, open.png and open.svg; "open.svg" as open.svg, then open.png, so
    // the name as given wins when both pictures exist.
    const QString stem = ":/pictures/" + withoutPictureExtension(name);
    for (const QString &path : {":/pictures/" + name, stem + ".png", stem + ".svg"}) {
        if (QFile::exists(path))
            return path;
    }
    return {};
}

QImage renderSvg(const QString &path)
{
    QSvgRenderer renderer(path);
    // A file without a usable size is given up here, since an image of empty size is null and
    // cannot be painted on.
    if (!renderer.isValid() || renderer.defaultSize().isEmpty())
        return {};
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, which would show wherever the SVG draws nothing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QImage decode(const QString &path)
{
    ++decodeCount;
    if (path.endsWith(".svg", Qt::CaseInsensitive))
        return renderSvg(path);
    QImageReader reader(path);
    // A raster resource is read even when its extension names another format.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

// Decodes by content, raster formats only: a vector picture may draw files it refers to.
QImage decodeRaster(QIODevice &device)
{
    ++decodeCount;
    const QByteArray format = QImageReader::imageFormat(&device).toLower();
    // The prefix test also covers "svgz", the compressed form.
    if (format.isEmpty() || format.startsWith("svg"))
        return {};
    QImageReader reader(&device, format);
    return reader.read();
}

} // namespace

Picture::Picture(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    image_ = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    image_.fill(Qt::transparent);
}

Picture::Picture(QImage image) : image_(std::move(image)) {}

Picture Picture::fromResource(const QString &name)
{
    const QString path = resourcePath(name);
    if (path.isEmpty())
        return {};
    return Picture(decode(path));
}

Picture Picture::fromFile(const QString &path)
{
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return Picture(decodeRaster(file));
}

Picture Picture::fromData(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    return Picture(decodeRaster(buffer));
}

void Picture::drawPicture(const Picture &source, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh)
{
    if (isNull() || source.isNull())
        return;
    // QImage shares its pixels between copies and detaches when painting begins, so copies made of
    // this picture earlier keep their old pixels.
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(dx, dy, dw, dh), source.image_, QRect(sx, sy, sw, sh));
}

Outcome Picture::savePng(const QString &path) const
{
    // The PNG is encoded in memory first, so that a failed encoding returns before saveWholeFile()
    // is called and leaves the file at `path` as it was.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (isNull() || !image_.save(&buffer, "PNG"))
        return Outcome::failure(texts::picture_not_saved().arg(path));
    return saveWholeFile(path, bytes);
}

namespace testing {
int pictureDecodeCount() { return decodeCount; }
} // namespace testing

} // namespace platform
