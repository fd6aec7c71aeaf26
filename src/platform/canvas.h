#pragma once
// A canvas: a backdrop picture drawn at its top-left corner at its own size (or scaled down to fit
// when asked), then whatever the Paint event draws. A class may derive from Canvas and override the Event_ methods; the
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
    // How a backdrop larger than the canvas is drawn, its proportions kept.
    enum class BackdropFit {
        None,  // at its own size, cut at the canvas's edges
        Whole, // scaled down to fit in the canvas
        Width, // scaled down to the canvas's width, cut at its bottom edge
    };
    void setBackdropFit(BackdropFit fit);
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
    BackdropFit backdropFit_ = BackdropFit::None;
};

} // namespace platform
