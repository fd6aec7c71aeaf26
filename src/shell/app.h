#pragma once
// The application object: its opening step, the menu-enabling rules and the twenty menu handlers. A
// handler does no work of its own: it calls a command routine, shows a window or opens a web page, and
// reports the command as handled (also when the routine refused it).

#include "platform/application.h"
#include "platform/menu.h"

class App : public platform::Application {
    Q_OBJECT
public:
    App();
    // The one application object; throws platform::MissingObject before it exists.
    static App &get();

    // The handlers, in the order they are registered.
    bool _zq_about_Action();
    bool _zq__Action(int index);
    bool _HelpMenuSupport_Action();
    bool _HelpMenuTwitter_Action();
    bool _ToolsMenuApplication_Action();
    bool _ToolsMenuAuthor_Action();
    bool _ToolsMenuRatings_Action();
    bool _FileMenuAdd_Action();
    bool _FileMenuRefreshApplications_Action();
    bool _FileMenuRefreshVurovas_Action();
    bool _ToolsMenuLogs_Action();
    bool _FilePreferences_Action();
    bool _FileMenuRemoveApplication_Action();
    bool _FileMenuRemoveApplications_Action();
    bool _tools_data_mining__Action();
    bool _FileMenuRemoveAllVurovasFromApplications_Action();
    bool _HelpVurovaQuorvane_Action();
    bool _HelpDonate_Action();
    bool _HelpMenuTwitterZQ_Action();
    bool _HelpMenuWebZQ_Action();

    // Binds each menu-item name to its handler.
    void registerMenuHandlers();

protected:
    void Event_Open() override;
    void Event_EnableMenuItems() override;

private:
    void enableItem(const QString &itemName, bool enabled, int index = -1);
};
