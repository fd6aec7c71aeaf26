#pragma once
// PLACEHOLDER: the main window, with its three lists only (L(0) the reviews of the selected application,
// L(1) the followed applications, L(2) the store codes); the main-window issue replaces it.

#include "platform/listbox.h"
#include "platform/window.h"

class W1 : public platform::WindowOf<W1> {
    Q_OBJECT
public:
    platform::ControlArray<platform::ListBox> L{*this, QStringLiteral("L")};

protected:
    void createControls() override;
    void Event_Open() override;
};
