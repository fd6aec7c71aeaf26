/*
 * Keeps one queue of started runs and drains it in yield(), which is called directly or by the
 * call that start() posts to the event loop. The queue and nextOrder have no lock, so start() and
 * yield() belong on the GUI thread.
 */
#include "platform/thread.h"

#include "platform/guard.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <algorithm>
#include <deque>

namespace platform {

// Shared by the thread and its queued runs, so runBody() can still use it after the body destroyed
// the thread; owner is null from then on.
struct Thread::Core {
    Thread *owner;
    bool running = false;
};

namespace {

struct QueuedRun {
    std::shared_ptr<Thread::Core> core;
    quint64 order;
};

std::deque<QueuedRun> &queue()
{
    static std::deque<QueuedRun> runs;
    return runs;
}

quint64 nextOrder = 0;

// One posted call per queued run, so that returning to the event loop runs it.
void postRunFromEventLoop()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] { yield(); }, Qt::QueuedConnection);
}

bool hasQueuedRun(const Thread::Core *core)
{
    return std::any_of(queue().begin(), queue().end(),
                       [core](const QueuedRun &run) { return run.core.get() == core; });
}

void runBody(const std::shared_ptr<Thread::Core> &core)
{
    Thread *thread = core->owner;
    // A copy: the body may destroy its thread.
    const auto body = thread->onRun;
    core->running = true;
    if (body)
        guarded([&] { body(*thread); });
    core->running = false;
    // Runs passed over while this body was running may have used up their posted call, so another
    // is posted for them.
    if (core->owner && hasQueuedRun(core.get()))
        postRunFromEventLoop();
}

// The first queued run older than `limit` whose thread exists and is not running.
std::deque<QueuedRun>::iterator nextRunnable(quint64 limit)
{
    return std::find_if(queue().begin(), queue().end(), [limit](const QueuedRun &run) {
        return run.order < limit && !run.core->running;
    });
}

} // namespace

Thread::Thread() : core_(std::make_shared<Core>(Core{this})) {}

Thread::~Thread()
{
    core_->owner = nullptr;
    std::erase_if(queue(), [this](const QueuedRun &run) { return run.core == core_; });
}

void Thread::start()
{
    queue().push_back({core_, nextOrder++});
    postRunFromEventLoop();
}

Thread::State Thread::state() const { return core_->running ? State::Running : State::NotRunning; }

void yield()
{
    if (queue().empty())
        return;
    // Runs started by the bodies below get this order or a higher one and wait for a later
    // yield(), so a body that restarts its own thread cannot keep this loop going.
    const quint64 limit = nextOrder;
    for (auto run = nextRunnable(limit); run != queue().end(); run = nextRunnable(limit)) {
        const std::shared_ptr<Thread::Core> core = run->core;
        // Taken out before the body runs, since the body may change the queue and invalidate the
        // iterator; the search then begins afresh.
        queue().erase(run);
        runBody(core);
    }
}

} // namespace platform
