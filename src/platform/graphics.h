#pragma once
// The drawing surface handed to paint events: a window's content, a canvas, a list cell.
// Coordinates start at the surface's top-left corner; the surface clips to its own size.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVector>

class QPainter;

namespace platform {

class Graphics {
public:
    Graphics(QPainter &painter, QSize size);
    Graphics(const Graphics &) = delete;
    Graphics &operator=(const Graphics &) = delete;

    int width() const { return size_.width(); }
    int height() const { return size_.height(); }

    // The drawing colour of lines, shapes and text.
    QColor foreColor() const { return color_; }
    void setForeColor(const QColor &color) { color_ = color; }
    // Line thickness; the pen is square, so one size serves both directions.
    int penSize() const { return penSize_; }
    void setPenSize(int size) { penSize_ = size < 1 ? 1 : size; }

    void fillRect(int x, int y, int w, int h);
    void drawRect(int x, int y, int w, int h);
    void drawLine(int x1, int y1, int x2, int y2);
    void fillOval(int x, int y, int w, int h);
    void drawOval(int x, int y, int w, int h);
    void fillPolygon(const QVector<QPoint> &points);
    void drawPolygon(const QVector<QPoint> &points);
    // Draws the source rectangle of the picture scaled into the destination rectangle.
    void drawPicture(const QImage &picture, int x, int y, int w, int h, int sx, int sy, int sw, int sh);
    void drawPicture(const QImage &picture, int x, int y);

    // Text drawn with its baseline at y; a positive maxWidth elides what does not fit.
    void drawText(const QString &text, int x, int baselineY, int maxWidth = 0);
    double textWidth(const QString &text) const;
    int textHeight() const; // from one baseline to the next
    int textAscent() const;

    QFont font() const { return font_; }
    void setFont(const QFont &font) { font_ = font; }
    void setTextSize(int pixels);
    void setBold(bool bold);
    void setItalic(bool italic);

    // For drawing that the operations above do not cover.
    QPainter &painter() { return painter_; }

private:
    void usePen();
    void useBrush();

    QPainter &painter_;
    QSize size_;
    QColor color_{Qt::black};
    int penSize_ = 1;
    QFont font_;
};

} // namespace platform
