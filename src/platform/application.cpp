/*
 * Routes menu choices, menu enabling and quitting through one object, which registers itself in a
 * file-level pointer and filters the events of the whole QApplication. A chosen item is looked up
 * by name among the registered handlers, and falls back to the built-in action when none of them
 * handles it. Quitting asks the windows in turn and passes on the exit code only when none
 * refused. The flags quitting_ and quitFinished_ keep a window that closes during or after that
 * from starting another quit.
 */
#include "platform/application.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/editcommands.h"
#include "platform/guard.h"
#include "platform/menu.h"
#include "platform/window.h"

namespace platform {
namespace {

Application *theApplication = nullptr;

struct QuitInterception {
    bool intercept = false;
    QList<int> requests;
};

QuitInterception &quitInterception()
{
    static QuitInterception interception;
    return interception;
}

} // namespace

Application::Application()
{
    theApplication = this;
    // Qt's own rule would end the event loop without going through quit(), so windowClosed() and
    // autoQuit_ decide instead.
    QApplication::setQuitOnLastWindowClosed(false);
    qApp->installEventFilter(this);
}

Application::~Application()
{
    // Deleting one window may destroy another; its QPointer then reads null, and deleting null
    // does nothing. This runs before the pointer is cleared, so closing windows can still reach
    // instance().
    for (const QPointer<Window> &window : Window::all())
        delete window.data();
    if (theApplication == this)
        theApplication = nullptr;
}

bool Application::exists()
{
    return theApplication != nullptr;
}

Application &Application::instance()
{
    if (!theApplication)
        throw MissingObject("no application object");
    return *theApplication;
}

void Application::setMenuBar(MenuBar *bar)
{
    menuBar_ = bar;
}

void Application::registerMenuHandler(const QString &itemName, std::function<bool()> handler)
{
    // Registering a name again replaces its earlier handler.
    handlers_.insert(itemName, std::move(handler));
}

void Application::registerIndexedMenuHandler(const QString &itemName, std::function<bool(int)> handler)
{
    indexedHandlers_.insert(itemName, std::move(handler));
}

bool Application::hasMenuHandler(const QString &itemName) const
{
    return handlers_.contains(itemName) || indexedHandlers_.contains(itemName);
}

QString Application::shortVersion() const
{
    return QCoreApplication::applicationVersion();
}

void Application::open()
{
    if (opened_)
        return;
    // Set before the event, so an open() called from inside Event_Open returns at once.
    opened_ = true;
    guarded([this] { Event_Open(); });
}

void Application::autoEnable(MenuItem &item) const
{
    if (item.isSeparator())
        return;
    // Edit commands follow the focused widget, whatever the item's autoEnable() says.
    if (isEditCommand(item.kind()))
        item.setEnabled(editCommandAvailable(item.kind(), QApplication::focusWidget()));
    else if (!item.autoEnable())
        item.setEnabled(false);
    else
        item.setEnabled(item.kind() == MenuItem::Kind::Quit || item.count() > 0 || hasMenuHandler(item.name()));
}

void Application::enableMenuItems()
{
    if (menuBar_) {
        for (MenuItem *item : menuBar_->allItems())
            autoEnable(*item);
    }
    // Raised after the automatic pass, so the states the event sets are the ones that last.
    guarded([this] { Event_EnableMenuItems(); });
}

void Application::dispatchMenuChoice(MenuItem &item)
{
    // A plain handler hides an indexed one of the same name. One that returns false lets the
    // built-in action below run.
    if (auto handler = handlers_.constFind(item.name()); handler != handlers_.constEnd()) {
        if (guarded([&] { return (*handler)(); }))
            return;
    } else if (auto indexed = indexedHandlers_.constFind(item.name()); indexed != indexedHandlers_.constEnd()) {
        if (guarded([&] { return (*indexed)(item.index()); }))
            return;
    }
    if (item.kind() == MenuItem::Kind::Quit)
        quit(0);
    else if (isEditCommand(item.kind()))
        performEditCommand(item.kind(), QApplication::focusWidget());
}

bool Application::isMenuShortcut(const QKeySequence &keys) const
{
    if (!menuBar_)
        return false;
    for (const MenuItem *item : menuBar_->allItems()) {
        // Without the empty test, an item that has no shortcut would match an empty key sequence.
        if (!item->keySequence().isEmpty() && item->keySequence() == keys)
            return true;
    }
    return false;
}

// Qt asks the focused object whether it overrides a shortcut before it looks the shortcut up:
// the enabling runs there, so the shortcut finds its item's current state.
bool Application::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Checking for a match first spares the whole enabling pass on ordinary typing.
        if (isMenuShortcut(QKeySequence(key->keyCombination())))
            enableMenuItems();
    }
    return false;
}

bool Application::quit(int exitCode)
{
    // Stored before the quitting_ test: if quit(3) is called while quit(0) is asking the windows,
    // the program ends with 3.
    exitCode_ = exitCode;
    if (quitting_)
        return true;
    quitting_ = true;
    for (const QPointer<Window> &window : Window::all()) {
        // A window may vanish or begin closing while an earlier one is being asked.
        if (!window || window->closing())
            continue;
        // The first refusal ends the round: if the second of three windows refuses, the third is
        // not asked.
        if (!window->requestClose(true)) {
            quitting_ = false;
            return false;
        }
    }
    finishQuit();
    return true;
}

void Application::finishQuit()
{
    quitting_ = false;
    quitFinished_ = true;
    if (quitInterception().intercept)
        quitInterception().requests.append(exitCode_);
    else
        QCoreApplication::exit(exitCode_);
}

void Application::windowClosed()
{
    if (!autoQuit_ || quitting_ || quitFinished_)
        return;
    for (const QPointer<Window> &window : Window::all()) {
        // Hidden windows do not keep the program running.
        if (window && !window->closing() && window->visible())
            return;
    }
    // Passes the stored code on, since quit() without an argument would reset it to 0.
    quit(exitCode_);
}

namespace testing {

void interceptQuit(bool intercept)
{
    quitInterception().intercept = intercept;
}

QList<int> &quitRequests()
{
    return quitInterception().requests;
}

} // namespace testing

} // namespace platform
