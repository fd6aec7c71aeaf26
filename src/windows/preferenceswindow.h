#pragma once
// The preferences window W8: the eleven preferences on two pages (Network, Parameters) switched by its
// toolbar. Every control writes its preference variable the moment its value changes; nothing is
// written to the preferences file here (the quit does that). Reset puts the defaults back; Reset logs
// clears the activity log.

#include "platform/containers.h"
#include "platform/panels.h"
#include "platform/simplecontrols.h"
#include "platform/textcontrols.h"
#include "platform/window.h"
#include "shell/toolbar.h"

class W8 : public platform::WindowOf<W8> {
public:
    TB *TB1 = nullptr;
    platform::PagePanel *PP = nullptr;
    // G(1) URL, G(0) lookup, G(5) HTTP, G(6) proxy; G(3) pages, G(7) method, G(8) main country, G(4) reset.
    platform::ControlArray<platform::GroupBox> G{*this, QStringLiteral("G")};
    // T(0) store address, T(1) lookup path, T(2) proxy port, T(3) proxy address.
    platform::ControlArray<platform::TextField> T{*this, QStringLiteral("T")};
    // P(0) page limit, P(1) HTTP path, P(2) feed format, P(3) main country.
    platform::ControlArray<platform::PopupMenu> P{*this, QStringLiteral("P")};
    // C(0) page limit on, C(1) proxy on.
    platform::ControlArray<platform::CheckBox> C{*this, QStringLiteral("C")};
    // PU(0) reset preferences, PU(1) reset logs.
    platform::ControlArray<platform::PushButton> PU{*this, QStringLiteral("PU")};

    void TB1_Action(TB &toolbar, platform::ToolButton &item);
    void PP_Change(platform::PagePanel &panel);
    void T_TextChange(platform::TextField &field);
    void P_Change(platform::PopupMenu &popup);
    void C_Action(platform::CheckBox &box);
    void PU_Action(platform::PushButton &button);

    // P(0) enabled while the limit is on; C(1) while "http 1.0" is chosen; the proxy group while both
    // "http 1.0" and C(1) are.
    void applyEnablingRules();

    // Sets every control from its preference variable. The handlers change no variable meanwhile, so
    // a value the controls cannot show as it stands (a longer port, a country that disagrees with its
    // row) stays as stored until the user changes it.
    void showPreferences();

protected:
    void createControls() override;
    void Event_Open() override;
    void Event_Close() override;

private:
    void addControls();
    void bindHandlers();
    void resetPreferences();
    void resetLogs();

    bool showing_ = false;
};

namespace ZQ {

// The preferences window's opening step, after its open flags: its tool buttons, and every control set
// from its preference variable.
void m_open_8();
// Its closing step, after its open flags: the page-limit choice goes to ZQ::in10 and to the preference
// "pages" (in the preference table; the file is written at quit).
void m_close_8();

} // namespace ZQ
