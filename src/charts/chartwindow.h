#pragma once
// The ratings-chart window W6: the star counts of the selected application as a bar or pie chart,
// rebuilt from the main window's star counters every second while the window is open.

#include "charts/chp.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "shell/toolbar.h"

namespace platform {
class ToolButton;
}

class W6 : public platform::WindowOf<W6> {
public:
    CHP *C = nullptr;
    TB *TB1 = nullptr;
    platform::Timer TI;

    void TB1_Action(TB &toolbar, platform::ToolButton &item);
    void TI_Action(platform::Timer &timer);

protected:
    void createControls() override;
    void Event_Open() override;
    void Event_Close() override;
};

namespace ZQ {

// The ratings chart's opening step, after the window manager has set its open flags: the Bar and Pie
// toggles, the one of the remembered chart kind pushed.
void m_open_6();

} // namespace ZQ
