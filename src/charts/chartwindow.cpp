/*
 * Runs the ratings-chart window: a repeating timer and the two toolbar toggles both rebuild the
 * chart through m_chart. The chosen kind is kept outside the window in W6C1 (bar) and W6C2 (pie),
 * where m_chart reads it at each rebuild and m_open_6 reads it to push the matching toggle.
 * Opening and closing are passed to the window manager under the number 6.
 */
#include "charts/chartwindow.h"

#include "charts/chartcommands.h"
#include "platform/toolbar.h"
#include "shell/pictures.h"
#include "shell/state.h"
#include "shell/texts.h"
#include "windows/windowmanager.h"

void W6::createControls()
{
    setTitle(QString());
    setContentSize(512, 512);
    setMinimumContentSize(64, 64);
    setMaximumContentSize(32000, 32000);
    setKind(Kind::Document);
    setTitleBarButtons(TitleBarButtons(TitleBarButton::Close) | TitleBarButton::Minimize | TitleBarButton::Zoom);

    TB1 = &addToolbar<TB>(QStringLiteral("TB1"));
    TB1->onAction = [this](TB &toolbar, platform::ToolButton &item) { TB1_Action(toolbar, item); };

    // One pixel beyond each edge of the content.
    C = &add<CHP>(QStringLiteral("C"), QRect(-1, -1, 514, 514), platform::lockedAll);

    // The handler is set before the mode, so a running timer has something to call; the period of
    // 1000 is in milliseconds.
    TI.onAction = [this](platform::Timer &timer) { TI_Action(timer); };
    TI.setPeriod(1000);
    TI.setMode(platform::Timer::Mode::Multiple);
}

void W6::Event_Open() { ZQ::m_open(6); }

void W6::Event_Close()
{
    // The window is destroyed a moment later; its timer must not name it again meanwhile.
    TI.setMode(platform::Timer::Mode::Off);
    ZQ::m_close(6);
}

void W6::TB1_Action(TB &, platform::ToolButton &item)
{
    const QString name = item.name();
    const bool bar = name == ZQ::graph_bar_();
    // Items are matched by their interface-language name, and one that is neither Bar nor Pie
    // changes nothing.
    if (!bar && name != ZQ::graph_pie_())
        return;
    ZQ::ToolButtonRef clicked = bar ? ZQ::tb11 : ZQ::tb12;
    // Pushed again by hand, so that clicking the toggle already down does not leave it up.
    if (clicked)
        clicked->setPushed(true);
    // m_chart takes the kind from the flags, which still hold the previous choice here. The new
    // kind must therefore be set after it and drawn again; the flags stored below make the
    // following timer ticks keep it.
    ZQ::m_chart();
    C->charttype = bar ? CHP::Bar : CHP::Pie;
    C->redraw();
    ZQ::W6C1 = bar;
    ZQ::W6C2 = !bar;
}

void W6::TI_Action(platform::Timer &) { ZQ::m_chart(); }

namespace ZQ {

void m_open_6()
{
    W6 &window = W6::get();
    const auto toggle = [](const QString &text, const platform::Picture &picture) {
        // TB1_Action compares names with the plain text, without the two trailing spaces added
        // here.
        return newToolButton(platform::ToolButton::Style::Toggle, text, text + QStringLiteral("  "), picture);
    };
    tb11 = toggle(graph_bar_(), img_chart_bar_32());
    tb12 = toggle(graph_pie_(), img_chart_pie_32());
    window.TB1->append(tb11);
    window.TB1->append(tb12);
    // With no remembered kind the Bar toggle is pushed, matching the kind resetChart gives the
    // chart.
    if (W6C1)
        tb11->setPushed(true);
    else if (W6C2)
        tb12->setPushed(true);
    else
        tb11->setPushed(true);
}

} // namespace ZQ
