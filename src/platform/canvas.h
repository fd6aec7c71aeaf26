#pragma once
// A canvas: a backdrop picture drawn at its top-left corner at its own size (or shrunk to fit
// when asked), then whatever the
// Paint event draws. A class may derive from Canvas and override the Event_ methods; the
// default ones call the handlers.

#include <QImage>
#include <functional>

#include "platform/control.h"

namespace platform {

class Graphics;

class Canvas : public PointerControl<Canvas> {
public:
    Canvas(Window &window, const QString &name, int index, Control *container);

    QImage backdrop() const { return backdrop_; }
    // A null image removes the backdrop.
    void setBackdrop(const QImage &picture);
    // A backdrop larger than the canvas is drawn scaled down to fit, its proportions kept.
    void setBackdropShrinksToFit(bool shrinks);
    bool transparent() const { return transparent_; }
    // An opaque canvas first fills itself with the window background colour.
    void setTransparent(bool transparent);

    // Draws the canvas now, if it is visible (refresh() draws it at the next opportunity).
    void redraw();

    std::function<void(Canvas &)> onOpen;
    std::function<void(Canvas &, Graphics &g)> onPaint;

protected:
    virtual void Event_Open();
    virtual void Event_Paint(Graphics &g);
    virtual bool Event_MouseDown(int x, int y);

    void raiseOpen() override;
    bool raiseMouseDown(int x, int y) override;

private:
    class Surface;
    void paint(Graphics &g);
    void drawBackdrop(Graphics &g);

    QImage backdrop_;
    bool transparent_ = true;
    bool backdropShrinks_ = false;
};

} // namespace platform
