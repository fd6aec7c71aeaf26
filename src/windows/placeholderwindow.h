#pragma once
// PLACEHOLDER: an empty secondary window numbered N that keeps its open flags through the window
// manager; the windows' issues replace each one.

#include <QString>

#include "platform/window.h"
#include "windows/windowmanager.h"

template <class W, int N>
class PlaceholderWindow : public platform::WindowOf<W> {
protected:
    virtual QString placeholderTitle() const = 0;

    void createControls() override
    {
        this->setTitle(placeholderTitle());
        this->setContentSize(400, 300);
        this->setVisibleAtCreation(false);
    }
    void Event_Open() override { ZQ::m_open(N); }
    void Event_Close() override { ZQ::m_close(N); }
};
