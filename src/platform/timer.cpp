/*
 * Wraps a QTimer whose timeout goes to fire(), which settles the mode and then calls onAction
 * through guarded().
 */
#include "platform/timer.h"

#include "platform/guard.h"

#include <algorithm>

namespace platform {

Timer::Timer()
{
    timer_.setInterval(1000);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { fire(); });
}

void Timer::setMode(Mode mode)
{
    mode_ = mode;
    if (mode == Mode::Off) {
        timer_.stop();
        return;
    }
    timer_.setSingleShot(mode == Mode::Single);
    timer_.start();
}

void Timer::setPeriod(int milliseconds)
{
    timer_.setInterval(std::max(0, milliseconds));
}

void Timer::fire()
{
    // Done before the handler, so that it finds the mode Off and a mode it sets itself is not
    // overwritten.
    if (mode_ == Mode::Single)
        mode_ = Mode::Off;
    // A copy: the handler may destroy this timer with its window.
    const auto handler = onAction;
    if (handler)
        guarded([&] { handler(*this); });
}

} // namespace platform
