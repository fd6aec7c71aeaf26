#pragma once
// The application-details window W5: the store details of one application on two pages that its
// toolbar switches, the artwork and a property list whose value cells link to the store's pages, and
// the description beside the release notes. The Application command fills it.

#include "platform/canvas.h"
#include "platform/containers.h"
#include "platform/listbox.h"
#include "platform/panels.h"
#include "platform/textcontrols.h"
#include "platform/window.h"
#include "shell/toolbar.h"

class W5 : public platform::WindowOf<W5> {
public:
    // Rows of the property list that the handlers act on.
    static constexpr int applicationRow = 0, categoryRow = 2, separatorRow = 11, artistRow = 12, sellerUrlRow = 14;
    static constexpr int propertyPage = 0, descriptionPage = 1;

    TB *TB1 = nullptr;
    platform::PagePanel *P = nullptr;
    platform::ControlArray<platform::GroupBox> G{*this, QStringLiteral("G")};
    platform::ControlArray<platform::TextArea> T{*this, QStringLiteral("T")};
    platform::Canvas *C = nullptr;
    platform::ListBox *L = nullptr;

    void TB1_Action(TB &toolbar, platform::ToolButton &button);
    bool C_MouseDown(platform::Canvas &canvas, int x, int y);
    void L_Change(platform::ListBox &list);
    bool L_CellClick(platform::ListBox &list, int row, int column, int x, int y);

protected:
    void createControls() override;
    void Event_Open() override;
    void Event_Close() override;

private:
    void addDescriptionPage();
    void addPropertyPage();
    void bindHandlers();
};

namespace ZQ {
// The opening step of W5, after the window manager set its open flags: the two page buttons, the
// first pushed.
void m_open_5();
// Shows the application-details window, creating it when needed, filled from the selected application.
void fillApplicationDetails();
} // namespace ZQ
