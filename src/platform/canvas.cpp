/*
 * Paints a plain widget on behalf of its control. Each paint event of the inner Surface calls
 * paint(), which lays down the background, the backdrop and the Paint event's drawing in that
 * order, so later layers cover earlier ones. The setters only store a value and ask for a refresh.
 */
#include "platform/canvas.h"

#include <algorithm>

#include <QPainter>
#include <QWidget>

#include "platform/graphics.h"

namespace platform {

class Canvas::Surface : public QWidget {
public:
    Canvas *canvas = nullptr;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The pointer is set in the Canvas constructor's body, after the widget has been made;
        // until then there is nothing to draw.
        if (!canvas)
            return;
        QPainter painter(this);
        Graphics g(painter, size());
        canvas->paint(g);
    }
};

Canvas::Canvas(Window &window, const QString &name, int index, Control *container)
    : PointerControl(window, new Surface, name, index, container)
{
    // The cast holds because the constructor itself passed a Surface to the base class.
    static_cast<Surface *>(widget())->canvas = this;
    setAcceptFocus(false);
}

void Canvas::setBackdrop(const QImage &picture)
{
    backdrop_ = picture;
    refresh();
}

void Canvas::setBackdropFit(BackdropFit fit)
{
    backdropFit_ = fit;
    refresh();
}

void Canvas::setTransparent(bool transparent)
{
    transparent_ = transparent;
    refresh();
}

void Canvas::redraw()
{
    if (widget()->isVisible())
        widget()->repaint();
}

void Canvas::paint(Graphics &g)
{
    if (!transparent_)
        g.painter().fillRect(0, 0, g.width(), g.height(), widget()->palette().window());
    if (!backdrop_.isNull())
        drawBackdrop(g);
    guarded([&] { Event_Paint(g); });
}

void Canvas::drawBackdrop(Graphics &g)
{
    QSize room = widget()->size();
    // Raising the room's height to the picture's own means the height can no longer limit the
    // scale. A 400x300 picture on a 200x100 canvas becomes 200x150 and is cut at the bottom; with
    // Whole it becomes 133x100.
    if (backdropFit_ == BackdropFit::Width)
        room.setHeight(std::max(room.height(), backdrop_.height())); // only the width is fitted
    // A picture that already fits is drawn at its own size, never enlarged.
    if (backdropFit_ == BackdropFit::None || (backdrop_.width() <= room.width() && backdrop_.height() <= room.height())) {
        g.drawPicture(backdrop_, 0, 0);
        return;
    }
    const QSize fitted = backdrop_.size().scaled(room, Qt::KeepAspectRatio);
    g.painter().setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawPicture(backdrop_, 0, 0, fitted.width(), fitted.height(), 0, 0, backdrop_.width(), backdrop_.height());
}

void Canvas::Event_Open()
{
    if (onOpen)
        onOpen(*this);
}

void Canvas::Event_Paint(Graphics &g)
{
    if (onPaint)
        onPaint(*this, g);
}

bool Canvas::Event_MouseDown(int x, int y)
{
    // Without a handler the press counts as not handled.
    return onMouseDown && onMouseDown(*this, x, y);
}

void Canvas::raiseOpen()
{
    guarded([this] { Event_Open(); });
}

bool Canvas::raiseMouseDown(int x, int y)
{
    return guarded([&] { return Event_MouseDown(x, y); });
}

} // namespace platform
