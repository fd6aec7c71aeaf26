/*
 * Opens the data-mining window, titled after the selected application, or only shows a message
 * when no reviews are listed.
 */
#include "mining/miningcommands.h"

#include "mainwindow/mainwindow.h"
#include "mining/miningwindow.h"
#include "shell/messages.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace ZQ {

void action_load_data_mining()
{
    W1 &main = W1::get();
    if (main.L(0).listCount() == 0) {
        message_(message_data_title(), message_data_(), main);
        return;
    }
    W12 &window = W12::get();
    window.show();
    const platform::ListBox &applications = main.L(1);
    const int row = applications.listIndex();
    // Without a valid selection the name stays empty, and the title still gets its separators and
    // str13.
    const QString name = row >= 0 && row < applications.listCount() ? applications.cell(row, 0) : QString();
    window.setTitle(data_mining_() + QStringLiteral(" : ") + name + QStringLiteral(" (") + str13 + QLatin1Char(')'));
}

} // namespace ZQ
