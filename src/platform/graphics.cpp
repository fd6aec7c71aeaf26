/*
 * Draws shapes, pictures and text through a QPainter that the caller owns and must keep alive.
 * Colour, pen size and font are kept here and handed to the painter just before a drawing call
 * needs them, so a fill after an outline does not inherit its pen. The text measures use the same
 * kept font as drawText(), so set size and style before measuring.
 */
#include "platform/graphics.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygon>

namespace platform {

Graphics::Graphics(QPainter &painter, QSize size) : painter_(painter), size_(size), font_(painter.font())
{
}

void Graphics::usePen()
{
    QPen pen(color_, penSize_);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
}

void Graphics::useBrush()
{
    // Without this, a pen left from an outline would be drawn around the filled shape and make it
    // larger.
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(color_);
}

void Graphics::fillRect(int x, int y, int w, int h)
{
    painter_.fillRect(x, y, w, h, color_);
}

void Graphics::drawRect(int x, int y, int w, int h)
{
    usePen();
    // Qt's outline reaches one pixel past the given size. With a pen of 1, x = 0 and w = 10, the
    // width 9 passed on covers columns 0 to 9, the same as fillRect().
    painter_.drawRect(x, y, w - 1, h - 1);
}

void Graphics::drawLine(int x1, int y1, int x2, int y2)
{
    usePen();
    painter_.drawLine(x1, y1, x2, y2);
}

void Graphics::fillOval(int x, int y, int w, int h)
{
    useBrush();
    painter_.drawEllipse(x, y, w, h);
}

void Graphics::drawOval(int x, int y, int w, int h)
{
    usePen();
    painter_.drawEllipse(x, y, w - 1, h - 1);
}

void Graphics::fillPolygon(const QVector<QPoint> &points)
{
    useBrush();
    painter_.drawPolygon(QPolygon(points));
}

void Graphics::drawPolygon(const QVector<QPoint> &points)
{
    usePen();
    painter_.drawPolygon(QPolygon(points));
}

void Graphics::drawPicture(const QImage &picture, int x, int y, int w, int h, int sx, int sy, int sw, int sh)
{
    if (!picture.isNull())
        painter_.drawImage(QRect(x, y, w, h), picture, QRect(sx, sy, sw, sh));
}

void Graphics::drawPicture(const QImage &picture, int x, int y)
{
    if (!picture.isNull())
        painter_.drawImage(QPoint(x, y), picture);
}

void Graphics::drawText(const QString &text, int x, int baselineY, int maxWidth)
{
    painter_.setFont(font_);
    painter_.setPen(color_);
    // A maxWidth of 0 or less means no limit; otherwise text that is too wide loses its end to an
    // ellipsis.
    QString shown = text;
    if (maxWidth > 0)
        shown = QFontMetricsF(font_).elidedText(text, Qt::ElideRight, maxWidth);
    painter_.drawText(QPoint(x, baselineY), shown);
}

double Graphics::textWidth(const QString &text) const
{
    return QFontMetricsF(font_).horizontalAdvance(text);
}

int Graphics::textHeight() const
{
    // The distance from one baseline to the next, leading included, rounded to whole pixels.
    return qRound(QFontMetricsF(font_).lineSpacing());
}

int Graphics::textAscent() const
{
    return qRound(QFontMetricsF(font_).ascent());
}

void Graphics::setTextSize(int pixels)
{
    // Qt accepts only pixel sizes above zero; for others the previous size stays.
    if (pixels > 0)
        font_.setPixelSize(pixels);
}

void Graphics::setBold(bool bold)
{
    font_.setBold(bold);
}

void Graphics::setItalic(bool italic)
{
    font_.setItalic(italic);
}

} // namespace platform
