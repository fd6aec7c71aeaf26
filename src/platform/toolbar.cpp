#include "platform/toolbar.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QToolBar>
#include <QToolButton>

#include "platform/guard.h"
#include "platform/menu.h"
#include "platform/plaintext.h"
#include "platform/window.h"

namespace platform {
namespace {

constexpr int iconSize = 32;

// Shown by a button without a picture, so that it keeps the size of the others.
QIcon emptyIcon()
{
    QPixmap empty(iconSize, iconSize);
    empty.fill(Qt::transparent);
    return QIcon(empty);
}

// Qt moves a checkable button to its next state through nextCheckState() only within a click (the
// mouse, a key, click()); a change from anywhere else, an assistive tool's toggle say, is no click.
class ToolButtonWidget : public QToolButton {
public:
    using QToolButton::QToolButton;
    bool clicking() const { return clicking_; }

protected:
    void nextCheckState() override
    {
        const QScopedValueRollback<bool> during(clicking_, true);
        QToolButton::nextCheckState();
    }

private:
    bool clicking_ = false;
};

bool isClicking(const QToolButton *widget)
{
    const auto *button = dynamic_cast<const ToolButtonWidget *>(widget);
    return button && button->clicking();
}

} // namespace

ToolButton::ToolButton() = default;

ToolButton::~ToolButton()
{
    delete widget_.data();
}

void ToolButton::setCaption(const QString &caption)
{
    caption_ = caption;
    apply();
}

void ToolButton::setName(const QString &name)
{
    name_ = name;
    setObjectName(name);
    apply();
}

void ToolButton::setHelpTag(const QString &text)
{
    helpTag_ = text;
    apply();
}

void ToolButton::setIcon(const QIcon &icon)
{
    icon_ = icon;
    apply();
}

void ToolButton::setStyle(Style style)
{
    style_ = style;
    if (style != Style::Toggle)
        pushed_ = false;
    apply();
}

void ToolButton::setEnabled(bool enabled)
{
    enabled_ = enabled;
    apply();
}

// The toolbar's button group releases the other toggles.
void ToolButton::setPushed(bool pushed)
{
    if (style_ != Style::Toggle)
        return;
    pushed_ = pushed;
    apply();
}

void ToolButton::setDropDownMenu(MenuItem *menu)
{
    if (menu == menu_)
        return;
    delete menu_;
    menu_ = menu;
    if (menu_) {
        menu_->setParent(this);
        menu_->ensureMenu();
        menu_->onChosen = [this](MenuItem &chosen) {
            if (toolbar_)
                toolbar_->raiseDropDownMenuAction(*this, chosen);
        };
        connect(menu_->menu(), &QMenu::aboutToHide, this, &ToolButton::menuClosed, Qt::QueuedConnection);
    }
    apply();
}

void ToolButton::attach(Toolbar &toolbar, QToolButton *widget)
{
    toolbar_ = &toolbar;
    setParent(&toolbar);
    widget_ = widget;
    widget->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    widget->setIconSize(QSize(iconSize, iconSize));
    widget->setAutoRaise(true);
    connect(widget, &QToolButton::clicked, this, [this] { clicked(); });
    connect(widget, &QToolButton::toggled, this, [this](bool checked) { widgetToggled(checked); });
    apply();
}

void ToolButton::apply()
{
    if (!widget_)
        return;
    widget_->setText(escapeMnemonics(caption_));
    showHelpTag(*widget_, helpTag_);
    widget_->setIcon(icon_.isNull() ? emptyIcon() : icon_);
    widget_->setEnabled(enabled_);
    showPushed();
    const bool dropDown = style_ == Style::DropDown && menu_;
    widget_->setMenu(dropDown ? menu_->menu() : nullptr);
    // A drop-down button is all menu: a click anywhere on it opens the menu.
    widget_->setPopupMode(dropDown ? QToolButton::InstantPopup : QToolButton::DelayedPopup);
    // A button never narrows, so the buttons after it keep their places when its caption or style
    // changes and changes back (Refresh becoming Stop).
    widget_->setMinimumWidth(qMax(widget_->minimumWidth(), widget_->sizeHint().width()));
}

// A toggle joins the toolbar's group once checkable, and leaves it before it stops being so.
void ToolButton::showPushed()
{
    const bool toggle = style_ == Style::Toggle;
    if (!toggle)
        toolbar_->joinToggles(*widget_, false);
    widget_->setCheckable(toggle);
    if (toggle) {
        toolbar_->joinToggles(*widget_, true);
        toolbar_->setChecked(*widget_, pushed_);
    }
}

// The pointer left the button for the menu, which kept the button from hearing it go: once the
// menu is gone, a button the pointer is no longer over is drawn as such.
void ToolButton::menuClosed()
{
    if (!widget_ || widget_->rect().contains(widget_->mapFromGlobal(QCursor::pos())))
        return;
    widget_->setAttribute(Qt::WA_UnderMouse, false);
    QEvent left(QEvent::Leave);
    QCoreApplication::sendEvent(widget_, &left);
    widget_->update();
}

// A change that did not come from apply(): a click, a key, an assistive tool, or the group releasing
// this toggle for another. A click raises Action when it is over, so only a toggle without one does here.
void ToolButton::widgetToggled(bool checked)
{
    if (checked == pushed_)
        return;
    pushed_ = checked;
    if (checked && toolbar_ && !isClicking(widget_))
        toolbar_->raiseAction(*this);
}

// A click on a pushed toggle leaves it pushed.
void ToolButton::clicked()
{
    if (style_ == Style::Toggle)
        setPushed(true);
    if (toolbar_)
        toolbar_->raiseAction(*this);
}

void ToolButton::press()
{
    if (enabled_)
        clicked();
}

Toolbar::Toolbar(Window &window, const QString &name)
    : QObject(&window), window_(window), name_(name), bar_(new QToolBar(name)), toggles_(new QButtonGroup(this))
{
    toggles_->setExclusive(true);
    setObjectName(name);
    bar_->setObjectName(name);
    bar_->setMovable(false);
    bar_->setFloatable(false);
    bar_->setIconSize(QSize(iconSize, iconSize));
    bar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar_->toggleViewAction()->setVisible(false);
    window.widget()->addToolBar(bar_);
}

void Toolbar::append(ToolButton *button)
{
    insert(count(), button);
}

void Toolbar::insert(int position, ToolButton *button)
{
    position = qBound(0, position, count());
    auto *widget = new ToolButtonWidget(bar_);
    QAction *before = position < slots_.size() ? slots_.at(position) : nullptr;
    QAction *slot = bar_->insertWidget(before, widget);
    buttons_.insert(position, button);
    slots_.insert(position, slot);
    button->attach(*this, widget);
    if (count() == 1)
        window_.chromeChanged();
}

void Toolbar::remove(int position)
{
    if (position < 0 || position >= count())
        throw OutOfBounds("toolbar position out of range");
    ToolButton *button = buttons_.takeAt(position);
    QAction *slot = slots_.takeAt(position);
    bar_->removeAction(slot);
    delete button;
    delete slot;
}

ToolButton *Toolbar::item(int position) const
{
    if (position < 0 || position >= count())
        return nullptr;
    return buttons_.at(position);
}

bool Toolbar::visible() const
{
    return !bar_->isHidden();
}

void Toolbar::setVisible(bool visible)
{
    bar_->setVisible(visible);
}

void Toolbar::joinToggles(QToolButton &widget, bool toggle)
{
    if (toggle && widget.group() != toggles_)
        toggles_->addButton(&widget);
    else if (!toggle && widget.group() == toggles_)
        toggles_->removeButton(&widget);
}

// The group keeps its pushed toggle against the user, not against code.
void Toolbar::setChecked(QToolButton &widget, bool checked)
{
    if (checked || !widget.isChecked()) {
        widget.setChecked(checked);
        return;
    }
    toggles_->setExclusive(false);
    widget.setChecked(false);
    toggles_->setExclusive(true);
}

void Toolbar::raiseAction(ToolButton &button)
{
    if (onAction)
        guarded([&] { onAction(*this, button); });
}

void Toolbar::raiseDropDownMenuAction(ToolButton &button, MenuItem &chosen)
{
    if (onDropDownMenuAction)
        guarded([&] { onDropDownMenuAction(*this, button, chosen); });
}

} // namespace platform
