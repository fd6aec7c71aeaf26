#include "mainwindow/mainwindow.h"

#include "platform/application.h"
#include "shell/menubar.h"
#include "shell/state.h"

// PLACEHOLDER: the main-window issue builds the real layout, opening and closing.
void W1::createControls()
{
    setTitle(ZQ::str17);
    setContentSize(1000, 700);
    setPlacement(Placement::MainScreenCentre);
    showMenuBar(MB_main::get());
    L.add(0, QRect(237, 152, 763, 368), platform::lockedAll).setColumnCount(9);
    L.add(1, QRect(0, 0, 237, 700), platform::Locks(platform::Lock::Left) | platform::Lock::Top |
                                        platform::Lock::Bottom)
        .setColumnCount(28);
    L.add(2, QRect(0, -180, 100, 100)).setColumnCount(1);
}

void W1::Event_Open()
{
    if (platform::Application::exists())
        platform::Application::instance().setAutoQuit(true);
}
