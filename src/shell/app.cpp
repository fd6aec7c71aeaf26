/*
 * Ties the menus to the program's commands: it maps item names to handlers, decides which items
 * are enabled and runs the opening step. A chosen item reaches its handler by name, or by name and
 * index for the exports, and the handler passes control to a command routine, a window or a web
 * page. The names are plain strings shared with MB_main, so a name changed there has to change
 * here too. The enabling pass reads the main window's tables and the busy state, and its later
 * rules override earlier ones.
 */
#include "shell/app.h"

#include "activitylog/logwindow.h"
#include "addapp/addapp.h"
#include "buildsettings.h"
#include "charts/chartcommands.h"
#include "details/detailcommands.h"
#include "export/exportcommands.h"
#include "fetch/refreshreviews.h"
#include "mainwindow/mainwindow.h"
#include "mining/miningcommands.h"
#include "platform/listbox.h"
#include "platform/menu.h"
#include "records/removals.h"
#include "refresh/refreshapplication.h"
#include "shell/busy.h"
#include "shell/messages.h"
#include "shell/opening.h"
#include "shell/state.h"
#include "shell/weblinks.h"
#include "windows/aboutwindow.h"
#include "windows/preferenceswindow.h"

namespace {

void openPage(const char *address) { ZQ::openWebPage(QString::fromUtf8(address)); }

// Items that are enabled while applications are listed.
const char *const applicationItems[] = {"FileMenuRefresh",  "FileMenuRefreshVurovas",     "FileMenuRefreshApplications",
                                        "FileMenuRemove",   "FileMenuRemoveApplication", "FileMenuRemoveApplications",
                                        "FileMenuExport",   "ToolsMenuApplication"};
// Items that are enabled while reviews are listed (with the export items 1 to 3).
const char *const reviewItems[] = {"ToolsMenuAuthor", "ToolsMenuRatings", "tools_data_mining_",
                                   "FileMenuRemoveAllVurovasFromApplications"};
// Items of the commands that change the applications, their reviews or the preferences.
const char *const changingItems[] = {"FileMenuAdd",
                                     "FilePreferences",
                                     "FileMenuRefresh",
                                     "FileMenuRefreshVurovas",
                                     "FileMenuRefreshApplications",
                                     "FileMenuRemove",
                                     "FileMenuRemoveApplication",
                                     "FileMenuRemoveApplications",
                                     "FileMenuRemoveAllVurovasFromApplications"};

} // namespace

App::App() = default;

// The cast is unchecked: the one application object has to be an App.
App &App::get() { return static_cast<App &>(platform::Application::instance()); }

void App::registerMenuHandlers()
{
    // The lambda copies the member pointer, because the handler runs long after this method has
    // returned. Names are matched as text, so the compiler does not notice one that differs from
    // the menubar's.
    const auto bind = [this](const char *name, bool (App::*handler)()) {
        registerMenuHandler(QString::fromLatin1(name), [this, handler] { return (this->*handler)(); });
    };
    bind("zq_about", &App::_zq_about_Action);
    // The four export items share the name zq_ and are told apart by their index. The About item's
    // name, zq_about, is a separate key with its own binding.
    registerIndexedMenuHandler(QStringLiteral("zq_"), [this](int index) { return _zq__Action(index); });
    bind("HelpMenuSupport", &App::_HelpMenuSupport_Action);
    bind("HelpMenuTwitter", &App::_HelpMenuTwitter_Action);
    bind("ToolsMenuApplication", &App::_ToolsMenuApplication_Action);
    bind("ToolsMenuAuthor", &App::_ToolsMenuAuthor_Action);
    bind("ToolsMenuRatings", &App::_ToolsMenuRatings_Action);
    bind("FileMenuAdd", &App::_FileMenuAdd_Action);
    bind("FileMenuRefreshApplications", &App::_FileMenuRefreshApplications_Action);
    bind("FileMenuRefreshVurovas", &App::_FileMenuRefreshVurovas_Action);
    bind("ToolsMenuLogs", &App::_ToolsMenuLogs_Action);
    bind("FilePreferences", &App::_FilePreferences_Action);
    bind("FileMenuRemoveApplication", &App::_FileMenuRemoveApplication_Action);
    bind("FileMenuRemoveApplications", &App::_FileMenuRemoveApplications_Action);
    bind("tools_data_mining_", &App::_tools_data_mining__Action);
    bind("FileMenuRemoveAllVurovasFromApplications", &App::_FileMenuRemoveAllVurovasFromApplications_Action);
    bind("HelpVurovaQuorvane", &App::_HelpVurovaQuorvane_Action);
    bind("HelpDonate", &App::_HelpDonate_Action);
    bind("HelpMenuTwitterZQ", &App::_HelpMenuTwitterZQ_Action);
    bind("HelpMenuWebZQ", &App::_HelpMenuWebZQ_Action);
}

void App::Event_Open()
{
    // The outcome's error text becomes the explanation in the message. The main window may not
    // exist yet, which message_read_failed allows for by passing on a null window.
    if (const platform::Outcome opened = ZQ::openApplication(); !opened)
        ZQ::message_read_failed(opened);
}

void App::enableItem(const QString &itemName, bool enabled, int index)
{
    // With no menubar, or no item of that name and index, nothing happens and nothing is reported.
    // The default index of -1 is for items that have none.
    if (platform::MenuItem *item = menuBar() ? menuBar()->child(itemName, index) : nullptr)
        item->setEnabled(enabled);
}

void App::Event_EnableMenuItems()
{
    // A null main window counts as empty tables. Table 1 lists the applications and table 0 the
    // reviews; review rows count only while an application is listed, and the && also keeps a null
    // window from being used.
    const W1 *main = W1::existing();
    const bool applications = main && main->L(1).listCount() > 0;
    const bool reviews = applications && main->L(0).listCount() > 0;
    // Starts enabled, may be switched off by the busy rule below, and comes back on at the end
    // while W3B is set.
    enableItem("FileMenuAdd", true);
    for (const char *name : applicationItems)
        enableItem(name, applications);
    // Export 0 needs just an application, while exports 1 to 3 need reviews. With two applications
    // and no reviews listed, item 0 is enabled and the other three are not.
    enableItem("zq_", applications, 0);
    // The remove-all-reviews item sits in the Remove submenu but follows the reviews. Since
    // reviews implies applications, its parent is enabled whenever this rule enables the item.
    for (const char *name : reviewItems)
        enableItem(name, reviews);
    for (int index = 1; index <= 3; ++index)
        enableItem("zq_", reviews, index);
    // A value of 1 in iw4 or iw8 disables the matching item; other values enable it, though the
    // busy rule can still disable Preferences.
    enableItem("zq_about", ZQ::iw4 != 1);
    enableItem("FilePreferences", ZQ::iw8 != 1);
    // Has to follow the rules above: each call overwrites the item's state, so an earlier place
    // would let applicationItems enable Refresh and Remove again during a fetch. Tools items are
    // not in changingItems and keep the state given by the tables.
    if (ZQ::busy()) {
        for (const char *name : changingItems)
            enableItem(name, false);
        // The exports read the tables that a fetch, an addition or a refresh replaces.
        for (int index = 0; index <= 3; ++index)
            enableItem("zq_", false, index);
    }
    // Add brings an open sheet forward, even while it waits for the store.
    if (ZQ::W3B)
        enableItem("FileMenuAdd", true);
}

bool App::_zq_about_Action()
{
    W4::get().show();
    return true;
}

bool App::_zq__Action(int index)
{
    // The cases must match the indexes that MB_main gives the export items. Another index runs
    // nothing but is still reported as handled.
    switch (index) {
    case 0:
        ZQ::action_export_application();
        break;
    case 1:
        ZQ::action_export_reviews();
        break;
    case 2:
        ZQ::action_export_reviews_user();
        break;
    case 3:
        ZQ::action_export_peoples();
        break;
    default:
        break;
    }
    return true;
}

bool App::_HelpMenuSupport_Action()
{
    // Passes a relative path to m_load, unlike the handlers that give openPage an address from the
    // build settings.
    ZQ::m_load(QStringLiteral("support/"));
    return true;
}

bool App::_HelpMenuTwitter_Action()
{
    openPage(buildsettings::makerTwitterUrl);
    return true;
}

bool App::_ToolsMenuApplication_Action()
{
    ZQ::action_load_application();
    return true;
}

bool App::_ToolsMenuAuthor_Action()
{
    ZQ::action_load_user();
    return true;
}

bool App::_ToolsMenuRatings_Action()
{
    ZQ::action_load_chart();
    return true;
}

bool App::_FileMenuAdd_Action()
{
    // Can run while another add is waiting, because the menu rules keep this item enabled as long
    // as W3B is set.
    ZQ::message_add_app();
    return true;
}

bool App::_FileMenuRefreshApplications_Action()
{
    // No busy test is needed here, since the routine makes its own. The refusal therefore holds
    // even if the item's enabled state is out of date.
    ZQ::action_refresh_application();
    return true;
}

bool App::_FileMenuRefreshVurovas_Action()
{
    ZQ::action_refresh_reviews();
    return true;
}

bool App::_ToolsMenuLogs_Action()
{
    // ToolsMenuLogs is in none of the enabling rules, so neither empty tables nor the busy state
    // disables it there.
    W7::get().show();
    return true;
}

bool App::_FilePreferences_Action()
{
    W8::get().show();
    return true;
}

bool App::_FileMenuRemoveApplication_Action()
{
    ZQ::action_remove_application();
    return true;
}

bool App::_FileMenuRemoveApplications_Action()
{
    ZQ::action_remove_application_all();
    return true;
}

bool App::_tools_data_mining__Action()
{
    ZQ::action_load_data_mining();
    return true;
}

bool App::_FileMenuRemoveAllVurovasFromApplications_Action()
{
    ZQ::action_remove_reviews_all();
    return true;
}

bool App::_HelpVurovaQuorvane_Action()
{
    openPage(buildsettings::productSiteUrl);
    return true;
}

bool App::_HelpDonate_Action()
{
    openPage(buildsettings::donateUrl);
    return true;
}

bool App::_HelpMenuTwitterZQ_Action()
{
    openPage(buildsettings::productTwitterUrl);
    return true;
}

bool App::_HelpMenuWebZQ_Action()
{
    ZQ::m_load(QStringLiteral("software/vurova-quorvane/"));
    return true;
}
