#include "fetch/refreshreviews.h"

#include "mainwindow/mainwindow.h"
#include "shell/messages.h"
#include "shell/texts.h"

namespace ZQ {

void action_refresh_reviews()
{
    if (refuseWhileBusy())
        return;
    if (W1::get().L(1).listCount() == 0) {
        message_(message_ref_title(), message_ref_app(), W1::get());
        return;
    }
    // PLACEHOLDER: the fetch issue asks when reviews are listed and starts the fetch here (message_launch).
}

} // namespace ZQ
