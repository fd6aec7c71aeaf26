#include "charts/chartcommands.h"

#include "mainwindow/mainwindow.h"
#include "shell/messages.h"
#include "shell/texts.h"

namespace ZQ {

void action_load_chart()
{
    if (W1::get().L(0).listCount() == 0) {
        message_(message_chart_title(), message_chart_(), W1::get());
        return;
    }
    // PLACEHOLDER: the charts issue fills and shows the ratings-chart window W6 here (m_chart).
}

// PLACEHOLDER: the charts issue refills the chart of W6 from the star counters here.
void m_chart() {}

} // namespace ZQ
