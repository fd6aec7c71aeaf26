#pragma once
// The add-application sheet W3 over the main window: the form panel (title, help text, identifier
// field, Cancel and Add) and, out of sight to its right until the store is asked, the fetching panel
// ("Fetching..." and a running progress bar). The hidden list L holds the identifiers of the
// applications followed when the sheet opened.

#include "platform/containers.h"
#include "platform/label.h"
#include "platform/listbox.h"
#include "platform/simplecontrols.h"
#include "platform/textcontrols.h"
#include "platform/window.h"

class W3 : public platform::WindowOf<W3> {
public:
    // RE(0) the fetching panel, RE(1) the form panel.
    platform::ControlArray<platform::Rectangle> RE{*this, QStringLiteral("RE")};
    // LA(0) the title, LA(1) the help text, LA(3) "Fetching...".
    platform::ControlArray<platform::Label> LA{*this, QStringLiteral("LA")};
    // PU(0) Add, PU(1) Cancel.
    platform::ControlArray<platform::PushButton> PU{*this, QStringLiteral("PU")};
    platform::TextField *T = nullptr;
    platform::ProgressBar *P = nullptr;
    platform::ListBox *L = nullptr;

    void PU_Action(platform::PushButton &button);

    // Brings the fetching panel into view, or the form panel back.
    void showFetchingPanel(bool fetching);

protected:
    void createControls() override;
    void Event_Open() override;
    void Event_Close() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Paint(platform::Graphics &g) override;

private:
    platform::Label &addLabel(int index, const QRect &bounds, int points, platform::Control &panel);
    platform::PushButton &addButton(int index, const QRect &bounds, const QString &caption, platform::Control &panel);
};

namespace ZQ {

// A box modal within the sheet: the message, the explanation and one button.
void message_add(const QString &message, const QString &explanation);

// Steps of the sheet's opening that the window manager runs: the identifier field's limit, and the
// identifiers of the followed applications copied into the hidden list (yielding after each).
void limitIdentifierField();
void listFollowedApplications();

} // namespace ZQ
