#include "details/detailcommands.h"

#include "mainwindow/mainwindow.h"
#include "shell/messages.h"
#include "shell/texts.h"

namespace ZQ {

void action_load_application()
{
    if (W1::get().L(1).listCount() == 0) {
        message_(message_app_title(), message_app_(), W1::get());
        return;
    }
    // PLACEHOLDER: the detail-windows issue fills and shows the application-details window W5 here.
}

void action_load_user()
{
    const platform::ListBox &reviews = W1::get().L(0);
    if (reviews.listCount() == 0) {
        message_(message_vurova_user_title_(), message_vurova_user_(), W1::get());
        return;
    }
    if (reviews.listIndex() < 0) {
        message_(message_user_title_(), message_user_(), W1::get());
        return;
    }
    // PLACEHOLDER: the detail-windows issue fills and shows the author window W2 here (m_user).
}

} // namespace ZQ
