#pragma once
// The about window W4: the product's icon, name and version, centred on the main screen; a press on
// one of them opens a page of the maker's site.

#include "platform/canvas.h"
#include "platform/label.h"
#include "platform/window.h"

class W4 : public platform::WindowOf<W4> {
public:
    platform::Canvas *C = nullptr;
    // T(0) the product name, T(1) the version line.
    platform::ControlArray<platform::Label> T{*this, QStringLiteral("T")};

    bool C_MouseDown(platform::Canvas &canvas, int x, int y);
    bool T_MouseDown(platform::Label &label, int x, int y);

protected:
    void createControls() override;
    void Event_Open() override;
    void Event_Close() override;
};

namespace ZQ {

// The about window's opening step, after its open flags: centred on the main screen, with the version
// line filled.
void m_open_4();

// The left (or top) that centres a side of `window` points on a side of `screen` points: half the
// difference, truncated toward zero.
int centredOrigin(int screen, int window);

} // namespace ZQ
