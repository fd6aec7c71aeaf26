#include "refresh/refreshapplication.h"

#include "mainwindow/mainwindow.h"
#include "shell/messages.h"
#include "shell/texts.h"

namespace ZQ {

void action_refresh_application()
{
    if (refuseWhileBusy())
        return;
    if (W1::get().L(1).listCount() == 0) {
        message_(message_ref_title(), message_app_(), W1::get());
        return;
    }
    // PLACEHOLDER: the refresh issue asks and refreshes the selected application here (xml_refresh_applications).
}

} // namespace ZQ
