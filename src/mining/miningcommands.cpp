#include "mining/miningcommands.h"

#include "mainwindow/mainwindow.h"
#include "shell/messages.h"
#include "shell/texts.h"

namespace ZQ {

void action_load_data_mining()
{
    if (W1::get().L(0).listCount() == 0) {
        message_(message_data_title(), message_data_(), W1::get());
        return;
    }
    // PLACEHOLDER: the data-mining issue shows the data-mining window W12 here.
}

} // namespace ZQ
