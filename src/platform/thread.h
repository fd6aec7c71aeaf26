#pragma once
// Cooperative threads. A thread's body runs on the GUI thread, never at the same time as other
// code: start() queues one run, and queued runs take place at the next yield() or when control
// returns to the event loop, in the order of their starts. A start is never dropped or merged
// with another: two starts give two runs. A body never runs inside itself; a run queued while
// its thread's body is running waits until that body has returned.

#include <functional>
#include <memory>

namespace platform {

class Thread {
public:
    enum class State { NotRunning, Running };

    Thread();
    ~Thread();
    Thread(const Thread &) = delete;
    Thread &operator=(const Thread &) = delete;

    void start();
    State state() const;

    // Kept for the program's code; every body runs on the GUI thread whatever its priority.
    int priority() const { return priority_; }
    void setPriority(int priority) { priority_ = priority; }

    // The Run event: the body.
    std::function<void(Thread &)> onRun;

    struct Core;

private:
    std::shared_ptr<Core> core_;
    int priority_ = 5;
};

// Runs the bodies queued before this call whose thread is not running, in start order, and
// returns; returns at once when none is queued. It processes no event of the event loop
// (no input, timer or network event), so nothing else can run inside the caller.
void yield();

} // namespace platform
