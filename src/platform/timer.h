#pragma once
// A timer of the GUI thread. In single mode it fires once and switches itself off;
// in multiple mode it fires every period. Setting a running mode starts the count of
// one period from that moment. It fires only from the event loop, never during a yield.

#include <QTimer>
#include <functional>

namespace platform {

class Timer {
public:
    enum class Mode { Off, Single, Multiple };

    Timer();
    Timer(const Timer &) = delete;
    Timer &operator=(const Timer &) = delete;

    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    // Milliseconds; a running timer counts the new period from now.
    int period() const { return timer_.interval(); }
    void setPeriod(int milliseconds);

    // The Action event.
    std::function<void(Timer &)> onAction;

private:
    void fire();

    QTimer timer_;
    Mode mode_ = Mode::Off;
};

} // namespace platform
