#pragma once
// The guard of a review fetch's handlers (its network answers, request threads, deadline, Stop): an
// error inside one ends the fetch as a failure instead of leaving the event loop.

#include <functional>

namespace ZQ {

// Runs `handler`. When it throws while a fetch is under way, the fetch ends: its requests are
// aborted and its page files removed, nothing is written, the reviews listed at its start are listed
// again, the main window is idle again and the user is told what went wrong.
void runFetchHandler(const std::function<void()> &handler);

} // namespace ZQ
