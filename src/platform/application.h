#pragma once
// The application object: its open event, the menu-enabling event (raised before a menu opens
// and before a keyboard shortcut acts, so a disabled command's shortcut does nothing), the menu
// handlers registered by item name, and a quit that asks every window to close first.
//
// The program derives its own class (App) and creates one instance after the QApplication.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "platform/datafolderlock.h"
#include "platform/menu.h"

namespace platform {

class Window;

class Application : public QObject {
    Q_OBJECT
public:
    Application();
    ~Application() override;

    static bool exists();
    // Throws MissingObject when no application object exists.
    static Application &instance();

    void setMenuBar(MenuBar *bar);
    MenuBar *menuBar() const { return menuBar_; }

    // A handler returns true when it handled the command. Indexed handlers serve a set of
    // items sharing one name and receive the chosen item's index.
    void registerMenuHandler(const QString &itemName, std::function<bool()> handler);
    void registerIndexedMenuHandler(const QString &itemName, std::function<bool(int index)> handler);
    bool hasMenuHandler(const QString &itemName) const;

    // Raises Event_Open (once).
    void open();
    // Gives every menubar item its automatic state, then raises Event_EnableMenuItems.
    void enableMenuItems();
    // Runs the chosen menubar item: its handler, or the platform's action (Quit, the Edit items).
    void dispatchMenuChoice(MenuItem &item);

    // Asks every window to close (CancelClose with appQuitting true, then Close) and ends the
    // event loop with the exit code. Returns false when a window refused. A quit asked for while
    // one is running only sets the exit code.
    bool quit(int exitCode = 0);
    bool quitting() const { return quitting_; }
    // Quit when the last window has closed.
    bool autoQuit() const { return autoQuit_; }
    void setAutoQuit(bool autoQuit) { autoQuit_ = autoQuit; }

    QString shortVersion() const;

    // Held until the application object is gone, after every window has closed.
    void holdDataFolderLock(std::unique_ptr<DataFolderLock> lock) { dataFolderLock_ = std::move(lock); }

protected:
    virtual void Event_Open() {}
    virtual void Event_EnableMenuItems() {}

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class Window;
    void windowClosed();
    bool isMenuShortcut(const QKeySequence &keys) const;
    void autoEnable(MenuItem &item) const;
    void finishQuit();

    QPointer<MenuBar> menuBar_;
    QHash<QString, std::function<bool()>> handlers_;
    QHash<QString, std::function<bool(int)>> indexedHandlers_;
    bool opened_ = false;
    bool quitting_ = false;
    bool quitFinished_ = false;
    bool autoQuit_ = false;
    int exitCode_ = 0;
    std::unique_ptr<DataFolderLock> dataFolderLock_;
};

namespace testing {
// While intercepted, a quit closes the windows but does not end the event loop (which would
// also end every nested loop of the test program); the exit codes are kept here instead.
void interceptQuit(bool intercept);
QList<int> &quitRequests();
} // namespace testing

} // namespace platform
