#pragma once
// The message box through which the program tells the user of a refusal or a failure.

#include <QString>

#include "platform/outcome.h"

namespace platform {
class DataFolderLock;
class Window;
}

namespace ZQ {

// A modal box over `window` (over the whole application when null): the message, the explanation and
// one default button. Returns when the user has pressed it.
void message_(const QString &message, const QString &explanation, platform::Window *window);
void message_(const QString &message, const QString &explanation, platform::Window &window);

// While the program is busy, says so over the main window and returns true: the command is refused.
bool refuseWhileBusy();

// A file that could not be written (the old one stays) or read: says which and why, over the main window.
void message_save_failed(const platform::Outcome &outcome);
void message_read_failed(const platform::Outcome &outcome);

// Another running program holds the data folder: says so, over no window.
void message_already_running();

// The data folder's lock is held where it cannot be checked, or cannot be made: says so, naming the lock
// file, over no window.
void message_lock_elsewhere(const platform::DataFolderLock &lock);
void message_lock_failed(const platform::DataFolderLock &lock);

} // namespace ZQ
