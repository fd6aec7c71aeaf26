#pragma once
// A window's toolbar and its buttons. A button is a push button, a toggle button (the toggles
// of one toolbar form one selection: pushing one releases the others, and clicking the pushed
// one leaves it pushed; a toggle pushed without a click, by an assistive tool, raises Action as a
// click does) or a drop-down button, which opens its menu at a click anywhere on it
// and whose menu's choices reach DropDownMenuAction (press() by code still reaches Action).
//
// Buttons are made by the program (new ToolButton), configured, and appended; the toolbar
// owns them from then on, so a button goes with its window.

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QToolButton>
#include <functional>

class QAction;
class QButtonGroup;
class QToolBar;

namespace platform {

class MenuItem;
class Toolbar;
class Window;

class ToolButton : public QObject {
    Q_OBJECT
public:
    enum class Style { Push, Toggle, DropDown };

    ToolButton();
    ~ToolButton() override;

    // Shown under the icon as it stands, blanks and "&" included.
    const QString &caption() const { return caption_; }
    void setCaption(const QString &caption);
    const QString &name() const { return name_; }
    void setName(const QString &name);
    const QString &helpTag() const { return helpTag_; }
    void setHelpTag(const QString &text);
    QIcon icon() const { return icon_; }
    void setIcon(const QIcon &icon);
    Style style() const { return style_; }
    void setStyle(Style style);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Toggle buttons only.
    bool pushed() const { return pushed_; }
    void setPushed(bool pushed);
    // The menu of a drop-down button: an item whose children are the choices. The button owns
    // it; a push or toggle button keeps it without showing it.
    MenuItem *dropDownMenu() const { return menu_; }
    void setDropDownMenu(MenuItem *menu);

    Toolbar *toolbar() const { return toolbar_; }
    QToolButton *widget() const { return widget_; }

    // As if the user clicked the button's main part.
    void press();

private:
    friend class Toolbar;
    void attach(Toolbar &toolbar, QToolButton *widget);
    void apply();
    void showPushed();
    void clicked();
    void widgetToggled(bool checked);
    void menuClosed();

    QString caption_;
    QString name_;
    QString helpTag_;
    QIcon icon_;
    Style style_ = Style::Push;
    bool enabled_ = true;
    bool pushed_ = false;
    MenuItem *menu_ = nullptr;
    Toolbar *toolbar_ = nullptr;
    QPointer<QToolButton> widget_;
};

// Made by Window::addToolbar; a class of the program may derive from it.
class Toolbar : public QObject {
    Q_OBJECT
public:
    Toolbar(Window &window, const QString &name);

    const QString &name() const { return name_; }

    // Takes ownership.
    void append(ToolButton *button);
    void insert(int position, ToolButton *button);
    // Removes and destroys the button at that position.
    void remove(int position);
    int count() const { return int(buttons_.size()); }
    ToolButton *item(int position) const;

    bool visible() const;
    void setVisible(bool visible);
    QToolBar *widget() const { return bar_; }

    std::function<void(Toolbar &, ToolButton &)> onAction;
    std::function<void(Toolbar &, ToolButton &, MenuItem &chosen)> onDropDownMenuAction;

private:
    friend class ToolButton;
    void joinToggles(QToolButton &widget, bool toggle);
    void setChecked(QToolButton &widget, bool checked);
    void raiseAction(ToolButton &button);
    void raiseDropDownMenuAction(ToolButton &button, MenuItem &chosen);

    Window &window_;
    QString name_;
    QToolBar *bar_;
    QButtonGroup *toggles_; // exclusive: the one pushed toggle
    QList<ToolButton *> buttons_;
    QList<QAction *> slots_;
};

} // namespace platform
