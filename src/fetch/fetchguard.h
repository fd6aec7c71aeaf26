#pragma once
// The guard of a review fetch's handlers (its network answers, request threads, deadline, Stop): an
// error inside one ends the fetch as a failure instead of leaving the event loop.

#include <functional>

namespace ZQ {

// Runs `handler`. When it throws while a fetch is under way, the fetch ends: the program is no longer
// busy, its requests are aborted, the main window is idle again and the user is told what went wrong.
// Before the finish has saved the reviews, its page files are removed, nothing is written and the
// reviews listed at its start are listed again; after, the saved reviews stay listed.
void runFetchHandler(const std::function<void()> &handler);

} // namespace ZQ
