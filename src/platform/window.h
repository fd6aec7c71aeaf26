#pragma once
// Windows. Each window class has at most one instance: naming it (W1::get()) creates it when
// none exists, and creation lays out its controls and raises Open before get() returns.
// Closing runs CancelClose (which may refuse), then Close, then destroys the window:
// exists() is false from then on and the next naming creates a fresh window.
//
// Controls sit at the given content coordinates and follow the window's size by their locks.
//
//   class W7 : public platform::WindowOf<W7> {
//   public:
//       platform::ControlArray<platform::ListBox> L{*this, "L"};
//       platform::Toolbar *TB1 = nullptr;
//   protected:
//       void createControls() override;       // size, title, controls, handlers
//       void Event_Open() override;
//       void Event_Close() override;
//   };

#include <QColor>
#include <QFlags>
#include <QList>
#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <map>
#include <vector>

#include "platform/control.h"
#include "platform/guard.h"
#include "platform/toolbar.h"


namespace platform {

class Graphics;
class MenuBar;
class MenuItem;

class Window : public QObject {
    Q_OBJECT
public:
    enum class Kind { Document, Floating, Sheet };
    enum class Placement { Default, MainScreenCentre, OverActiveWindow };
    enum class TitleBarButton { Close = 1, Minimize = 2, Zoom = 4 };
    Q_DECLARE_FLAGS(TitleBarButtons, TitleBarButton)

    ~Window() override;

    // The windows that exist, in creation order.
    static QList<QPointer<Window>> all();

    QMainWindow *widget() const { return widget_; }
    QWidget *contentWidget() const { return content_; }

    QString title() const { return title_; }
    void setTitle(const QString &title);
    // What assistive tools call a window that shows no title.
    void setAccessibleName(const QString &name);

    // Position of the window's area on the screen and size of its content (controls' area).
    int left() const;
    int top() const;
    int width() const;
    int height() const;
    void setLeft(int left);
    void setTop(int top);
    void setContentSize(int width, int height);
    void setMinimumContentSize(int width, int height);
    void setMaximumContentSize(int width, int height);
    void setFixedContentSize(int width, int height);
    // Before the window is first shown.
    void setKind(Kind kind);
    void setPlacement(Placement placement) { placement_ = placement; }
    void setTitleBarButtons(TitleBarButtons buttons);
    // Shown as soon as it is created (the default), or only when shown by code.
    void setVisibleAtCreation(bool visible) { visibleAtCreation_ = visible; }
    void setBackgroundColor(const QColor &color);
    // Escape closes the window as its close button does (when no control has taken the key).
    void setClosesOnEscape(bool closes) { closesOnEscape_ = closes; }

    // Shows the window, or brings it to the front.
    void show();
    void hide();
    bool visible() const;
    // Shows the window as a sheet: window-modal over `owner`, at the top of its content; returns
    // at once.
    void showWithin(Window &owner);
    // CancelClose (appQuitting false), then Close and destruction. False when refused.
    bool close();
    bool closing() const { return closing_; }

    // Shows the application's menubar in this window (the main window does).
    void showMenuBar(MenuBar &bar);
    // The item's shortcut acts from this window too: a window modal over the menubar's window
    // otherwise blocks it everywhere.
    void takeShortcutOf(MenuItem &item);
    // The window's toolbar, above the content (T: Toolbar or a class derived from it).
    template <class T = Toolbar>
    T &addToolbar(const QString &name)
    {
        return *new T(*this, name);
    }

    // Creates a control at `bounds` (content coordinates), inside `container` when given.
    template <class C>
    C &add(const QString &name, const QRect &bounds, Locks locks = lockedTopLeft, Control *container = nullptr)
    {
        return add<C>(name, -1, bounds, locks, container);
    }
    template <class C>
    C &add(const QString &name, int index, const QRect &bounds, Locks locks = lockedTopLeft,
           Control *container = nullptr)
    {
        auto *control = new C(*this, name, index, container);
        control->setLocks(locks);
        adopt(control, bounds);
        return *control;
    }

    // Redraws the whole window at the next opportunity.
    void refresh();

protected:
    Window();

    // Lays the window out: size, title, menubar, toolbar, controls and their handlers.
    virtual void createControls() {}
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    // True refuses the close.
    virtual bool Event_CancelClose(bool appQuitting);
    // After the content's size changed and the controls followed their locks.
    virtual void Event_Resized() {}
    virtual void Event_Paint(Graphics &g);

private:
    template <class W>
    friend class WindowOf;
    friend class Application;
    friend class ContentWidget;
    friend class WindowWidget;
    friend class Toolbar;

    void construct();
    bool requestClose(bool appQuitting);
    void finishClose();
    virtual void forgetInstance() = 0;

    void adopt(Control *control, const QRect &bounds);
    void contentResized(const QSize &size);
    void paintContent(Graphics &g);
    QSize chromeSize() const;
    void applySize();
    void applyPlacement();
    void fitIntoScreen();
    void moveFrameTo(const QPoint &topLeft);
    void applyWindowFlags();
    void chromeChanged();

    QPointer<QMainWindow> widget_;
    QWidget *content_;
    QString title_;
    QSize contentSize_;
    QSize layoutSize_;
    QSize minimumContent_{0, 0};
    QSize maximumContent_;
    Kind kind_ = Kind::Document;
    TitleBarButtons buttons_ = TitleBarButtons(TitleBarButton::Close) | TitleBarButton::Minimize | TitleBarButton::Zoom;
    Placement placement_ = Placement::Default;
    QPointer<Window> owner_;
    bool visibleAtCreation_ = true;
    bool closing_ = false;
    bool closesOnEscape_ = false;
    bool shownOnce_ = false;
    bool awaitingFrame_ = false; // shown, and not yet kept on the screen with its frame
    std::vector<QPointer<Control>> controls_;
    QColor background_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Window::TitleBarButtons)

// The base of a window class: its single instance.
template <class W>
class WindowOf : public Window {
public:
    // The window, created (and opened) when none exists.
    static W &get()
    {
        if (!instance_) {
            instance_ = new W();
            instance_->construct();
        }
        return *instance_;
    }
    static bool exists() { return instance_ != nullptr; }
    // The window when it exists, else null; never creates one.
    static W *existing() { return instance_; }

protected:
    WindowOf() = default;
    ~WindowOf() override { forgetInstance(); }

private:
    void forgetInstance() override
    {
        if (instance_ == this)
            instance_ = nullptr;
    }

    static inline W *instance_ = nullptr;
};

// A control array: members reached by index, L(1); one set of handlers for all of them.
template <class C>
class ControlArray {
public:
    ControlArray(Window &window, QString name) : window_(window), name_(std::move(name)) {}
    ControlArray(const ControlArray &) = delete;
    ControlArray &operator=(const ControlArray &) = delete;

    // Throws MissingObject for an index with no member.
    C &operator()(int index) const
    {
        auto member = members_.find(index);
        if (member == members_.end() || !member->second)
            throw MissingObject(QStringLiteral("%1(%2) does not exist").arg(name_).arg(index).toStdString());
        return *member->second;
    }
    bool exists(int index) const
    {
        auto member = members_.find(index);
        return member != members_.end() && member->second;
    }
    C &add(int index, const QRect &bounds, Locks locks = lockedTopLeft, Control *container = nullptr)
    {
        C &control = window_.add<C>(name_, index, bounds, locks, container);
        members_[index] = &control;
        return control;
    }
    // The members' indices, ascending.
    std::vector<int> indices() const
    {
        std::vector<int> result;
        for (const auto &member : members_) {
            if (member.second)
                result.push_back(member.first);
        }
        return result;
    }
    const QString &name() const { return name_; }

private:
    Window &window_;
    QString name_;
    std::map<int, QPointer<C>> members_;
};

// The primary screen's full size (not only its available area).
QSize mainScreenSize();

namespace testing {
// Deletes every window at once, without Close events (between tests).
void destroyAllWindows();
// Whether a window showing for the first time is kept inside its screen's available area (the
// default); the offscreen screen of the tests is smaller than the main window.
void setScreenFitting(bool on);
} // namespace testing

} // namespace platform
