#pragma once
// The base of every control: a widget placed at window coordinates (also inside containers and
// on panels), with locks that keep its edges at their distance to its container's edges (the
// window's, outside any container) when that size changes, a help tag, a mouse cursor, a font, and the events it raises.

#include <QFlags>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>

#include "platform/guard.h"

class QWidget;

namespace platform {

class Window;
class MenuItem;
class Panel;

enum class Lock { Left = 1, Top = 2, Right = 4, Bottom = 8 };
Q_DECLARE_FLAGS(Locks, Lock)
Q_DECLARE_OPERATORS_FOR_FLAGS(Locks)

enum class TextAlignment { Left, Center, Right };
Qt::Alignment horizontalAlignment(TextAlignment alignment);

inline constexpr Locks lockedTopLeft = Locks(Lock::Left) | Lock::Top;
inline constexpr Locks lockedAll = Locks(Lock::Left) | Lock::Top | Lock::Right | Lock::Bottom;

class Control : public QObject {
    Q_OBJECT
public:
    ~Control() override;

    const QString &name() const { return name_; }
    int index() const { return index_; } // -1 for a control outside a control array
    Window &window() const { return *window_; }
    QWidget *widget() const { return widget_; }
    Control *container() const { return container_; }

    // Bounds in the window's content coordinates, whatever the control lies in.
    QRect bounds() const { return bounds_; }
    int left() const { return bounds_.x(); }
    int top() const { return bounds_.y(); }
    int width() const { return bounds_.width(); }
    int height() const { return bounds_.height(); }
    void setBounds(const QRect &bounds);
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);

    Locks locks() const { return locks_; }
    void setLocks(Locks locks) { locks_ = locks; }

    // The control's own settings; a hidden container or another panel page hides it too.
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    const QString &helpTag() const { return helpTag_; }
    void setHelpTag(const QString &text);
    // What assistive tools call the control where no caption or group of its own names it.
    void setAccessibleName(const QString &name);
    void setMouseCursor(Qt::CursorShape shape);
    void setAcceptFocus(bool accept);
    void setFocus();
    bool hasFocus() const;
    // For a control placed where it is never seen and kept for what it holds: from here on it takes no
    // focus (by key, click, code or assistive tool) and no pointer input.
    void keepOutOfReach();
    bool outOfReach() const { return outOfReach_; }

    // "System" or "" is the system font; "Monaco" and other fixed-pitch names give the system's
    // fixed-pitch font. Sizes are points of the original layout (logical pixels); 0 is the default.
    QString textFont() const { return family_; }
    void setTextFont(const QString &family);
    int textSize() const { return textSize_; }
    void setTextSize(int points);
    bool bold() const { return bold_; }
    void setBold(bool bold);
    bool italic() const { return italic_; }
    void setItalic(bool italic);
    bool underline() const { return underline_; }
    void setUnderline(bool underline);

    // Redraws the control at the next opportunity.
    void refresh();

protected:
    Control(Window &window, QWidget *widget, const QString &name, int index, Control *container);

    // The widget that receives mouse and context-menu events (a list's viewport, say).
    void watchPointerEvents(QWidget *target);
    // The widget that contained controls are placed in.
    virtual QWidget *containerWidget() const { return widget_; }
    virtual void applyFont(const QFont &font);

    // Raised by the platform; subclasses forward them to their handlers.
    virtual void raiseOpen() {}
    virtual bool raiseMouseDown(int x, int y);
    virtual void raiseMouseEnter() {}
    virtual bool raiseConstructContextualMenu(MenuItem &base, int x, int y);
    virtual bool raiseContextualMenuAction(MenuItem &item);
    virtual bool hasContextualMenuHandler() const;
    // After the control was shown or hidden (a panel shows or hides its pages' controls).
    virtual void visibilityChanged() {}
    // After keepOutOfReach(): a control whose widget offers more (a list's selectable rows) takes it back.
    virtual void keptOutOfReach() {}
    // The name assistive tools get when none was given; empty leaves it to Qt.
    virtual QString defaultAccessibleName() const { return {}; }
    void applyAccessibleName();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class Window;
    friend class Panel;

    void place();
    void moveContents(int dx, int dy);
    void followResize(int dw, int dh);
    void applyVisibility();
    bool shownByPanel() const;
    void showContextualMenu(const QPoint &local, const QPoint &global);
    QFont resolvedFont() const;
    void updateFont();

    Window *window_;
    QWidget *widget_;
    QString name_;
    int index_;
    Control *container_;
    QList<QPointer<Control>> contents_;
    Panel *panel_ = nullptr;
    int page_ = -1;
    QPointer<QWidget> pointerTarget_;

    QRect bounds_;
    Locks locks_ = lockedTopLeft;
    bool visible_ = true;
    bool enabled_ = true;
    QString helpTag_;
    QString accessibleName_;
    QString family_;
    int textSize_ = 0;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    bool outOfReach_ = false;
};

// Mouse and context-menu events for controls whose handlers receive the control's own type.
template <class Self>
class PointerControl : public Control {
public:
    std::function<bool(Self &, int x, int y)> onMouseDown;
    std::function<void(Self &)> onMouseEnter;
    std::function<bool(Self &, MenuItem &base, int x, int y)> onConstructContextualMenu;
    std::function<bool(Self &, MenuItem &item)> onContextualMenuAction;

protected:
    using Control::Control;

    bool raiseMouseDown(int x, int y) override
    {
        return onMouseDown && guarded([&] { return onMouseDown(self(), x, y); });
    }
    void raiseMouseEnter() override
    {
        if (onMouseEnter)
            guarded([&] { onMouseEnter(self()); });
    }
    bool raiseConstructContextualMenu(MenuItem &base, int x, int y) override
    {
        return onConstructContextualMenu && guarded([&] { return onConstructContextualMenu(self(), base, x, y); });
    }
    bool raiseContextualMenuAction(MenuItem &item) override
    {
        return onContextualMenuAction && guarded([&] { return onContextualMenuAction(self(), item); });
    }
    bool hasContextualMenuHandler() const override { return bool(onConstructContextualMenu); }

private:
    Self &self() { return static_cast<Self &>(*this); }
};

} // namespace platform
