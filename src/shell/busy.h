#pragma once
// The busy state of the program: from the start of a review fetch to the end of its finish, while an
// add or a refresh waits for the store, and while a question is open over the main window. While busy,
// the commands that change the applications, their reviews or the preferences are refused.

namespace ZQ {

bool busy();

// Holds the busy state while it lives: an add or a refresh waiting for the store, an open question.
class BusyScope {
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;
};

// A review fetch spans many events: busy from beginFetch() to endFetch().
void beginFetch();
void endFetch();

// Forgets every hold (tests run many starts in one process).
void resetBusy();

} // namespace ZQ
