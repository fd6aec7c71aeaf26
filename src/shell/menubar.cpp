/*
 * Builds the whole menubar once, on first use, and keeps it for later calls. The constructor runs
 * the five menu builders in turn, and since each appends its menu, their order is the order on
 * screen. Items are attached to a parent found by name, so a parent has to be added before its
 * children. The names given here are the keys by which App binds its handlers and enables items;
 * the items with a platform kind, Quit and the editing commands, have no handler in App.
 */
#include "shell/menubar.h"

#include <QCoreApplication>
#include <QPointer>

#include "platform/application.h"
#include "platform/texts.h"
#include "shell/texts.h"

namespace {

// A QPointer turns null when the menubar is destroyed with its owner, so get() then builds a new
// one instead of returning a dangling reference.
QPointer<MB_main> &instance()
{
    static QPointer<MB_main> menubar;
    return menubar;
}

using Kind = platform::MenuItem::Kind;

// A menu title's mnemonic: the first character of its localised letter.
QChar mnemonicFrom(const QString &letter) { return letter.isEmpty() ? QChar() : letter.front(); }

} // namespace

MB_main &MB_main::get()
{
    // The pointer is set only after the constructor has returned, so nothing called from the
    // constructor may call get(): it would start building another menubar.
    if (!instance())
        instance() = new MB_main();
    return *instance();
}

bool MB_main::exists() { return !instance().isNull(); }

MB_main::MB_main()
{
    // The Qt application object is the fallback owner. If that does not exist either, the parent
    // is null and the menubar has no owner.
    if (platform::Application::exists())
        setParent(&platform::Application::instance());
    else
        setParent(QCoreApplication::instance());
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
}

platform::MenuItem &MB_main::add(const QString &parent, const QString &name, const QString &text,
                                 const QString &shortcut, bool autoEnable, Kind kind)
{
    auto *item = new platform::MenuItem(text, name, kind);
    item->setAutoEnable(autoEnable);
    item->setVisible(true);
    if (!shortcut.isEmpty())
        item->setShortcut(shortcut);
    // An empty parent means a top-level menu. The returned reference lets the caller go on to set
    // the mnemonic.
    return (parent.isEmpty() ? *this : named(parent)).append(item);
}

// Separators share the name zq__ unless given another. It has to stay different from zq_, the name
// by which the export items are bound and enabled.
void MB_main::addSeparator(const QString &parent, const QString &name) { add(parent, name, QStringLiteral("-")); }

void MB_main::addExportItem(const QString &parent, int index, const QString &text, const QString &shortcut)
{
    // Separate from add() because these items share one name and need an index. That number
    // selects the command in App::_zq__Action, so it must not be changed to suit the order on
    // screen.
    auto *item = new platform::MenuItem(text, QStringLiteral("zq_"));
    item->setIndex(index);
    item->setAutoEnable(false);
    item->setVisible(true);
    if (!shortcut.isEmpty())
        item->setShortcut(shortcut);
    named(parent).append(item);
}

void MB_main::Untitled0()
{
    const QString file = QStringLiteral("FileMenu");
    // A localised letter "F" gives the mnemonic F; an empty text gives a null QChar, which avoids
    // calling front() on an empty string.
    add({}, file, MenuItemFileMenu::LocalizedText()).setMnemonic(mnemonicFrom(ZQ::file_menu_mnemonic()));
    // The false turns off automatic enabling; App::Event_EnableMenuItems sets this item's state by
    // name.
    add(file, "FileMenuAdd", ZQ::add_an_application_1(), "Cmd+N", false);
    addSeparator(file);
    add(file, "FileMenuRefresh", ZQ::refresh_(), {}, false);
    // The parent here is the item added just above, which makes this a submenu entry.
    add("FileMenuRefresh", "FileMenuRefreshApplications", ZQ::refresh_application_(), {}, false);
    add("FileMenuRefresh", "FileMenuRefreshVurovas", ZQ::refresh_reviews_(), {}, false);
    add(file, "FileMenuRemove", ZQ::remove_(), {}, false);
    add("FileMenuRemove", "FileMenuRemoveApplication", ZQ::remove_application_(), {}, false);
    add("FileMenuRemove", "FileMenuRemoveApplications", ZQ::remove_all_applications_(), {}, false);
    addSeparator("FileMenuRemove", "remove_Untitled");
    add("FileMenuRemove", "FileMenuRemoveAllVurovasFromApplications", ZQ::delete_all_reviews_from_());
    add(file, "FileMenuExport", ZQ::export_(), {}, false);
    addExportItem("FileMenuExport", 0, ZQ::export_application_());
    addExportItem("FileMenuExport", 2, ZQ::export_reviews_from_1_());
    addExportItem("FileMenuExport", 3, ZQ::export_author_list_());
    addSeparator(file);
    // Export 1 stands directly in File with a shortcut, while 0, 2 and 3 are in the Export
    // submenu. All four still reach the same indexed handler.
    addExportItem(file, 1, ZQ::export_reviews_(), "Cmd+S");
    addSeparator(file);
    add(file, "FilePreferences", ZQ::preferences_1(), "Cmd+,");
    addSeparator(file);
    add(file, "FileQuit", platform::texts::quit(), "Cmd+Cmd+Q", true, Kind::Quit);
}

void MB_main::Untitled1()
{
    const QString edit = QStringLiteral("EditMenu");
    add({}, edit, MenuItemEditMenu::LocalizedText()).setMnemonic(mnemonicFrom(ZQ::edit_menu_mnemonic()));
    // The Kind, not the name, gives the editing items their behaviour, since App binds no handler
    // to them.
    add(edit, "EditUndo", CocoaMenuItemUndo::LocalizedText(), "Cmd+Z", true, Kind::Undo);
    addSeparator(edit);
    add(edit, "EditCut", CocoaMenuItemCut::LocalizedText(), "Cmd+X", true, Kind::Cut);
    add(edit, "EditCopy", CocoaMenuItemCopy::LocalizedText(), "Cmd+C", true, Kind::Copy);
    add(edit, "EditPaste", CocoaMenuItemPaste::LocalizedText(), "Cmd+V", true, Kind::Paste);
    add(edit, "EditClear", CocoaMenuItemDelete::LocalizedText(), {}, true, Kind::Delete);
    addSeparator(edit);
    add(edit, "EditSelectAll", CocoaMenuItemSelectAll::LocalizedText(), "Cmd+A", true, Kind::SelectAll);
}

void MB_main::Untitled2()
{
    add({}, "ViewMenu", MenuItemViewMenu::LocalizedText()).setMnemonic(mnemonicFrom(ZQ::view_menu_mnemonic()));
    addSeparator("ViewMenu");
}

void MB_main::Untitled3()
{
    const QString tools = QStringLiteral("ToolsMenu");
    add({}, tools, ZQ::tools_()).setMnemonic(mnemonicFrom(ZQ::tools_menu_mnemonic()));
    // The first four items follow the tables' contents in App's enabling rules. Logs, below the
    // separator, does not depend on them.
    add(tools, "ToolsMenuApplication", ZQ::application_(), "Cmd+Shift+Control+1");
    add(tools, "ToolsMenuAuthor", ZQ::author_(), "Cmd+Shift+Control+2");
    add(tools, "ToolsMenuRatings", ZQ::ratings_(), "Cmd+Shift+Control+3");
    add(tools, "tools_data_mining_", ZQ::data_mining_(), "Cmd+Shift+Control+4");
    addSeparator(tools);
    add(tools, "ToolsMenuLogs", ZQ::logs_(), "Cmd+Shift+Control+5");
}

void MB_main::Untitled4()
{
    const QString help = QStringLiteral("HelpMenu");
    add({}, help, MenuItemHelpMenu::LocalizedText()).setMnemonic(mnemonicFrom(ZQ::help_menu_mnemonic()));
    // Not the same as HelpMenuTwitter below: this one opens the product's page and that one the
    // maker's. Mixing up the two names would swap the pages.
    add(help, "HelpMenuTwitterZQ", ZQ::twitter_());
    add(help, "HelpMenuWebZQ", ZQ::website_());
    addSeparator(help, "UntitledSeparator");
    add(help, "HelpMenuSupport", ZQ::palvix_support());
    add(help, "HelpMenuTwitter", ZQ::palvix_twitter());
    addSeparator(help, "UntitledSeparator1");
    add(help, "HelpDonate", ZQ::support_the_project());
    addSeparator(help, "UntitledSeparator0");
    // A literal rather than a looked-up text, so this title is the same in each language.
    add(help, "HelpVurovaQuorvane", QStringLiteral("Vurova Quorvane"));
    addSeparator(help);
    add(help, "zq_about", ZQ::about_());
}
