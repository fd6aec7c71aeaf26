#pragma once
// The author window W2: one customer review (title, author, id, store, rating, store address,
// version and text), five web searches about it and two pages of the store operator. It holds no
// data of its own: the Author command writes the review into its labels, and the handlers read
// them back.

#include <QString>

#include "platform/canvas.h"
#include "platform/containers.h"
#include "platform/label.h"
#include "platform/panels.h"
#include "platform/simplecontrols.h"
#include "platform/textcontrols.h"
#include "platform/window.h"

namespace platform {
class MenuItem;
}

class W2 : public platform::WindowOf<W2> {
public:
    platform::ControlArray<platform::Label> L{*this, QStringLiteral("L")};
    platform::ControlArray<platform::Label> LA{*this, QStringLiteral("LA")};
    platform::ControlArray<platform::Canvas> C{*this, QStringLiteral("C")};
    platform::TabPanel *TP = nullptr;
    platform::TextArea *T = nullptr;
    platform::ControlArray<platform::PopupMenu> P{*this, QStringLiteral("P")};
    platform::ControlArray<platform::PushButton> PU{*this, QStringLiteral("PU")};
    platform::GroupBox *G = nullptr;

    bool LA_MouseDown(platform::Label &label, int x, int y);
    void LA_MouseEnter(platform::Label &label);
    bool LA_ConstructContextualMenu(platform::Label &label, platform::MenuItem &menu, int x, int y);
    bool LA_ContextualMenuAction(platform::Label &label, platform::MenuItem &item);
    void PU_Action(platform::PushButton &button);

    // The text searched by row j (0 to 4) of the Search tab, from the labels and the main window's
    // selected application as they stand now.
    QString searchQuery(int j) const;

protected:
    void createControls() override;
    void Event_Open() override;
    void Event_Close() override;

private:
    void addUpperArea();
    void addStars();
    void addTabs();
    void addSearchRows();
    void addTools();
    void bindHandlers();
};

namespace ZQ {
// Fills the author window, creating it when needed, with the selected review of W1.L(0).
void m_user();
} // namespace ZQ
