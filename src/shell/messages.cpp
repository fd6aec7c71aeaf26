/*
 * Shows the program's plain messages: the busy refusal, read and save failures, and the start-up
 * lock messages. They all end in the pointer form of message_, which shows a modal box with a
 * single button. Texts come from the shared text functions, with paths put in native form.
 */
#include "shell/messages.h"

#include <QDir>

#include "mainwindow/mainwindow.h"
#include "platform/datafolderlock.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "shell/busy.h"
#include "shell/texts.h"

namespace ZQ {

// Takes a pointer so that messages can also be shown with no main window.
void message_(const QString &message, const QString &explanation, platform::Window *window)
{
    platform::MessageDialog box;
    box.message = message;
    box.explanation = explanation;
    box.actionButton = {true, {}};
    box.cancelButton = {false, {}};
    box.alternateActionButton = {false, {}};
    (void)box.showModalWithin(window);
}

void message_(const QString &message, const QString &explanation, platform::Window &window)
{
    message_(message, explanation, &window);
}

bool refuseWhileBusy()
{
    // True means the user has been told and the caller must stop; false means it may go on.
    if (!busy())
        return false;
    message_(message_busy_title(), message_busy_(), W1::get());
    return true;
}

void message_save_failed(const platform::Outcome &outcome)
{
    message_(message_save_title(), outcome.error, W1::existing());
}

void message_read_failed(const platform::Outcome &outcome)
{
    message_(message_read_title(), outcome.error, W1::existing());
}

void message_already_running()
{
    message_(message_running_title(), message_running_().arg(QDir::toNativeSeparators(platform::dataFolderPath())),
             nullptr);
}

void message_lock_elsewhere(const platform::DataFolderLock &lock)
{
    const QString path = QDir::toNativeSeparators(lock.path());
    // An empty holder host selects the unreadable-lock text. Otherwise path and host go into one
    // arg() call, so a "%2" inside the path is not taken for the host's placeholder.
    const QString explanation = lock.holderHost().isEmpty() ? message_lock_unreadable_().arg(path)
                                                            : message_lock_elsewhere_().arg(path, lock.holderHost());
    message_(message_locked_title(), explanation, nullptr);
}

void message_lock_failed(const platform::DataFolderLock &lock)
{
    // Both paths go into a single arg() call for the same reason.
    message_(message_lock_failed_title(),
             message_lock_failed_().arg(QDir::toNativeSeparators(lock.path()),
                                        QDir::toNativeSeparators(platform::dataFolderPath())),
             nullptr);
}

} // namespace ZQ
