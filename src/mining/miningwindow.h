#pragma once
// The data-mining window W12: the country table with its options panel (page 0), the chart (page 1),
// the world map (page 2) and the loading page (page 3), one page panel. Extraction shows the loading
// page, whose one-shot timer runs the statistics a second later.

#include "charts/chp.h"
#include "platform/containers.h"
#include "platform/label.h"
#include "platform/listbox.h"
#include "platform/panels.h"
#include "platform/simplecontrols.h"
#include "platform/timer.h"
#include "platform/webview.h"
#include "platform/window.h"
#include "shell/toolbar.h"

namespace platform {
class Graphics;
class MenuItem;
class ToolButton;
} // namespace platform

class W12 : public platform::WindowOf<W12> {
public:
    enum Page { tablePage = 0, chartPage = 1, mapPage = 2, loadingPage = 3 };

    TB *TB1 = nullptr;
    platform::PagePanel *PP = nullptr;
    platform::ListBox *AL_ = nullptr;
    CHP *CH = nullptr;
    platform::ControlArray<platform::GroupBox> G_{*this, QStringLiteral("G_")};
    platform::ControlArray<platform::CheckBox> AC_{*this, QStringLiteral("AC_")};
    platform::ControlArray<platform::PushButton> P{*this, QStringLiteral("P")};
    platform::ControlArray<platform::Label> L_{*this, QStringLiteral("L_")};
    platform::ControlArray<platform::WebView> HV{*this, QStringLiteral("HV")};
    platform::Timer TI;

    void TB1_Action(TB &toolbar, platform::ToolButton &item);
    void TB1_DropDownMenuAction(TB &toolbar, platform::ToolButton &item, platform::MenuItem &chosen);
    void PP_Change(platform::PagePanel &panel);
    void AL__Change(platform::ListBox &list);
    bool AL__CellBackgroundPaint(platform::ListBox &list, platform::Graphics &g, int row, int column);
    void AC__Action(platform::CheckBox &box);
    void P_Action(platform::PushButton &button);
    void HV_Open(platform::WebView &view);
    void TI_Action(platform::Timer &timer);

    // The colour options are usable while the table has rows.
    void enableColourOptions();

protected:
    void createControls() override;
    void Event_Open() override;
    void Event_Close() override;

private:
    void addTablePage();
    void addOptionsPanel();
    void addOtherPages();
};

namespace ZQ {

// The opening step of W12, after the window manager has set its open flags: the table's headings and
// the four tool buttons.
void m_open_12();

// The shown text of the drop-down entry `text` of the chart buttons: " (S) " by mean, " (R) " by count.
QString meanEntry(const QString &text);
QString countEntry(const QString &text);

} // namespace ZQ
