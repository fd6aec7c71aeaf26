/*
 * Keeps a tree of menu items, where an item is shown through a QAction that is shared by the
 * widgets hosting its parent's children. Adding a child puts its action into those hosts; the
 * first child of an ordinary item turns that item into a submenu, which swaps its action. A choice
 * runs from the action's triggered signal up to the root item, whose virtual chosen() either calls
 * onChosen or, for the menubar, hands it to the Application. The notice that a menu is about to
 * show climbs to the root the same way, so item states can be updated first.
 */
#include "platform/menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/application.h"
#include "platform/guard.h"
#include "platform/plaintext.h"

namespace platform {

MenuItem::MenuItem(const QString &text, const QString &name, Kind kind)
    : kind_(kind), name_(name), text_(text), action_(new QAction(this))
{
    action_->setObjectName(name);
    applyText();
    connect(action_, &QAction::triggered, this, [this] { emitChosen(); });
}

MenuItem::~MenuItem()
{
    // Iterates over a copy because each child's destructor removes itself from children_. The
    // children must go here: QObject would delete them only after children_ itself is destroyed,
    // and their destructors still use it.
    const QList<MenuItem *> children = children_;
    for (MenuItem *child : children)
        delete child;
    if (parent_)
        parent_->children_.removeOne(this);
}

void MenuItem::setName(const QString &name)
{
    name_ = name;
    action_->setObjectName(name);
}

void MenuItem::setText(const QString &text)
{
    text_ = text;
    applyText();
}

void MenuItem::setMnemonic(QChar letter)
{
    mnemonic_ = letter;
    applyText();
}

void MenuItem::applyText()
{
    action_->setSeparator(isSeparator());
    // A separator's action carries no text: styles draw the text of a separator beside its line.
    if (isSeparator())
        action_->setText(QString());
    else
        action_->setText(kind_ == Kind::Quit ? text_ : withMnemonic(text_, mnemonic_));
}

QIcon MenuItem::icon() const
{
    return action_->icon();
}

void MenuItem::setIcon(const QIcon &icon)
{
    action_->setIcon(icon);
}

void MenuItem::setShortcut(const QString &shortcut)
{
    shortcut_ = shortcut;
    action_->setShortcut(keySequenceFor(shortcut));
    action_->setShortcutContext(Qt::ApplicationShortcut);
}

QKeySequence MenuItem::keySequence() const
{
    return action_->shortcut();
}

bool MenuItem::enabled() const
{
    return action_->isEnabled();
}

void MenuItem::setEnabled(bool enabled)
{
    action_->setEnabled(enabled);
}

bool MenuItem::visible() const
{
    return action_->isVisible();
}

void MenuItem::setVisible(bool visible)
{
    action_->setVisible(visible);
}

MenuItem &MenuItem::append(MenuItem *child)
{
    insert(int(children_.size()), child);
    return *child;
}

MenuItem &MenuItem::append(const QString &text, const QString &name)
{
    return append(new MenuItem(text, name));
}

// The Quit item stays the last item of its menu.
void MenuItem::insert(int position, MenuItem *child)
{
    position = qBound(0, position, int(children_.size()));
    // An item aimed at the end goes in front of a closing Quit item: with Open and Quit present,
    // position 5 is clamped to 2 and then lowered to 1, giving Open, the new item, Quit.
    if (child->kind_ != Kind::Quit && position == children_.size() && !children_.isEmpty()
        && children_.constLast()->kind_ == Kind::Quit)
        --position;
    child->parent_ = this;
    child->setParent(this);
    children_.insert(position, child);
    // The child must already be in children_, since becomeSubmenu() shows the whole list. The
    // addToHosts() call that follows then meets an action already there, which Qt moves rather
    // than adds twice. A menubar without a window skips this and keeps its children until
    // showIn().
    if (hosts_.isEmpty() && !isBar_)
        becomeSubmenu();
    addToHosts(child, position);
}

void MenuItem::remove(int position)
{
    if (position < 0 || position >= children_.size())
        throw OutOfBounds("menu item position out of range");
    // The child's destructor takes it out of children_, so the list needs no separate removal.
    delete children_.at(position);
}

MenuItem *MenuItem::item(int position) const
{
    if (position < 0 || position >= children_.size())
        return nullptr;
    return children_.at(position);
}

MenuItem *MenuItem::child(const QString &name, int index) const
{
    // Depth first: an item is tested before its children, and its whole subtree before the next
    // sibling. The item the search starts from is not tested.
    for (MenuItem *item : children_) {
        if (item->name_ == name && (index < 0 || item->index_ == index))
            return item;
        if (MenuItem *found = item->child(name, index))
            return found;
    }
    return nullptr;
}

MenuItem &MenuItem::named(const QString &name, int index) const
{
    MenuItem *found = child(name, index);
    if (!found)
        throw MissingObject(QStringLiteral("no menu item named %1").arg(name).toStdString());
    return *found;
}

QMenu *MenuItem::ensureMenu()
{
    // Gives a menu even to an item without children. A later insert() then finds a host and does
    // not convert the item again.
    if (hosts_.isEmpty())
        becomeSubmenu();
    return menu_.get();
}

// An item that gets children turns into a submenu: its submenu's action takes the place of
// its own action wherever that is shown.
void MenuItem::becomeSubmenu()
{
    menu_ = std::make_unique<QMenu>();
    QAction *submenuAction = menu_->menuAction();
    submenuAction->setObjectName(action_->objectName());
    submenuAction->setText(action_->text());
    submenuAction->setIcon(action_->icon());
    submenuAction->setEnabled(action_->isEnabled());
    submenuAction->setVisible(action_->isVisible());
    // The new action goes in before the old one is removed, so the old one marks the place.
    // Deleting the old action also ends its triggered connection, and a pointer obtained earlier
    // from action() is no longer valid. From here on action_ belongs to menu_.
    for (QObject *shownIn : action_->associatedObjects()) {
        if (auto *widget = qobject_cast<QWidget *>(shownIn)) {
            widget->insertAction(action_, submenuAction);
            widget->removeAction(action_);
        }
    }
    delete action_;
    action_ = submenuAction;
    // The root is looked up when the menu opens, not now, so a submenu filled before it is
    // attached to the menubar still reaches the menubar.
    connect(menu_.get(), &QMenu::aboutToShow, this, [this] { root()->aboutToShowMenu(); });
    showChildrenIn(menu_.get());
}

void MenuItem::showChildrenIn(QWidget *host)
{
    hosts_.append(host);
    // A window's menubar goes with its window while the item lives on. (The item's own submenu goes
    // with the item, after its list of hosts.)
    if (host != menu_.get()) {
        connect(host, &QObject::destroyed, this, [this](QObject *gone) {
            hosts_.removeIf(
                [gone](const QPointer<QWidget> &shown) { return shown.isNull() || shown == gone; });
        });
    }
    for (MenuItem *child : std::as_const(children_))
        host->addAction(child->action_);
}

void MenuItem::addToHosts(MenuItem *child, int position)
{
    // Expects the child to be at `position` in children_ already. The action of the item after it
    // is the insertion point; for the last child there is none, and a null action makes Qt append.
    MenuItem *next = item(position + 1);
    for (const QPointer<QWidget> &host : std::as_const(hosts_)) {
        if (host)
            host->insertAction(next ? next->action_ : nullptr, child->action_);
    }
}

MenuItem *MenuItem::root()
{
    MenuItem *top = this;
    while (top->parent_)
        top = top->parent_;
    return top;
}

void MenuItem::emitChosen()
{
    root()->chosen(*this);
}

void MenuItem::chosen(MenuItem &item)
{
    if (onChosen)
        guarded([&] { onChosen(item); });
}

void MenuItem::aboutToShowMenu()
{
}

void MenuItem::choose()
{
    // Runs before the checks below because it may change the enabled states they read.
    root()->aboutToShowMenu();
    if (isSeparator() || !children_.isEmpty())
        return;
    // The ancestors count too: an enabled item inside a disabled or hidden menu does nothing. The
    // loop ends before the root, whose own state is not tested.
    for (const MenuItem *item = this; item->parent_; item = item->parent_) {
        if (!item->enabled() || !item->visible())
            return;
    }
    action_->trigger();
}

MenuBar::MenuBar()
{
    // Stops insert() from turning the bar into a submenu when items are added before any window
    // shows it.
    isBar_ = true;
}

MenuBar::~MenuBar() = default;

void MenuBar::showIn(QMenuBar *bar)
{
    bar->setNativeMenuBar(false);
    showChildrenIn(bar);
}

QList<MenuItem *> MenuBar::allItems() const
{
    QList<MenuItem *> items;
    // A std::function, since the lambda has to call itself by name.
    std::function<void(const MenuItem &)> collect = [&](const MenuItem &parent) {
        for (MenuItem *child : parent.children_) {
            items.append(child);
            collect(*child);
        }
    };
    collect(*this);
    return items;
}

void MenuBar::chosen(MenuItem &item)
{
    // With an application running, the choice goes to its dispatcher and the bar's onChosen is not
    // called; onChosen serves only when there is none.
    if (Application::exists())
        Application::instance().dispatchMenuChoice(item);
    else
        MenuItem::chosen(item);
}

void MenuBar::aboutToShowMenu()
{
    if (Application::exists())
        Application::instance().enableMenuItems();
}

QKeySequence keySequenceFor(const QString &shortcut)
{
    const QStringList parts = shortcut.split(QLatin1Char('+'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    bool command = false, control = false, shift = false, option = false;
    // Stops before the last part, which is the key. Order, case and surrounding spaces of
    // modifiers do not matter, and an unknown modifier is ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QString modifier = parts.at(i).trimmed().toLower();
        command |= modifier == QLatin1String("cmd");
        control |= modifier == QLatin1String("control") || modifier == QLatin1String("ctrl");
        shift |= modifier == QLatin1String("shift");
        option |= modifier == QLatin1String("option") || modifier == QLatin1String("alt");
    }
    const QKeySequence key = QKeySequence::fromString(parts.constLast().trimmed(), QKeySequence::PortableText);
    if (key.isEmpty())
        return {};
    Qt::KeyboardModifiers modifiers;
    // Shift and Option are dropped in this case: "Cmd+Shift+Control+1" sets three flags but gives
    // Ctrl+Alt+1. "Cmd+Shift+N" takes the other branch and gives Ctrl+Shift+N.
    if (command && control) {
        modifiers = Qt::ControlModifier | Qt::AltModifier;
    } else {
        if (command || control)
            modifiers |= Qt::ControlModifier;
        if (shift)
            modifiers |= Qt::ShiftModifier;
        if (option)
            modifiers |= Qt::AltModifier;
    }
    return QKeySequence(QKeyCombination(modifiers, key[0].key()));
}

namespace testing {

// Falls again when a window's menubar is destroyed, because showChildrenIn() drops that host.
int menuHostCount(const MenuItem &item) { return int(item.hosts_.size()); }

} // namespace testing

} // namespace platform
