#pragma once
// The main window: the application list L(1), the review list L(0) of the selected application and
// the store list L(2), which lies above the window's top edge and is never seen; around them the
// sidebar (icon, details, star counts, activity lines), the text of the selected review, the
// toolbar, the progress bar and the two request threads. Closing it saves everything and quits.

#include <QPointer>
#include <QString>

#include "platform/canvas.h"
#include "platform/containers.h"
#include "platform/label.h"
#include "platform/listbox.h"
#include "platform/simplecontrols.h"
#include "platform/textcontrols.h"
#include "platform/thread.h"
#include "platform/window.h"
#include "shell/toolbar.h"

class QScrollArea;

namespace platform {
class Application;
class Graphics;
class MenuItem;
class ToolButton;
} // namespace platform

class W1 : public platform::WindowOf<W1> {
    Q_OBJECT
public:
    // The main window, made (and opened) when none exists; once it has closed, the program is
    // ending and it is never made again (throws platform::MissingObject).
    static W1 &get();

    platform::ControlArray<platform::ListBox> L{*this, QStringLiteral("L")};
    platform::ControlArray<platform::Rectangle> R{*this, QStringLiteral("R")};
    platform::ControlArray<platform::GroupBox> GB{*this, QStringLiteral("GB")};
    platform::ControlArray<platform::Label> LA{*this, QStringLiteral("LA")};
    platform::ControlArray<platform::Label> LX1{*this, QStringLiteral("LX1")};
    platform::ControlArray<platform::Canvas> CA{*this, QStringLiteral("CA")};
    TB *TC = nullptr;
    platform::ProgressBar *PB = nullptr;
    platform::TextArea *T = nullptr;
    platform::Thread TH1;
    platform::Thread TH0;

    // The lists' events (selection.cpp, contextmenus.cpp).
    void L_Change(platform::ListBox &list);
    bool L_CellClick(platform::ListBox &list, int row, int column, int x, int y);
    bool L_KeyDown(platform::ListBox &list, const QString &key);
    void L_DoubleClick(platform::ListBox &list);
    bool L_CellBackgroundPaint(platform::ListBox &list, platform::Graphics &g, int row, int column);
    bool L_ConstructContextualMenu(platform::ListBox &list, platform::MenuItem &base, int x, int y);
    bool L_ContextualMenuAction(platform::ListBox &list, platform::MenuItem &item);

    // The sidebar's and the toolbar's events (sidebarcommands.cpp).
    bool GB_MouseDown(platform::GroupBox &box, int x, int y);
    void GB_MouseEnter(platform::GroupBox &box);
    bool LA_MouseDown(platform::Label &label, int x, int y);
    void LA_MouseEnter(platform::Label &label);
    bool CA_MouseDown(platform::Canvas &canvas, int x, int y);
    void CA_MouseEnter(platform::Canvas &canvas);
    void TC_Action(platform::ToolButton &button);
    void TC_DropDownMenuAction(platform::ToolButton &button, platform::MenuItem &item);

    // The request threads' bodies (requestthreads.cpp).
    void TH1_Run();
    void TH0_Run();

    // Stop: brings the end of the running fetch forward, with the steps its walk ends with (the drain
    // of a fetch ends with them too). Does nothing once the extraction has begun.
    void stopFetch();

    // The review text shown for row `row` of L(0).
    QString reviewText(int row) const;
    // The selected-application fields (ZQ::str13, str10, str14, str15, str11, str12) and the sidebar's
    // value labels from row `row` of L(1).
    void showApplicationFields(int row);

protected:
    void createControls() override;
    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Resized() override;

private:
    // Layout (layout.cpp)
    void Layout();
    void makeSidebarScrollable();
    void fitSidebar();
    void layOutSidebarColumn();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void connectHandlers();

    // Opening (opening.cpp)
    void setListHeadings();
    void showLastApplication();
    void buildToolbar();
    void fillStoreList();

    // Selection (selection.cpp)
    int selectedApplication() const;
    QString applicationTitle(int row) const;
    void showTitle();
    void reviewSelectionChanged();
    void applicationSelectionChanged();
    void clearApplication();
    void showApplication(int row);

    // Quit (quit.cpp)
    bool confirmQuitDuringFetch();
    void saveEverything();
    void quitProgram();

    QScrollArea *sidebarArea_ = nullptr; // holds the sidebar's column (layout.cpp)
    bool openingSelection_ = false;
    // The application object in which the main window closed: the program is ending there.
    static inline QPointer<platform::Application> closedIn_;
};
