// The main window's opening: the tables, the list headings, the followed applications with the last
// one shown, the title, the toolbar with its menus, the store list and the activity lines.

#include <memory>

#include "fetch/stars.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/tables.h"
#include "platform/application.h"
#include "platform/menu.h"
#include "platform/thread.h"
#include "platform/toolbar.h"
#include "records/appindex.h"
#include "records/reviewsfile.h"
#include "refresh/icon.h"
#include "shell/cocoakit.h"
#include "shell/notifications.h"
#include "shell/pictures.h"
#include "shell/preferences.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace {

constexpr int openingDrop = 90; // the window opens this far below where it was placed
constexpr int iconSide = 128;
// One entry for each of the nine columns of L(0), in the order of the headings in setListHeadings.
const QString reviewColumnWidths =
    QStringLiteral("7.603687%, 11.98157%, 6.221198%, 8.640553%, 19.58525%, 23.61751%, 22.62603%, 0*, -1*");
// What the narrow columns must show whole in any font: a review id of ten digits, a version.
constexpr int idColumn = 1, versionColumn = 3;
const QString widestReviewId = QStringLiteral("0000000000");
const QString widestVersion = QStringLiteral("000.0");

// The icon is borrowed, not owned; null leaves the item without one, as for separators.
struct MenuEntry {
    QString text; // "-" for a separator
    const platform::Picture *icon;
    bool named; // the item's name is its text
};

// Returns a bare root item whose children are the entries in the order given. Separators take the
// same path as commands, as an item with the text "-", no icon and an empty name. Nothing here
// deletes the root: the caller has to hand it on, as buildToolbar does through configure.
platform::MenuItem *buildMenu(std::initializer_list<MenuEntry> entries)
{
    auto *menu = new platform::MenuItem();
    for (const MenuEntry &entry : entries) {
        auto *item = new platform::MenuItem(entry.text, entry.named ? entry.text : QString());
        if (entry.icon)
            item->setIcon(entry.icon->icon());
        menu->append(item);
    }
    return menu;
}

MenuEntry separator() { return {QStringLiteral("-"), nullptr, false}; }

// Holds the picture by reference, so it must outlive the configure call. A null menu marks a
// button without a drop-down.
struct ButtonSetting {
    QString caption;
    QString name;
    QString helpTag;
    const platform::Picture &icon;
    platform::ToolButton::Style style;
    platform::MenuItem *menu;
};

void configure(platform::ToolButton &button, const ButtonSetting &setting)
{
    button.setCaption(setting.caption);
    button.setIcon(setting.icon.icon());
    button.setName(setting.name);
    button.setHelpTag(setting.helpTag);
    button.setStyle(setting.style);
    if (setting.menu)
        button.setDropDownMenu(setting.menu);
}

// Pads only the caption: "Export" is shown as " Export ", while the button's name stays "Export".
// Code that tells buttons apart by text must therefore not mix up the two.
QString spaced(const QString &caption) { return QLatin1Char(' ') + caption + QLatin1Char(' '); }

} // namespace

// The steps depend on one another through the lists and the ZQ state. The applications are loaded
// before L(1) is counted, showLastApplication sets the ratings number before the caption uses it,
// and the store list is filled before the progress bar takes its length.
void W1::Event_Open()
{
    ZQ::buildFieldTables();
    // Relative to the placement chosen in Layout: a top of 100 becomes 190.
    setTop(top() + openingDrop);
    if (platform::Application::exists())
        platform::Application::instance().setAutoQuit(true);
    ZQ::c5 = NSApplication::dockTile();
    ZQ::c4 = std::make_shared<ZQ::MNC>();
    setListHeadings();
    ZQ::xml_load_app();
    if (L(1).listCount() > 0)
        showLastApplication();
    showTitle();
    // The caption carries the number in in11 only when reviews were loaded; with an empty L(0) it
    // is the plain ratings text.
    GB(5).setCaption(L(0).listCount() > 0 ? ZQ::ratingsCaption(ZQ::in11) : ZQ::ratings_());
    buildToolbar();
    ZQ::buildCountryTables();
    fillStoreList();
    // Replaces the 100 set at creation, so that the bar's full length is one step per store row.
    PB->setMaximum(L(2).listCount());
    LX1(7).setText(ZQ::vurova_fetching_() + ZQ::id_());
    LX1(6).setText(ZQ::vurova_process_() + ZQ::id_());
}

void W1::setListHeadings()
{
    using Alignment = platform::ListBox::Alignment;
    platform::ListBox &reviews = L(0);
    const QString headings[] = {ZQ::country_(), QStringLiteral("ID"), ZQ::ratings_(), QStringLiteral("Version"),
                                ZQ::author_(),  ZQ::title_(),       ZQ::reviews_(), ZQ::author_() + QStringLiteral(" URL"),
                                QStringLiteral("URL")};
    // The bound must match both the headings array and the nine columns L(0) is created with.
    // Columns 0 to 3 (country, ID, ratings, version) are centred; the text columns after them keep
    // their default alignment.
    for (int column = 0; column < 9; ++column) {
        reviews.setHeading(column, headings[column]);
        if (column <= 3)
            reviews.setColumnAlignment(column, Alignment::Center);
    }
    reviews.setColumnWidths(reviewColumnWidths);
    reviews.setColumnMinimumText(idColumn, widestReviewId);
    reviews.setColumnMinimumText(versionColumn, widestVersion);

    platform::ListBox &applications = L(1);
    applications.setColumnWidths(QStringLiteral("130"));
    applications.setHeading(0, ZQ::application_());
    applications.setColumnAlignment(0, Alignment::Left);
    applications.setDefaultRowHeight(24);
}

// The last application is selected and shown here; the selection handler stays out of it.
void W1::showLastApplication()
{
    platform::ListBox &applications = L(1);
    openingSelection_ = true;
    applications.setListIndex(applications.lastIndex());
    openingSelection_ = false;
    // Read back from the list rather than assumed; a negative row means nothing is selected, and
    // the fields, icon and reviews are then left alone.
    const int row = selectedApplication();
    if (row < 0)
        return;
    // The row's fields go into the shared ZQ state first, because the later icon and review calls
    // are not given the row.
    showApplicationFields(row);
    // Column 13 of the application's row holds the number that Event_Open passes to
    // ratingsCaption.
    ZQ::in11 = qint64(ZQ::numberFromText(applications.cell(row, 13)));
    CA(0).setBackdrop(ZQ::get_image_32(iconSide, iconSide).image());
    applications.setFocus();
    ZQ::xml_load_reviews();
    if (L(0).listCount() > 0)
        ZQ::m_stars();
}

// Works in three passes: create the buttons in their ZQ globals, build the four drop-down menus,
// then configure each button and append it to TC. TC must already exist, which CreateControls sees
// to.
void W1::buildToolbar()
{
    using Style = platform::ToolButton::Style;
    ZQ::tb1 = new platform::ToolButton();
    ZQ::tb2 = new platform::ToolButton();
    ZQ::tb3 = new platform::ToolButton();
    ZQ::tb4 = new platform::ToolButton();
    ZQ::tb5 = new platform::ToolButton();
    ZQ::tb17 = new platform::ToolButton();

    // The items of this menu and the refresh menu have empty names, unlike those of the export and
    // tools menus, so they can't be told apart by name.
    platform::MenuItem *removeMenu = buildMenu({{ZQ::remove_application_(), &img_application_16(), false},
                                                {ZQ::remove_all_applications_(), &img_application_16(), false},
                                                separator(),
                                                {ZQ::delete_all_reviews_from_(), &img_delete_16(), false}});
    platform::MenuItem *refreshMenu = buildMenu({{ZQ::refresh_application_(), &img_application_16(), false},
                                                 {ZQ::refresh_reviews_(), &img_reviews(), false}});
    platform::MenuItem *exportMenu = buildMenu({{ZQ::export_application_(), &img_application_16(), true},
                                                {ZQ::export_reviews_from_1_(), &img_user_vurova_16(), true},
                                                {ZQ::export_author_list_(), &img_peoples_16(), true},
                                                separator(),
                                                {ZQ::export_reviews_(), &img_reviews(), true}});
    platform::MenuItem *toolsMenu = buildMenu({{ZQ::application_(), &img_application_16(), true},
                                               {ZQ::author_(), &img_user_16(), true},
                                               {ZQ::ratings_(), &img_chart_16(), true},
                                               separator(),
                                               {ZQ::logs_(), &img_user_vurova_16(), true}});

    configure(*ZQ::tb1, {ZQ::add_(), ZQ::add_(), ZQ::add_an_application_(), img_add_32(), Style::Push, nullptr});
    configure(*ZQ::tb2, {spaced(ZQ::remove_()), ZQ::remove_(), ZQ::remove_(), img_delete_32(), Style::DropDown,
                         removeMenu});
    configure(*ZQ::tb3, {spaced(ZQ::refresh_()), ZQ::refresh_(), ZQ::refresh_(), img_refresh_32(), Style::DropDown,
                         refreshMenu});
    configure(*ZQ::tb4, {spaced(ZQ::export_()), ZQ::export_(), ZQ::export_(), img_export_32(), Style::DropDown,
                         exportMenu});
    configure(*ZQ::tb5, {spaced(ZQ::tools_()), ZQ::tools_(), ZQ::tools_(), img_tools_32(), Style::DropDown,
                         toolsMenu});
    configure(*ZQ::tb17, {ZQ::data_mining_(), ZQ::data_mining_(), ZQ::data_mining_(), img_data_mining_32(),
                          Style::Push, nullptr});

    // This list sets the order on the toolbar, which is not that of the numbers: refresh (tb3)
    // stands before remove (tb2).
    for (platform::ToolButton *button : {ZQ::tb1.data(), ZQ::tb3.data(), ZQ::tb2.data(), ZQ::tb4.data(),
                                         ZQ::tb5.data(), ZQ::tb17.data()})
        TC->append(button);
}

void W1::fillStoreList()
{
    platform::ListBox &stores = L(2);
    // Rows are added in the order of ar1, so in the list, empty until now, row n holds code n. The
    // fetch uses the selected row as its store cursor, which makes this the order of the stores
    // too.
    for (const QString &code : ZQ::ar1) {
        stores.addRow(code);
        platform::yield();
    }
}
