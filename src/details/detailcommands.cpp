/*
 * Checks the main window's lists before a details window is filled: without a selected row the
 * user gets a message and nothing opens, so the fill functions can count on a selection.
 */
#include "details/detailcommands.h"

#include "details/applicationwindow.h"
#include "details/authorwindow.h"
#include "mainwindow/mainwindow.h"
#include "shell/messages.h"
#include "shell/texts.h"

namespace ZQ {

void action_load_application()
{
    const platform::ListBox &applications = W1::get().L(1);
    if (applications.listCount() == 0 || applications.listIndex() < 0) {
        message_(message_app_title(), message_app_(), W1::get());
        return;
    }
    fillApplicationDetails();
}

void action_load_user()
{
    const platform::ListBox &reviews = W1::get().L(0);
    // Tested before the selection, so that an empty table gets its own message.
    if (reviews.listCount() == 0) {
        message_(message_vurova_user_title_(), message_vurova_user_(), W1::get());
        return;
    }
    if (reviews.listIndex() < 0) {
        message_(message_user_title_(), message_user_(), W1::get());
        return;
    }
    m_user();
}

} // namespace ZQ
