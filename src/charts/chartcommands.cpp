/*
 * Fills the ratings chart in W6 from the star counters of the main window W1. The command
 * action_load_chart answers with a message when the list L(0) is empty, and otherwise builds the
 * chart before it shows and titles the window. The chart window's timer and toolbar call m_chart
 * directly for a rebuild, so the title stays as the command set it.
 */
#include "charts/chartcommands.h"

#include <QRegularExpression>
#include <cmath>

#include "charts/chartwindow.h"
#include "mainwindow/mainwindow.h"
#include "platform/thread.h"
#include "shell/messages.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace {

// The number a counter's text starts with, its fraction dropped; 0 when it starts with none.
qint64 counterValue(const QString &text)
{
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    // The match ends where the number does: "12 votes" gives 12, and "4.7" is read whole, then cut
    // to 4.
    const QRegularExpressionMatch match = leadingNumber.match(text);
    if (!match.hasMatch())
        return 0;
    const double value = match.captured(0).trimmed().toDouble();
    // Converting a double outside the range of qint64 is undefined, so the value is first held
    // within 9.0e18 either way, just under the type's limit.
    return std::isfinite(value) ? qint64(std::clamp(std::trunc(value), -9.0e18, 9.0e18)) : 0;
}

} // namespace

namespace ZQ {

QString chartTitle(const QString &applicationName)
{
    return ratings_() + QStringLiteral(" : ") + applicationName + QStringLiteral(" (") + str13 + QLatin1Char(')');
}

void action_load_chart()
{
    W1 &main = W1::get();
    if (main.L(0).listCount() == 0) {
        message_(message_chart_title(), message_chart_(), main);
        return;
    }
    m_chart();
    W6 &window = W6::get();
    window.show();
    const int row = main.L(1).listIndex();
    // With no row selected listIndex is negative, and the title is built with an empty name.
    window.setTitle(chartTitle(row >= 0 ? main.L(1).cell(row, 0) : QString()));
}

void m_chart()
{
    CHP &chart = *W6::get().C;
    chart.resetChart();
    chart.clearValues();
    for (int stars = 1; stars <= 5; ++stars) {
        // A counter of exactly "0" adds no item. Caption and colour still follow the star number:
        // with two stars at "0", three stars becomes item 2 but keeps the caption "3" and colour
        // index 2.
        const QString counter = W1::get().LX1(stars).text();
        if (counter != QStringLiteral("0"))
            chart.addColoredValue(counterValue(counter), QString::number(stars), ar6.value(stars - 1));
        platform::yield();
    }
    // resetChart has already set Bar, so the chart stays a bar chart when neither flag is set.
    if (W6C2)
        chart.charttype = CHP::Pie;
    else if (W6C1)
        chart.charttype = CHP::Bar;
    chart.redraw();
}

} // namespace ZQ
