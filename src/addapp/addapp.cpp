#include "addapp/addapp.h"

#include "shell/messages.h"

namespace ZQ {

void message_add_app()
{
    if (refuseWhileBusy())
        return;
    // PLACEHOLDER: the add-application issue shows its sheet W3 over the main window here.
}

} // namespace ZQ
