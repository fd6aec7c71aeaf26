#pragma once
// Menus built in code: the menubar, the drop-down menus of tool buttons and context menus.
// A menu item has a name (how the program finds it and dispatches it), a text ("-" makes a
// separator), an index (for a set of items sharing a name), a keyboard shortcut, an icon and
// its enabled and visible states; an item holding items is a submenu.
//
// The text is shown as it stands ("&" included); only the Quit item keeps its "&Quit" mnemonic, and
// an item given a mnemonic letter (the menus' titles) underlines that letter.

#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace platform {

class MenuItem;

namespace testing {
// How many widgets show the children of `item`: its submenu, or the menubars of the windows that
// show the menubar.
int menuHostCount(const MenuItem &item);
} // namespace testing

class MenuItem : public QObject {
    Q_OBJECT
public:
    // Quit quits the application; the edit kinds act on the focused text control.
    enum class Kind { Plain, Quit, Undo, Cut, Copy, Paste, Delete, SelectAll };

    explicit MenuItem(const QString &text = QString(), const QString &name = QString(), Kind kind = Kind::Plain);
    ~MenuItem() override;

    Kind kind() const { return kind_; }
    bool isSeparator() const { return text_ == QLatin1String("-"); }

    const QString &name() const { return name_; }
    void setName(const QString &name);
    const QString &text() const { return text_; }
    void setText(const QString &text);
    // The letter that Alt (in the menubar) or the letter alone (in an open menu) chooses the item by.
    void setMnemonic(QChar letter);
    int index() const { return index_; } // -1 when the item is not one of an indexed set
    void setIndex(int index) { index_ = index; }
    QVariant tag() const { return tag_; }
    void setTag(const QVariant &tag) { tag_ = tag; }
    QIcon icon() const;
    void setIcon(const QIcon &icon);

    // The shortcut as the program writes it ("Cmd+N", "Cmd+Shift+Control+1"); see keySequenceFor.
    const QString &shortcut() const { return shortcut_; }
    void setShortcut(const QString &shortcut);
    QKeySequence keySequence() const;

    // AutoEnable items are enabled by the platform whenever they can act (they have a handler);
    // the others stay disabled unless the menu-enabling event enables them.
    bool autoEnable() const { return autoEnable_; }
    void setAutoEnable(bool autoEnable) { autoEnable_ = autoEnable; }
    bool enabled() const;
    void setEnabled(bool enabled);
    bool visible() const;
    void setVisible(bool visible);

    // Children. append() takes ownership and returns the child.
    MenuItem &append(MenuItem *child);
    MenuItem &append(const QString &text, const QString &name = QString());
    void insert(int position, MenuItem *child);
    void remove(int position);
    int count() const { return int(children_.size()); }
    MenuItem *item(int position) const;
    MenuItem *parentItem() const { return parent_; }

    // The first item of that name (and index, unless it is -1) in the whole subtree, or null.
    MenuItem *child(const QString &name, int index = -1) const;
    // The same, as a reference; throws MissingObject when there is none.
    MenuItem &named(const QString &name, int index = -1) const;

    // As if the user chose the item from its menu: for an item of the menubar the menu-enabling
    // event runs first, and a disabled item does nothing.
    void choose();

    // On the top item of a menu (a context menu's base, a drop-down menu, the menubar): receives
    // the item chosen anywhere below.
    std::function<void(MenuItem &chosen)> onChosen;

    QAction *action() const { return action_; }
    // The submenu of an item with children (also made for an empty drop-down or context menu).
    QMenu *menu() const { return menu_.get(); }
    QMenu *ensureMenu();

protected:
    // Widgets that show this item's children: its submenu, or the menubars showing the menubar.
    void showChildrenIn(QWidget *host);
    virtual void chosen(MenuItem &item);
    virtual void aboutToShowMenu();

private:
    friend class MenuBar;
    friend int testing::menuHostCount(const MenuItem &item);
    void becomeSubmenu();
    void addToHosts(MenuItem *child, int position);
    void applyText();
    MenuItem *root();
    void emitChosen();

    Kind kind_;
    bool isBar_ = false;
    QString name_;
    QString text_;
    QChar mnemonic_;
    int index_ = -1;
    QVariant tag_;
    QString shortcut_;
    bool autoEnable_ = true;
    MenuItem *parent_ = nullptr;
    QList<MenuItem *> children_;
    QAction *action_;
    std::unique_ptr<QMenu> menu_;
    QList<QPointer<QWidget>> hosts_;
};

// The application's menubar: its children are the menus' title items. A window that shows it
// gets a QMenuBar holding the shared menus; its shortcuts work from every window.
class MenuBar : public MenuItem {
    Q_OBJECT
public:
    MenuBar();
    ~MenuBar() override;

    // Adds the menus to a window's menubar widget (Window::showMenuBar does this).
    void showIn(QMenuBar *bar);
    // Every item of the menubar, depth first, in menu order.
    QList<MenuItem *> allItems() const;

protected:
    void chosen(MenuItem &item) override;
    void aboutToShowMenu() override;
};

// "Cmd" stands for Ctrl; "Cmd+Shift+Control+<key>" becomes Ctrl+Alt+<key> (Ctrl+Shift+digit
// arrives as a symbol on many layouts); a repeated modifier counts once.
QKeySequence keySequenceFor(const QString &shortcut);

} // namespace platform
